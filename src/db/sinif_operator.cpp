/*
 * Reads, checks and writes the class rows, and works out how many hours a class has against how
 * many its lessons need. Most reads share the operator's one readQuery, so opening another query
 * on it ends the walk a caller may be making there; GetDevre uses writeQuery instead. Deleting a
 * class reaches into the operators of the dependent tables through the factory, in one
 * transaction. The checks return codes that ShowError turns into messages, and Insert and Update
 * do not run them, so the caller has to check first.
 */
#include "db/sinif_operator.h"

#include "db/factory.h"
#include "db/order_by.h"
#include "ui/messages.h"

#include <algorithm>

namespace db {
namespace {

// Indexed by the stored field code, so the order must not change. GetAlanAdi tests against the
// last position, 5, which has to move when a name is added.
const char* const kAlanAdlari[] = {"Yok", "EA", "SAY", "SÖZ", "DİL", "ML"};
// Indexed by the stored level code, with 10 as the last position in GetSubeAdi.
const char* const kSubeAdlari[] = {"Yok",  "L1",   "L2",   "L3",   "L4",  "MZ",
                                   "SBS4", "SBS5", "SBS6", "SBS7", "SBS8"};

// The key is left out: Insert obtains a new one from InsertRow, and Update passes it apart as the
// row to write.
Row SinifColumns(const TSinifRecord& r) {
    return {{"SINIF_ADI", Text(r.SINIF_ADI)},
            {"SUBE_ID", Int(r.SUBE_ID)},
            {"ALAN_ID", Int(r.ALAN_ID)},
            {"SINIF_TIP_ID", Int(r.SINIF_TIP_ID)},
            {"DEVRE", Int(r.DEVRE)}};
}

} // namespace

const std::vector<std::string>& cTabloSinifOperator::OrderColumns() {
    static const std::vector<std::string> columns{"SINIF_ADI", "SUBE_ID", "ALAN_ID"};
    return columns;
}

int cTabloSinifOperator::FillListViewFiltered(ui::ListView& view, const std::string& order,
                                              const std::string& prefix) {
    // The order text is not put into the SQL as it came; OrderByClause gets the list of permitted
    // columns along with it.
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" ORDER BY " +
                             OrderByClause(order, OrderColumns()));
    // The prefix is applied as a filter on the opened query, not in the SQL, so the loop and the
    // returned count see the filtered rows.
    ApplyFilter(readQuery, prefix.empty() ? Filter() : Filter::BeginsWith("SINIF_ADI", prefix));
    view.Clear();
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        ui::ListItem item;
        item.caption = readQuery.FieldByName("SINIF_ADI").AsString();
        item.data = readQuery.FieldByName("INDEX").AsInteger();
        item.subItems = {std::to_string(readQuery.FieldByName("ALAN_ID").AsInteger()),
                         std::to_string(readQuery.FieldByName("SINIF_TIP_ID").AsInteger())};
        view.AddItem(item);
    }
    return readQuery.RecordCount();
}

std::uint8_t cTabloSinifOperator::CheckForInsert(const TSinifRecord& record) {
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName + "\" WHERE (\"SINIF_ADI\" = ?) ORDER BY rowid",
              {Text(record.SINIF_ADI)});
    // The name in use is tested before the empty name: an empty name that some row already has
    // gives 1, not 2.
    if (readQuery.RecordCount() > 0)
        return 1;
    return record.SINIF_ADI.empty() ? 2 : 0;
}

std::uint8_t cTabloSinifOperator::CheckForUpdate(const TSinifRecord& record) {
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName + "\" WHERE (\"SINIF_ADI\" = ?) ORDER BY rowid",
              {Text(record.SINIF_ADI)});
    if (readQuery.RecordCount() > 1)
        return 3;
    // A single row with this name is accepted when it is the record's own, so a class can be saved
    // under an unchanged name.
    if (readQuery.RecordCount() == 1 && readQuery.FieldByName("INDEX").AsInteger() != record.INDEX)
        return 1;
    return 0;
}

void cTabloSinifOperator::ShowError(std::uint8_t code) {
    ShowCheckMessage(code, "Aynı isimli birden fazla sınıf kaydedemezsiniz.",
                     "'Sınıf Adı' kısmı boş bırakılamaz.");
}

int cTabloSinifOperator::Insert(const TSinifRecord& record) {
    return InsertRow(SinifColumns(record));
}

std::uint8_t cTabloSinifOperator::Update(const TSinifRecord& record) {
    return UpdateByIndex(record.INDEX, SinifColumns(record)) ? 1 : 0;
}

void cTabloSinifOperator::DeleteWithDependents(int n) {
    // All four deletions are kept or none is, so a failure halfway leaves the class with its
    // dependents.
    Transaction tx(GetConnection());
    DeleteByIndex(n);
    factory.sinifGirisCikisOperator->DeleteBySinif(n);
    factory.sodOperator->DeleteBySinif(n);
    // Staff rows left behind would pass to the next class that gets the freed key.
    factory.sinifKadroOperator->DeleteBySinif(n);
    tx.Commit();
}

void cTabloSinifOperator::GetHaftaLoad(int sinif, std::array<std::int32_t, 6>& capacity,
                                       std::array<std::int32_t, 6>& demand) {
    capacity.fill(0);
    demand.fill(0);
    if (sinif == kNoIndex)
        return;
    const int weeks = factory.WeekCount();
    // Weeks count from 0, and k indexes demand, which has six elements, so WeekCount() must not
    // exceed 6.
    for (int k = 0; k < weeks; ++k) {
        OpenQuery(readQuery,
                  "SELECT * FROM \"" + factory.sinifGirisCikisOperator->tableName +
                      "\" WHERE \"SINIF_ID\" = ? AND \"HAFTA_NO\" = ? ORDER BY rowid",
                  {Int(sinif), Int(k)});
        // A week without an hours row is passed over whole: it adds no capacity and its demand
        // stays 0.
        if (readQuery.Eof())
            continue;
        const TSinifGirisCikisRecordResult hours =
            factory.sinifGirisCikisOperator->GetByIndex(readQuery.FieldByName("INDEX").AsInteger());
        for (int d = 1; d <= 7; ++d) {
            const GirisCikis& gun = *hours.Gun(d);
            // Hour 0 at either end means no hours that day. Both ends count: arrival 2 and
            // departure 9 give 9 - 2 + 1 = 8 hours.
            if (gun.giris != 0 && gun.cikis != 0)
                capacity[0] += gun.cikis - gun.giris + 1;
        }
        OpenQuery(readQuery,
                  "SELECT * FROM \"" + factory.sodOperator->tableName +
                      "\" WHERE \"SINIF_ID\" = ? AND \"HAFTA_NO\" = ? ORDER BY rowid",
                  {Int(sinif), Int(k)});
        // The demand is the sum of the lessons' TDS values, with one lookup for each
        // class-teacher-lesson row of the week.
        for (readQuery.First(); !readQuery.Eof(); readQuery.Next())
            demand[k] +=
                factory.dersOperator->GetTds(readQuery.FieldByName("DERS_ID").AsInteger(), false);
    }
}

TSinifRecordResult cTabloSinifOperator::GetByIndex(int n) {
    TSinifRecordResult r;
    // The asked key and zero codes are set before the query, so a result that is not found still
    // carries the key it was asked for.
    r.INDEX = n;
    r.SUBE_ID = 0;
    r.ALAN_ID = 0;
    r.SINIF_TIP_ID = 0;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    // A key stored twice counts as not found, like a missing one.
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    r.INDEX = readQuery.FieldByName("INDEX").AsInteger();
    r.SINIF_ADI = readQuery.FieldByName("SINIF_ADI").AsString();
    r.SUBE_ID = readQuery.FieldByName("SUBE_ID").AsInteger();
    r.ALAN_ID = readQuery.FieldByName("ALAN_ID").AsInteger();
    r.SINIF_TIP_ID = readQuery.FieldByName("SINIF_TIP_ID").AsInteger();
    r.DEVRE = readQuery.FieldByName("DEVRE").AsInteger();
    return r;
}

TSinifRecord cTabloSinifOperator::EmptyRecord() {
    return TSinifRecord{};
}

std::string cTabloSinifOperator::GetSinifAdi(int n, bool useOpenTable) {
    return ReadTextByIndex("SINIF_ADI", n, useOpenTable);
}

int cTabloSinifOperator::GetDevre(int n) {
    // Runs on writeQuery so that a caller walking readQuery keeps its place. A missing class gives
    // 0, the same as a stored 0.
    OpenQuery(writeQuery,
              "SELECT \"DEVRE\" FROM \"" + tableName + "\" WHERE " + kIndex + " = ? ORDER BY rowid",
              {Int(n)});
    return writeQuery.Eof() ? 0 : writeQuery.FieldByName("DEVRE").AsInteger();
}

std::string cTabloSinifOperator::GetAlanAdi(int code) {
    return code >= 0 && code <= 5 ? kAlanAdlari[code] : "";
}

std::string cTabloSinifOperator::GetSubeAdi(int code) {
    return code >= 0 && code <= 10 ? kSubeAdlari[code] : "";
}

} // namespace db
