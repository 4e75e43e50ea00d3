/*
 * Reads, checks and writes teacher records, fills the teacher lists, and keeps the lesson hours
 * per period that a grid shows and edits. Insert and Update test for no clashes themselves;
 * CheckForInsert and CheckForUpdate return the codes that ShowError turns into messages.
 * RebuildOgretmenDers writes a period's rows from the class-teacher-lesson table,
 * FillSanvekSinifGrid lays them out by class, and SaveSanvekSinifGrid matches them to the columns
 * again through SinifColumns. The list fillers, GetByIndex, GetMaxSaat and Check share readQuery,
 * so an opened list lasts until one of them opens it anew.
 */
#include "db/ogretmen_operator.h"

#include "db/factory.h"
#include "db/order_by.h"
#include "db/period_grid.h"
#include "db/progress.h"
#include "ui/messages.h"

#include <map>
#include <optional>
#include <vector>

namespace db {
namespace {

const std::vector<std::string> kSiralamaSutunlari{"ADI", "BRANSI", "KODU", "INDEX"};

// Every hour of the period's weeks open.
const std::string kAcikSaatler(224, '1');

// Shared by Insert and Update. INDEX, MAX_SAAT_ADEDI and the closed-hour texts are left out, so
// editing a teacher does not touch them.
Row EditableColumns(const TOgretmenRecord& r) {
    return {{"ADI", Text(r.ADI)},
            {"BRANSI", Text(r.BRANSI)},
            {"KODU", Text(r.KODU)},
            {"UNVAN_ID", Int(r.UNVAN_ID)},
            {"NOBET_GUN_ID", Int(r.NOBET_GUN_ID)}};
}

// A class column of a teacher's period grid.
struct SinifColumn {
    // Kept as the database returned it, for use in the grid's SINIF_ID filter; SaveSanvekSinifGrid
    // converts it to a number for its map.
    Value index;
    std::string adi;
};

// The class columns of the teacher's period grid: every class, in stored order, that has
// period rows of the teacher. Nothing when no teacher has that key: the rows a deleted
// teacher left behind belong to no one.
std::optional<std::vector<SinifColumn>> SinifColumns(Connection& connection,
                                                     const std::string& ogretmenTable,
                                                     const std::string& sinifTable, int ogretmen) {
    // Nothing and an empty list mean different things: nothing is a teacher who does not exist,
    // which stops a save, while an empty list is an existing teacher without period rows.
    if (ogretmen == kNoIndex ||
        connection
            .Select("SELECT 1 FROM \"" + ogretmenTable + "\" WHERE " + kIndex + " = ?",
                    {Int(ogretmen)})
            .rows.empty())
        return std::nullopt;
    // IN yields a class once however many period rows it has. The rowid order is part of the
    // contract with the grid: filling and saving both take entry k as column k + 2.
    std::vector<SinifColumn> columns;
    for (const auto& row :
         connection
             .Select("SELECT " + std::string(kIndex) + ", \"SINIF_ADI\" FROM \"" + sinifTable +
                         "\" WHERE " + kIndex +
                         " IN (SELECT \"SINIF_ID\" FROM \"TABLO_OGRETMEN_DERS\" WHERE "
                         "\"OGRETMEN_ID\" = ?) ORDER BY rowid",
                     {Int(ogretmen)})
             .rows)
        columns.push_back({row[0], ValueAsText(row[1])});
    return columns;
}

} // namespace

TOgretmenRecordResult cTabloOgretmenOperator::GetByIndex(int n) {
    TOgretmenRecordResult r;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    // Anything but exactly one match, a duplicate key included, returns the result as constructed,
    // without setting found.
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    r.INDEX = readQuery.FieldByName("INDEX").AsInteger();
    r.ADI = readQuery.FieldByName("ADI").AsString();
    r.BRANSI = readQuery.FieldByName("BRANSI").AsString();
    r.KODU = readQuery.FieldByName("KODU").AsString();
    r.UNVAN_ID = readQuery.FieldByName("UNVAN_ID").AsInteger();
    r.NOBET_GUN_ID = readQuery.FieldByName("NOBET_GUN_ID").AsInteger();
    return r;
}

std::string cTabloOgretmenOperator::GetAdi(int n, bool useOpenTable) {
    return ReadTextByIndex("ADI", n, useOpenTable);
}

int cTabloOgretmenOperator::GetMaxSaat() {
    OpenQuery(readQuery, SelectAll());
    // Takes the value from the first row that SelectAll gives and does not look at the others; an
    // empty table gives 0.
    return readQuery.Eof() ? 0 : readQuery.FieldByName("MAX_SAAT_ADEDI").AsInteger();
}

// Common part of GetSaatPerDevre and SaatPerDevreReader, which differ in how they look up a
// class's devre and a lesson's hours. A row holds the class key first and the lesson key second.
// Rows with devre 1 and 4 hours, devre 1 and 2 hours, and devre 7 and 3 hours give hours[1] = 6
// and 0 elsewhere, since a devre outside 0..5 is dropped.
template <class Devre, class Tds>
void cTabloOgretmenOperator::AddSaatPerDevre(const std::vector<std::vector<Value>>& rows,
                                             Devre&& devre, Tds&& tds,
                                             std::array<std::int64_t, 6>& hours) {
    hours.fill(0);
    for (const auto& row : rows) {
        const int d = devre(ValueAsInt32(row[0]));
        const int t = tds(ValueAsInt32(row[1]));
        if (d >= 0 && d < 6)
            hours[d] += t;
    }
}

// For a single teacher: runs its own query and asks the operators for every row. When many
// teachers are needed, SaatPerDevreReader saves the repeated reads.
void cTabloOgretmenOperator::GetSaatPerDevre(int ogretmen, std::array<std::int64_t, 6>& hours) {
    const ResultSet rows =
        GetConnection().Select("SELECT \"SINIF_ID\", \"DERS_ID\" FROM \"TABLO_SOD\" WHERE "
                               "\"OGRETMEN_ID\" = ? ORDER BY rowid",
                               {Int(ogretmen)});
    AddSaatPerDevre(
        rows.rows, [&](int sinif) { return factory.sinifOperator->GetDevre(sinif); },
        [&](int ders) { return factory.dersOperator->GetTds(ders, true); }, hours);
}

// Reads both tables once and groups the lesson rows by teacher. Changes made to these tables
// afterwards are not seen by Get. The reader holds a reference to op, which therefore has to
// outlive it.
cTabloOgretmenOperator::SaatPerDevreReader::SaatPerDevreReader(cTabloOgretmenOperator& op)
    : op_(op) {
    const ResultSet rows = op.GetConnection().Select(
        "SELECT \"SINIF_ID\", \"DERS_ID\", \"OGRETMEN_ID\" FROM \"TABLO_SOD\" ORDER BY rowid");
    for (const auto& row : rows.rows) {
        // What "OGRETMEN_ID = ?" with a whole number matches.
        std::int64_t key = 0;
        if (const auto* i = std::get_if<std::int64_t>(&row[2]))
            key = *i;
        else if (const auto* d = std::get_if<double>(&row[2]);
                 d && *d == static_cast<double>(static_cast<std::int64_t>(*d)))
            key = static_cast<std::int64_t>(*d);
        else
            continue;
        rowsByTeacher_[key].push_back({row[0], row[1]});
    }
    const ResultSet classes = op.GetConnection().Select(
        "SELECT " + std::string(kIndex) + ", \"DEVRE\" FROM \"TABLO_SINIF\" ORDER BY rowid");
    // The first row with a key stays, as try_emplace does not replace it. DEVRE is kept
    // unconverted; Get converts it when a teacher's row refers to that class.
    for (const auto& row : classes.rows)
        if (const auto* key = std::get_if<std::int64_t>(&row[0]))
            devreValues_.try_emplace(*key, row[1]);
}

void cTabloOgretmenOperator::SaatPerDevreReader::Get(int ogretmen,
                                                     std::array<std::int64_t, 6>& hours) {
    // Static so that the conditional below can refer to an existing empty list instead of copying
    // a teacher's rows.
    static const std::vector<std::vector<Value>> kNoRows;
    const auto found = rowsByTeacher_.find(ogretmen);
    // Calls read on the first request for a key and answers from the cache afterwards. The caches
    // belong to the reader, so classes and lessons shared by several teachers are looked up once
    // for all of them.
    auto cached = [](std::unordered_map<int, int>& cache, int key, auto&& read) {
        const auto known = cache.find(key);
        return known != cache.end() ? known->second : cache.emplace(key, read(key)).first->second;
    };
    AddSaatPerDevre(
        found == rowsByTeacher_.end() ? kNoRows : found->second,
        [&](int sinif) {
            return cached(devre_, sinif, [&](int n) {
                const auto found = devreValues_.find(n);
                // A class missing from the table counts as devre 0, so its lesson hours are added
                // to hours[0] rather than dropped.
                return found == devreValues_.end()
                           ? 0
                           : ValueAsInt32(found->second, "DEVRE", op_.GetConnection().Path());
            });
        },
        [&](int ders) {
            return cached(tds_, ders,
                          [&](int n) { return op_.factory.dersOperator->GetTds(n, true); });
        },
        hours);
}

// Returns 0 for no clash, 2 for a name in use, 1 for a code in use and 3 when a value is stored in
// more than one row. With both the name and the code held by one other teacher the result is 1.
int cTabloOgretmenOperator::Check(const TOgretmenRecord& record, bool excludeOwnRow) {
    struct Clash {
        const char* column;
        const std::string& value;
        int code;
    };
    // The code is checked last: its verdict replaces the name's when it gives one.
    const Clash clashes[] = {{"ADI", record.ADI, 2}, {"KODU", record.KODU, 1}};
    int code = 0;
    for (const Clash& clash : clashes) {
        OpenQuery(readQuery,
                  "SELECT * FROM \"" + tableName + "\" WHERE \"" + clash.column +
                      "\" = ? ORDER BY rowid",
                  {Text(clash.value)});
        const int count = readQuery.RecordCount();
        // More than one match gives 3 even on an update where one of the rows is the record's own,
        // because the own row is excused just when it is the sole match.
        if (count > 1)
            code = 3;
        else if (count == 1 &&
                 !(excludeOwnRow && readQuery.FieldByName("INDEX").AsInteger() == record.INDEX))
            code = clash.code;
    }
    return code;
}

// No row is excused: a single teacher with the same name or code is a clash, whatever INDEX the
// record carries.
int cTabloOgretmenOperator::CheckForInsert(TOgretmenRecord& record) {
    return Check(record, false);
}

// The row with the record's own INDEX may keep its name and code, so saving a teacher unchanged
// gives 0.
int cTabloOgretmenOperator::CheckForUpdate(TOgretmenRecord& record) {
    return Check(record, true);
}

// Takes the codes of Check. 0 and unknown codes show nothing, so a caller can pass the result on
// without testing it first.
void cTabloOgretmenOperator::ShowError(int code) {
    switch (code) {
    case 1:
        ui::warning("Kod");
        break;
    case 2:
        ui::warning("Ad");
        break;
    case 3:
        ui::error("Fatal");
        break;
    default:
        break;
    }
}

// Makes no clash test, so CheckForInsert belongs before it; the result is true whenever the call
// returns. The six closed-hour texts are written full of "1", so the loaders find a new teacher
// open in every hour of all weeks.
bool cTabloOgretmenOperator::Insert(TOgretmenRecord& record) {
    Row columns = EditableColumns(record);
    columns.push_back({"MAX_SAAT_ADEDI", Int(16)});
    for (int w = 1; w <= 6; ++w)
        columns.push_back({"KAPALI_SAAT_TABLOSU_" + std::to_string(w), Text(kAcikSaatler)});
    InsertRow(columns);
    return true;
}

// Like Insert, this does not look for clashes and returns true whenever it returns. The row is
// found by record.INDEX, which must be the stored key.
bool cTabloOgretmenOperator::Update(TOgretmenRecord& record) {
    UpdateByIndex(record.INDEX, EditableColumns(record));
    return true;
}

void cTabloOgretmenOperator::DeleteWithUnassign(int n) {
    Connection& connection = GetConnection();
    // The deletion, the unassigning of the lessons and the clearing of the staff rows take effect
    // together at Commit, so that no row is left pointing to a teacher already gone.
    Transaction tx(connection);
    DeleteByIndex(n);
    factory.sodOperator->UnassignOgretmen(n);
    // A teacher who later gets the freed key must not inherit the old staff rows.
    connection.Exec("UPDATE \"" + factory.sinifKadroOperator->tableName +
                        "\" SET \"OGRETMEN_ID\" = -1 WHERE \"OGRETMEN_ID\" = ?",
                    {Int(n)});
    tx.Commit();
}

// Walks whatever readQuery currently shows, from its first row and within its current filter, so
// the caller has to open and filter it beforehand. INDEX goes along with each item as its number.
void cTabloOgretmenOperator::ListRows(ui::ListView& view) {
    view.Clear();
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next())
        view.AddItem(
            {readQuery.FieldByName("ADI").AsString(),
             readQuery.FieldByName("INDEX").AsInteger(),
             {readQuery.FieldByName("BRANSI").AsString(), readQuery.FieldByName("KODU").AsString()},
             {}});
}

// Leaves readQuery open on the whole list, which FillListViewFiltered can narrow afterwards with
// reuse set.
int cTabloOgretmenOperator::FillListView(ui::ListView& view, const std::string& order) {
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" ORDER BY " +
                             OrderByClause(order, kSiralamaSutunlari));
    ListRows(view);
    return readQuery.RecordCount();
}

int cTabloOgretmenOperator::FillListViewFiltered(ui::ListView& view, const std::string& order,
                                                 const std::string& adiPrefix,
                                                 const std::string& bransPrefix, bool reuse) {
    // With reuse the open result is filtered again and order is ignored, so the rows keep the
    // order they were opened in. readQuery must then still hold the teacher list and not the
    // result of another method.
    if (!reuse)
        OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" ORDER BY " +
                                 OrderByClause(order, kSiralamaSutunlari));
    Filter filter;
    if (!adiPrefix.empty())
        filter.And(Filter::BeginsWith("ADI", adiPrefix));
    // Both prefixes must match when both are given; an empty one sets no condition.
    if (!bransPrefix.empty())
        filter.And(Filter::BeginsWith("BRANSI", bransPrefix));
    if (filter.Empty())
        readQuery.ClearFilter();
    else
        ApplyFilter(readQuery, filter);
    ListRows(view);
    return readQuery.RecordCount();
}

void cTabloOgretmenOperator::SetMaxSaatAll(int n) {
    GetConnection().Exec("UPDATE \"" + tableName + "\" SET \"MAX_SAAT_ADEDI\" = ?", {Int(n)});
}

int cTabloOgretmenOperator::RebuildOgretmenDers(int p) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    // The old rows of period p go first, so that running this again for the same period replaces
    // them instead of doubling them. Rows of other periods stay. Deleting and inserting share one
    // transaction, so the period does not end up half written.
    connection.Exec("DELETE FROM \"TABLO_OGRETMEN_DERS\" WHERE \"SANVEK\" = ?", {Int(p)});
    const ResultSet rows =
        connection.Select("SELECT \"OGRETMEN_ID\", \"SINIF_ID\", \"DERS_ID\" FROM \"" +
                          factory.sodOperator->tableName + "\" ORDER BY rowid");
    for (const auto& row : rows.rows) {
        const int ders = ValueAsInt32(row[2]);
        // Teacher and class keys are passed on as stored, whereas the short name and the hours are
        // looked up now. The period rows thus keep the values of this moment and do not follow
        // later changes to the lesson.
        connection.Exec("INSERT INTO \"TABLO_OGRETMEN_DERS\" (\"OGRETMEN_ID\", \"DERS_KISA_ADI\", "
                        "\"DERS_SAATI\", \"SANVEK\", \"SINIF_ID\") VALUES (?, ?, ?, ?, ?)",
                        {row[0], Text(factory.dersOperator->GetDersKisaAdi(ders, false)),
                         Int(factory.dersOperator->GetTds(ders, false)), Int(p), row[1]});
        StepDbProgress();
    }
    tx.Commit();
    return 1;
}

// Columns 0 and 1 come from FillPeriodColumns, class columns start at 2, and the totals column is
// last. Row 0 holds the headings, rows 1 to 12 the periods and row 13 the column sums.
// SaveSanvekSinifGrid counts on this layout.
void cTabloOgretmenOperator::FillSanvekSinifGrid(ui::StringGrid& grid, int ogretmen) {
    Connection& connection = GetConnection();
    FillPeriodColumns(grid, ReadSanvekTarihleri(connection));
    grid.SetCell(1, 13, "TOPLAM:");
    // Cuts off the class and totals columns of a teacher shown before; the loop below then appends
    // its columns one at a time.
    grid.SetColCount(2);

    // For display a deleted teacher is treated like one without period rows; SaveSanvekSinifGrid
    // keeps the two apart.
    const std::vector<SinifColumn> columns =
        SinifColumns(connection, tableName, factory.sinifOperator->tableName, ogretmen)
            .value_or(std::vector<SinifColumn>{});
    Query saatler;
    saatler.SetConnection(&connection);
    if (!columns.empty())
        saatler.Open(
            "SELECT * FROM \"TABLO_OGRETMEN_DERS\" WHERE \"OGRETMEN_ID\" = ? ORDER BY rowid",
            {Int(ogretmen)});

    // hours[column][period] of the class columns.
    std::vector<std::array<int, 13>> hours;
    for (const SinifColumn& sinif : columns) {
        ApplyFilter(saatler, Filter::Equals("SINIF_ID", sinif.index));
        const int c = grid.ColCount();
        grid.SetColCount(c + 1);
        grid.SetCell(c, 0, sinif.adi);
        std::array<int, 13> column{};
        // There is no First here: the loop starts where ApplyFilter leaves the cursor.
        for (; !saatler.Eof(); saatler.Next()) {
            const int p = saatler.FieldByName("SANVEK").AsInteger();
            // Period numbers index the array directly, so element 0 stays unused, and a stored
            // period outside 1..12 is passed over instead of being written beyond the array.
            if (p >= 1 && p <= 12)
                column[p] = saatler.FieldByName("DERS_SAATI").AsInteger();
        }
        for (int p = 1; p <= 12; ++p)
            grid.SetCell(c, p, std::to_string(column[p]));
        hours.push_back(column);
    }
    // Without classes the grid gets one blank column, and hours a zero entry to match. The sums
    // below then need no special case: they write 0 into row 13 of that column and 0 through the
    // totals column.
    if (columns.empty()) {
        grid.SetColCount(3);
        for (int r = 0; r <= 12; ++r)
            grid.SetCell(2, r, "");
        hours.push_back({});
    }
    // Set after the loop, when at least one column to the right of the two fixed ones exists.
    grid.SetFixedCols(2);

    std::array<int, 13> rowSums{};
    int grandTotal = 0;
    for (std::size_t k = 0; k < hours.size(); ++k) {
        int columnSum = 0;
        for (int p = 1; p <= 12; ++p) {
            columnSum += hours[k][p];
            rowSums[p] += hours[k][p];
        }
        // Entry k of hours belongs to column k + 2. With 4 and 6 hours in period 1 and nothing
        // else, row 13 shows 4 and 6, and the totals column shows 10 in row 1 and 10 in row 13.
        grid.SetCell(static_cast<int>(k) + 2, 13, std::to_string(columnSum));
        grandTotal += columnSum;
    }
    const int total = grid.ColCount();
    grid.SetColCount(total + 1);
    grid.SetCell(total, 0, "TOPLAM");
    for (int p = 1; p <= 12; ++p)
        grid.SetCell(total, p, std::to_string(rowSums[p]));
    grid.SetCell(total, 13, std::to_string(grandTotal));
}

bool cTabloOgretmenOperator::SaveSanvekSinifGrid(ui::StringGrid& grid, int ogretmen) {
    // With no teacher chosen there is nothing to store, and that counts as success.
    if (ogretmen == kNoIndex)
        return true;
    Connection& connection = GetConnection();
    // Passed to SavePeriodGrid as a function that lists the rows to store, each with its rowid,
    // grid column and period. An empty optional reports that the teacher no longer exists, for
    // which the message below is meant.
    const auto rows = [&]() -> std::optional<std::vector<PeriodGridRow>> {
        const auto columns =
            SinifColumns(connection, tableName, factory.sinifOperator->tableName, ogretmen);
        if (!columns)
            return std::nullopt;
        // A class's rows take the hours of its own column, still headed by its name; so a
        // class that is gone, or another of the same name, never lends them its hours.
        std::map<std::int64_t, int> columnOf;
        for (std::size_t k = 0; k < columns->size(); ++k) {
            const int c = static_cast<int>(k) + 2;
            // The last column holds the totals and is excluded. Suppose the grid was filled with
            // 5A and 5B and 5A has gone since: 5B is now entry 0 and points to column 2, still
            // headed 5A. The names differ, so 5B's rows are left unsaved rather than given 5A's
            // hours.
            if (c < grid.ColCount() - 1 && grid.Cell(c, 0) == (*columns)[k].adi)
                columnOf.emplace(ValueAsInt64((*columns)[k].index), c);
        }
        std::vector<PeriodGridRow> stored;
        // Rows of a class without a matching column are not listed, so they take no hours from the
        // grid.
        for (const auto& row : connection
                                   .Select("SELECT rowid, \"SINIF_ID\", \"SANVEK\" FROM "
                                           "\"TABLO_OGRETMEN_DERS\" WHERE \"OGRETMEN_ID\" = ? "
                                           "ORDER BY rowid",
                                           {Int(ogretmen)})
                                   .rows)
            if (const auto c = columnOf.find(ValueAsInt64(row[1])); c != columnOf.end())
                stored.push_back({ValueAsInt64(row[0]), c->second, ValueAsInt32(row[2])});
        return stored;
    };
    return SavePeriodGrid(connection, "TABLO_OGRETMEN_DERS", grid, rows,
                          "Bu öğretmen silinmiş; saatleri kaydedilmedi.");
}

} // namespace db
