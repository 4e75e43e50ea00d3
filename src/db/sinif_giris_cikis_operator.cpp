/*
 * Keeps the arrival and departure hours of the classes by week and combines them with the class
 * data for lists, checks and single reads. A new class gets a row for each of six weeks, and the
 * week that was entered is then written over its empty row. The checks look rows up through the
 * shared readQuery and judge what it holds, so nothing may reopen it in between. Changes to hours
 * also pass through the class and sod operators within the same transaction.
 */
#include "db/sinif_giris_cikis_operator.h"

#include "db/factory.h"
#include "db/order_by.h"
#include "db/text_routines.h"
#include "ui/messages.h"

#include <algorithm>

namespace db {
namespace {

// Fills only the key of the class part; the class's name and other fields keep what the caller had
// in them.
void ReadHours(const Query& q, TSinifGirisCikisRecord& r) {
    r.INDEX = q.FieldByName("INDEX").AsInteger();
    r.sinif.INDEX = q.FieldByName("SINIF_ID").AsInteger();
    r.HAFTA_NO = q.FieldByName("HAFTA_NO").AsInteger();
    for (int d = 1; d <= 7; ++d) {
        r.Gun(d)->giris = q.FieldByName(cTabloSinifGirisCikisOperator::GirisColumn(d)).AsInteger();
        r.Gun(d)->cikis = q.FieldByName(cTabloSinifGirisCikisOperator::CikisColumn(d)).AsInteger();
    }
}

// The row's own "INDEX" is left out: Update passes it separately, and an inserted copy must not
// carry the key of the row it came from.
Row HoursColumns(const TSinifGirisCikisRecord& r) {
    Row row{{"SINIF_ID", Int(r.sinif.INDEX)}, {"HAFTA_NO", Int(r.HAFTA_NO)}};
    for (int d = 1; d <= 7; ++d) {
        row.push_back({cTabloSinifGirisCikisOperator::GirisColumn(d), Int(r.Gun(d)->giris)});
        row.push_back({cTabloSinifGirisCikisOperator::CikisColumn(d), Int(r.Gun(d)->cikis)});
    }
    return row;
}

// This table's byte of a combined code, from the rows of the record's class and week.
std::uint8_t HoursCode(const TSinifGirisCikisRecord& record, const Query& rows, bool update) {
    // Invalid hours are reported before duplicates. When one row is found, with key 12, an update
    // of record 12 gives 0 because it is the same row, an update of record 15 gives 1, and an
    // insert gives 1 in both cases.
    if (!record.IsValid())
        return 2;
    if (rows.RecordCount() > 1)
        return 3;
    if (rows.RecordCount() == 1 &&
        (!update || rows.FieldByName("INDEX").AsInteger() != record.INDEX))
        return 1;
    return 0;
}

} // namespace

const std::vector<std::string>& cTabloSinifGirisCikisOperator::OrderColumns() {
    static const std::vector<std::string> columns{"SINIF_ADI", "ALAN_ID", "SUBE_ID"};
    return columns;
}

// The result is the row count of the class operator's SelectAll, not the number of items listed
// for the week. The call also leaves readQuery open on that result.
int cTabloSinifGirisCikisOperator::FillListView(ui::ListView& view, const std::string& order,
                                                int hafta) {
    const std::string& t = tableName;
    const std::string& s = factory.sinifOperator->tableName;
    // Both tables have an "INDEX" column, so each gets an alias; the list item carries the key of
    // the hours row, not that of the class. Each piece up to the class columns ends in a comma
    // because more columns follow.
    std::string sql = "SELECT " + t + ".\"INDEX\" AS SGC_INDEX,";
    for (const char* column : {"SINIF_ID", "HAFTA_NO"})
        sql += " " + t + "." + column + " ,";
    for (int d = 1; d <= 7; ++d)
        sql += " " + t + "." + GirisColumn(d) + " , " + t + "." + CikisColumn(d) + " ,";
    sql += " " + s + ".\"INDEX\" AS SINIF_INDEX, " + s + ".SINIF_ADI, " + s + ".ALAN_ID, " + s +
           ".SUBE_ID FROM " + t + " , " + s + " WHERE " + t + ".SINIF_ID = " + s +
           ".\"INDEX\" AND " + t + ".HAFTA_NO = ? ORDER BY " +
           OrderByClause(order, OrderColumns(), t + ".rowid");
    Query rows;
    rows.SetConnection(&GetConnection());
    rows.Open(sql, {Int(hafta)});
    view.Clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        ui::ListItem item;
        item.caption = rows.FieldByName("SINIF_ADI").AsString();
        item.data = rows.FieldByName("SGC_INDEX").AsInteger();
        item.subItems = {cTabloSinifOperator::GetAlanAdi(rows.FieldByName("ALAN_ID").AsInteger()),
                         cTabloSinifOperator::GetSubeAdi(rows.FieldByName("SUBE_ID").AsInteger())};
        for (int d = 1; d <= 7; ++d)
            item.subItems.push_back(
                FormatHourRange(std::to_string(rows.FieldByName(GirisColumn(d)).AsInteger()),
                                std::to_string(rows.FieldByName(CikisColumn(d)).AsInteger())));
        view.AddItem(item);
    }
    OpenQuery(readQuery, factory.sinifOperator->SelectAll());
    return readQuery.RecordCount();
}

std::int32_t cTabloSinifGirisCikisOperator::CheckForInsert(const TSinifGirisCikisRecord& record) {
    const std::int32_t sinifCode = factory.sinifOperator->CheckForInsert(record.sinif);
    // Called for the rows it leaves in readQuery, which HoursCode examines next; the returned key
    // is not needed.
    FindIndexBySinifAndHafta(record.HAFTA_NO, record.sinif.INDEX);
    // The class code takes the low byte and the hours code the next one: class code 1 with hours
    // code 2 gives 1 + 256 × 2 = 513, which ShowError splits back into 1 and 2.
    return sinifCode + 256 * HoursCode(record, readQuery, false);
}

std::int32_t cTabloSinifGirisCikisOperator::CheckForUpdate(const TSinifGirisCikisRecord& record) {
    const std::int32_t sinifCode = factory.sinifOperator->CheckForUpdate(record.sinif);
    FindIndexBySinifAndHafta(record.HAFTA_NO, record.sinif.INDEX);
    return sinifCode + 256 * HoursCode(record, readQuery, true);
}

void cTabloSinifGirisCikisOperator::ShowError(std::int32_t code) {
    factory.sinifOperator->ShowError(static_cast<std::uint8_t>(code & 0xFF));
    ShowGirisCikisError(static_cast<std::uint8_t>((code >> 8) & 0xFF));
}

void cTabloSinifGirisCikisOperator::ShowGirisCikisError(std::uint8_t code) {
    ShowCheckMessage(code, "Aynı İsimli Sınıftan birden fazla kaydedemezsiniz.",
                     "Ders Saatleri Yanliş Girilmiş");
}

int cTabloSinifGirisCikisOperator::Insert(const TSinifGirisCikisRecord& record) {
    InsertRow(HoursColumns(record));
    return 1;
}

// Takes only the class key from the argument. Weeks run from 0 to 5, and the hours stay 0 to 0,
// which IsValidHourRange accepts.
int cTabloSinifGirisCikisOperator::CreateHaftaRows(const TSinifGirisCikisRecord& record) {
    Transaction tx(GetConnection());
    TSinifGirisCikisRecord empty = EmptyRecord();
    empty.sinif.INDEX = record.sinif.INDEX;
    for (int hafta = 0; hafta < 6; ++hafta) {
        empty.HAFTA_NO = hafta;
        Insert(empty);
    }
    tx.Commit();
    return 1;
}

int cTabloSinifGirisCikisOperator::InsertSinifWithHours(TSinifGirisCikisRecord& record) {
    if (factory.sinifOperator->CheckForInsert(record.sinif) != 0)
        return 0;
    // CreateHaftaRows and Update open transactions of their own while this one is open, so
    // Transaction has to allow nesting.
    Transaction tx(GetConnection());
    // Work goes on in a copy, so the caller's record changes only after the commit, and then only
    // in its class key.
    TSinifGirisCikisRecord copy = record;
    copy.sinif.INDEX = factory.sinifOperator->Insert(record.sinif);
    CreateHaftaRows(copy);
    // The entered week's row exists only since the previous call, so its key is looked up here.
    // Week 6, for example, finds no row and gives -1.
    copy.INDEX = FindIndexBySinifAndHafta(copy.HAFTA_NO, copy.sinif.INDEX);
    // A week outside the six rows would leave the class without its entered hours.
    if (Update(copy) != 1)
        return 0;
    tx.Commit();
    record.sinif.INDEX = copy.sinif.INDEX;
    return 1;
}

// Returns 0 and writes nothing unless exactly one row has the record's key and the class check
// passes.
int cTabloSinifGirisCikisOperator::Update(TSinifGirisCikisRecord& record) {
    Transaction tx(GetConnection());
    OpenQuery(writeQuery, SelectByIndex(), {Int(record.INDEX)});
    if (writeQuery.RecordCount() != 1 || factory.sinifOperator->CheckForUpdate(record.sinif) != 0)
        return 0;
    factory.sinifOperator->Update(record.sinif);
    UpdateByIndex(record.INDEX, HoursColumns(record));
    // Runs after both writes so that it works from the new class data and hours, and before the
    // commit so that its changes belong to the same transaction.
    factory.sodOperator->ResplitBySinif(record.sinif.INDEX);
    tx.Commit();
    return 1;
}

void cTabloSinifGirisCikisOperator::CopyHafta(int source, int target) {
    // Without this return the week's rows would be deleted and inserted again as copies of
    // themselves.
    if (source == target)
        return;
    Connection& connection = GetConnection();
    Transaction tx(connection);
    OpenQuery(writeQuery,
              "SELECT * FROM \"" + tableName + "\" WHERE \"HAFTA_NO\" = ? ORDER BY rowid",
              {Int(source)});
    // The rows are gathered first, so the deletes and inserts below do not depend on writeQuery.
    // Source rows for classes 3, 3 and 5 give three copies but only two classes to clear.
    std::vector<TSinifGirisCikisRecord> copies;
    std::vector<int> classes;
    for (writeQuery.First(); !writeQuery.Eof(); writeQuery.Next()) {
        TSinifGirisCikisRecord copy;
        ReadHours(writeQuery, copy);
        copy.HAFTA_NO = target;
        copies.push_back(copy);
        if (std::find(classes.begin(), classes.end(), copy.sinif.INDEX) == classes.end())
            classes.push_back(copy.sinif.INDEX);
    }
    // Only the classes that have a source row lose their target row.
    for (const int sinif : classes)
        connection.Exec("DELETE FROM \"" + tableName +
                            "\" WHERE \"HAFTA_NO\" = ? AND \"SINIF_ID\" = ?",
                        {Int(target), Int(sinif)});
    for (const TSinifGirisCikisRecord& copy : copies)
        Insert(copy);
    tx.Commit();
}

// Removes the class's rows of every week. It opens no transaction, so a caller that deletes more
// along with them must supply one.
void cTabloSinifGirisCikisOperator::DeleteBySinif(int n) {
    GetConnection().Exec("DELETE FROM \"" + tableName + "\" WHERE \"SINIF_ID\" = ?", {Int(n)});
}

// The weekday must be 1 to 7, as it is not checked before indexing: 1 gives PAZARTESI_GIRIS and 7
// gives PAZAR_GIRIS.
std::string cTabloSinifGirisCikisOperator::GirisColumn(int weekday) {
    return std::string(kGunSutunlari[weekday - 1]) + "_GIRIS";
}

std::string cTabloSinifGirisCikisOperator::CikisColumn(int weekday) {
    return std::string(kGunSutunlari[weekday - 1]) + "_CIKIS";
}

TSinifGirisCikisRecordResult cTabloSinifGirisCikisOperator::GetByIndex(int n) {
    TSinifGirisCikisRecordResult r;
    // These three fields start at -1 in a class record; a result with found 0 carries 0 in them
    // instead.
    r.sinif.SUBE_ID = r.sinif.ALAN_ID = r.sinif.SINIF_TIP_ID = 0;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    ReadHours(readQuery, r);
    const int sinifId = r.sinif.INDEX;
    const TSinifRecordResult sinif = factory.sinifOperator->GetByIndex(sinifId);
    // Copies only the class fields; the class's own found flag is dropped, so found here speaks
    // for the hours row alone.
    r.sinif = sinif;
    // The assignment above replaced the key too; putting it back keeps the row's SINIF_ID even
    // when the class lookup finds nothing.
    r.sinif.INDEX = sinifId;
    return r;
}

// Gives -1 both when no row matches and when several do; a caller that must tell these apart reads
// the count from readQuery.
int cTabloSinifGirisCikisOperator::FindIndexBySinifAndHafta(int hafta, int sinif) {
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName +
                  "\" WHERE (\"SINIF_ID\" = ?) AND (\"HAFTA_NO\" = ?) ORDER BY rowid",
              {Int(sinif), Int(hafta)});
    return readQuery.RecordCount() == 1 ? readQuery.FieldByName("INDEX").AsInteger() : -1;
}

// Needs a data set with exactly one visible row; with two or more, found stays 0 wherever the
// cursor stands. Of the class only the key is read.
TSinifGirisCikisRecordResult cTabloSinifGirisCikisOperator::ReadCurrentRow(const Query& dataSet) {
    TSinifGirisCikisRecordResult r;
    r.sinif.INDEX = 0;
    r.sinif.SUBE_ID = r.sinif.ALAN_ID = r.sinif.SINIF_TIP_ID = 0;
    if (dataSet.RecordCount() != 1)
        return r;
    r.found = 1;
    ReadHours(dataSet, r);
    return r;
}

// Week -1 lies outside the stored weeks 0 to 5, so the caller has to set the week and the class
// key before inserting.
TSinifGirisCikisRecord cTabloSinifGirisCikisOperator::EmptyRecord() {
    TSinifGirisCikisRecord r;
    r.sinif = cTabloSinifOperator::EmptyRecord();
    r.sinif.INDEX = -1;
    r.HAFTA_NO = -1;
    r.INDEX = 0;
    return r;
}

} // namespace db
