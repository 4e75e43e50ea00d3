/*
 * Reads and writes the lesson rows and fills the lists and combo boxes that show them. The fill
 * and find methods work on the one inherited readQuery, so whatever one of them opens there
 * replaces the rows left by the one before. Shown items stay tied to their rows by INDEX, kept in
 * item.data or in a returned vector that runs parallel to the items. Insert and Update build their
 * columns in DersColumns. Update and DeleteWithSod also call the factory's sodOperator inside
 * their transaction, so that operator must exist by then.
 */
#include "db/ders_operator.h"

#include "db/factory.h"
#include "db/order_by.h"
#include "ui/messages.h"

#include <cstdint>
#include <limits>

namespace db {
namespace {

// Reads the row the query stands on, so it may only be called while the cursor is on a row.
const char* EvetHayir(const Query& q, const char* column) {
    return q.FieldByName(column).AsBoolean() ? "EVET" : "HAYIR";
}

// Insert and Update share this list, so a new column has to be added only here. INDEX is left out
// because it is the row's key, not a value to write. Every column listed is written, so an update
// needs a completely filled record.
Row DersColumns(const TDersRecord& r) {
    Row row{{"DERS_ADI", Text(r.DERS_ADI)},
            {"DERS_KISA_ADI", Text(r.DERS_KISA_ADI)},
            {"TDS", Int(r.TDS)},
            {"DERS_BLOGU", Int(r.DERS_BLOGU)},
            {"HAFTALIK_MAX", Int(r.HAFTALIK_MAX)},
            {"HAFTALIK_MIN", Int(r.HAFTALIK_MIN)}};
    // DAGILIM is used from element 1, so DAGILIM[1] goes to DAGILIM_1 and DAGILIM[7] to DAGILIM_7.
    for (int d = 1; d <= 7; ++d)
        row.push_back({"DAGILIM_" + std::to_string(d), Int(r.DAGILIM[d])});
    row.push_back({"BOLUNEBILIR", Bool(r.BOLUNEBILIR)});
    row.push_back({"BIRLESEBILIR", Bool(r.BIRLESEBILIR)});
    return row;
}

} // namespace

const std::vector<std::string>& cTabloDersOperator::OrderColumns() {
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::vector<std::string> columns{"DERS_ADI", "TDS", "INDEX"};
    return columns;
}

int cTabloDersOperator::FillListView(ui::ListView& view, const std::string& order) {
    // A column name cannot be bound as a parameter, so the order text goes through OrderByClause
    // together with the list of permitted columns.
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" ORDER BY " +
                             OrderByClause(order, OrderColumns()));
    view.Clear();
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        ui::ListItem item;
        item.caption = readQuery.FieldByName("DERS_ADI").AsString();
        item.data = readQuery.FieldByName("INDEX").AsInteger();
        // The position in subItems decides the column on screen, so this order must match the
        // headings of the view.
        item.subItems = {readQuery.FieldByName("DERS_KISA_ADI").AsString(),
                         std::to_string(readQuery.FieldByName("TDS").AsInteger()),
                         std::to_string(readQuery.FieldByName("DERS_BLOGU").AsInteger()),
                         std::to_string(readQuery.FieldByName("HAFTALIK_MAX").AsInteger()),
                         EvetHayir(readQuery, "BOLUNEBILIR"),
                         EvetHayir(readQuery, "BIRLESEBILIR")};
        view.AddItem(item);
    }
    return readQuery.RecordCount();
}

int cTabloDersOperator::FillListViewFiltered(ui::ListView& view, const std::string& order,
                                             const std::string& prefix, bool reuse) {
    // With reuse the order argument has no effect: the rows keep the order of the statement that
    // filled readQuery. Reuse only makes sense while readQuery still holds the full lesson list; a
    // GetByIndex in between, for example, leaves it with a single row.
    if (!reuse)
        OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" ORDER BY " +
                                 OrderByClause(order, OrderColumns()));
    // Also applied for an empty prefix, so that a reused query does not stay narrowed by the
    // prefix of an earlier call.
    ApplyFilter(readQuery, prefix.empty() ? Filter() : Filter::BeginsWith("DERS_ADI", prefix));
    view.Clear();
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        ui::ListItem item;
        item.caption = readQuery.FieldByName("DERS_ADI").AsString();
        item.data = readQuery.FieldByName("INDEX").AsInteger();
        item.subItems = {readQuery.FieldByName("DERS_KISA_ADI").AsString(),
                         std::to_string(readQuery.FieldByName("TDS").AsInteger())};
        view.AddItem(item);
    }
    return readQuery.RecordCount();
}

std::vector<int> cTabloDersOperator::FillTdsCombo(ui::ComboBox& combo, const std::string& kisaAdi) {
    OpenQuery(readQuery, "SELECT " + std::string(kIndex) + ", \"DERS_KISA_ADI\", \"TDS\" FROM \"" +
                             tableName + "\" ORDER BY rowid");
    ApplyFilter(readQuery, Filter::Equals("DERS_KISA_ADI", Text(kisaAdi)));
    combo.Clear();
    // Filled in the same loop as the combo, so keys[i] belongs to item i. Two lessons with the
    // same short name and the same hours give two equal texts, and only the key tells them apart.
    std::vector<int> keys;
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        combo.AddItem(std::to_string(readQuery.FieldByName("TDS").AsInteger()));
        keys.push_back(readQuery.FieldByName("INDEX").AsInteger());
    }
    return keys;
}

std::vector<int> cTabloDersOperator::AddDersAdiItems(ui::ComboBox& combo) {
    OpenTable();
    combo.Clear();
    std::vector<int> keys;
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        combo.AddItem(readQuery.FieldByName("DERS_ADI").AsString());
        keys.push_back(readQuery.FieldByName("INDEX").AsInteger());
    }
    // An empty table has no first item to choose, so the selection is set to -1, meaning none.
    combo.SetItemIndex(keys.empty() ? -1 : 0);
    return keys;
}

bool cTabloDersOperator::Insert(const TDersRecord& record) {
    InsertRow(DersColumns(record));
    return true;
}

std::uint8_t cTabloDersOperator::Update(const TDersRecord& record) {
    Transaction tx(GetConnection());
    // When no row was written the method leaves before Commit, and the blocks are not touched.
    if (!UpdateByIndex(record.INDEX, DersColumns(record)))
        return 0;
    // Runs after the lesson row is written and before the commit, so the new lesson values and the
    // newly cut blocks take effect together.
    factory.sodOperator->ResplitByDers(record.INDEX);
    tx.Commit();
    return 1;
}

void cTabloDersOperator::DeleteWithSod(int n) {
    // One transaction spans both deletions, so a failure between them does not commit a lesson's
    // removal without that of its dependent rows.
    Transaction tx(GetConnection());
    DeleteByIndex(n);
    factory.sodOperator->DeleteByDers(n);
    tx.Commit();
}

void cTabloDersOperator::RecalcHaftalikMaxMin(int haftaSayisi) {
    // The week count is the divisor in the statement below, so zero must not get there.
    if (haftaSayisi < 1)
        return;
    // Integer division truncates toward zero, as the weekly limits are counted. The
    // maximum is held inside 32 bits (the largest total over one week would pass it), so
    // that every lesson still loads; the minimum stays one below it.
    const std::string maximum = "MAX(MIN(CAST(IFNULL(\"TDS\", 0) AS INTEGER) / ? + 1, " +
                                std::to_string(std::numeric_limits<std::int32_t>::max()) + "), " +
                                std::to_string(std::numeric_limits<std::int32_t>::min() + 1) + ")";
    // With TDS 14 and 4 weeks, 14 / 4 gives 3, so the maximum is 4 and the minimum 3. A NULL TDS
    // counts as 0 and gives 1 and 0. The expression stands twice in the statement, each time with
    // its own placeholder, hence the week count is bound twice. Its lower bound is one above the
    // smallest 32-bit number, so that the minimum still fits after 1 is subtracted.
    GetConnection().Exec("UPDATE \"" + tableName + "\" SET \"HAFTALIK_MAX\" = " + maximum +
                             ", \"HAFTALIK_MIN\" = " + maximum + " - 1",
                         {Int(haftaSayisi), Int(haftaSayisi)});
}

std::uint8_t cTabloDersOperator::CheckForInsert(const TDersRecord&) {
    return 0;
}

std::uint8_t cTabloDersOperator::CheckForUpdate(const TDersRecord&) {
    return 0;
}

void cTabloDersOperator::ShowError(std::uint8_t code) {
    ShowCheckMessage(code, "Hatalı dagilim. Dağılımı kontrol edin",
                     "Aynı Dersten birden fazla kaydedemezsiniz.");
}

TDersRecordResult cTabloDersOperator::GetByIndex(int n) {
    TDersRecordResult r;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    // Callers tell a miss by found, which is set only below, once exactly one row has come back.
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    r.INDEX = n;
    r.DERS_ADI = readQuery.FieldByName("DERS_ADI").AsString();
    r.DERS_KISA_ADI = readQuery.FieldByName("DERS_KISA_ADI").AsString();
    r.TDS = readQuery.FieldByName("TDS").AsInteger();
    r.DERS_BLOGU = readQuery.FieldByName("DERS_BLOGU").AsInteger();
    r.HAFTALIK_MAX = readQuery.FieldByName("HAFTALIK_MAX").AsInteger();
    r.HAFTALIK_MIN = readQuery.FieldByName("HAFTALIK_MIN").AsInteger();
    r.BOLUNEBILIR = readQuery.FieldByName("BOLUNEBILIR").AsBoolean();
    r.BIRLESEBILIR = readQuery.FieldByName("BIRLESEBILIR").AsBoolean();
    return r;
}

TDersRecordResult cTabloDersOperator::FindByKisaAdi(const std::string& kisaAdi) {
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName + "\" WHERE \"DERS_KISA_ADI\" = ? ORDER BY rowid",
              {Text(kisaAdi)});
    if (readQuery.RecordCount() == 0)
        return {};
    // The key is read out before GetByIndex starts, which matters because GetByIndex reopens the
    // same readQuery. There is no First() here: the code relies on a freshly opened query standing
    // on its first row.
    return GetByIndex(readQuery.FieldByName("INDEX").AsInteger());
}

TDersRecordResult cTabloDersOperator::FindByKisaAdiAndTds(const std::string& kisaAdi, int tds) {
    OpenQuery(readQuery, SelectAll());
    ApplyFilter(
        readQuery,
        Filter::Equals("DERS_KISA_ADI", Text(kisaAdi)).And(Filter::Equals("TDS", Int(tds))));
    if (readQuery.RecordCount() == 0)
        return {};
    return GetByIndex(readQuery.FieldByName("INDEX").AsInteger());
}

int cTabloDersOperator::GetTds(int n, bool useOpenTable) {
    return ReadIntByIndex("TDS", n, useOpenTable);
}

std::string cTabloDersOperator::GetDersAdi(int n, bool useOpenTable) {
    return ReadTextByIndex("DERS_ADI", n, useOpenTable);
}

std::string cTabloDersOperator::GetDersKisaAdi(int n, bool useOpenTable) {
    return ReadTextByIndex("DERS_KISA_ADI", n, useOpenTable);
}

} // namespace db
