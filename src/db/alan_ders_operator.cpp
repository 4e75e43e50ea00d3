/*
 * Reads and writes lesson plans, in which a row holds a lesson's hours for periods 1 to 12 under
 * one plan code, and derives class staff rows from them. Insert is the central write: it stores
 * the plan row and then a staff row for each class matching the code, and CopyPlan goes through it
 * too. CreateKadroForSinif works the other way round, giving one class the lessons of its plan.
 * Several methods walk the shared readQuery, so opening it again ends the earlier walk. Writes of
 * several rows run inside a Transaction and count once it is committed.
 */
#include "db/alan_ders_operator.h"

#include "db/error.h"
#include "db/factory.h"
#include "db/period_grid.h"

#include <algorithm>

namespace db {
namespace {

TAlanDersRecord ReadPlan(const Query& q) {
    TAlanDersRecord r;
    r.INDEX = q.FieldByName("INDEX").AsInteger();
    r.ALAN_ID = q.FieldByName("ALAN_ID").AsInteger();
    r.DERS_KISA_ADI = q.FieldByName("DERS_KISA_ADI").AsString();
    for (int p = 1; p <= 12; ++p)
        r.SANVEK[p] = q.FieldByName(SanvekColumn(p)).AsInteger();
    return r;
}

Row PeriodColumns(const TAlanDersRecord& r) {
    Row columns;
    for (int p = 1; p <= 12; ++p)
        columns.push_back({SanvekColumn(p), Int(r.SANVEK[p])});
    return columns;
}

} // namespace

// The name is pasted into SQL and used for field lookups, so a bad number is stopped here before
// it becomes an unknown column.
std::string SanvekColumn(int p) {
    if (p < 1 || p > 12)
        throw Error("Dönem numarası 1 ile 12 arasında olmalıdır: " + std::to_string(p));
    return "SANVEK_" + std::to_string(p);
}

int cTablo_AlanDersOperator::GetDersKisaAdlari(std::vector<std::string>& texts, int code) {
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" WHERE \"ALAN_ID\" = ? ORDER BY rowid",
              {Int(code)});
    const int n = readQuery.RecordCount();
    // One entry more than there are rows, so that entry k is row k. Entry 0 stays empty, and a
    // code without rows gives a list of just that entry.
    texts.assign(n + 1, std::string());
    for (int k = 1; !readQuery.Eof(); readQuery.Next(), ++k)
        texts[k] = readQuery.FieldByName("DERS_KISA_ADI").AsString();
    return n;
}

int cTablo_AlanDersOperator::GetSanvekPlan(std::vector<TDersRecord>& lessons, int p, int code) {
    // Built before the query is opened, so a period outside 1 to 12 throws while lessons is still
    // unchanged.
    const std::string column = SanvekColumn(p);
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" WHERE \"ALAN_ID\" = ? ORDER BY rowid",
              {Int(code)});
    const int n = readQuery.RecordCount();
    lessons.assign(n + 1, TDersRecord{});
    for (int k = 1; !readQuery.Eof(); readQuery.Next(), ++k) {
        const std::string kisaAdi = readQuery.FieldByName("DERS_KISA_ADI").AsString();
        const int hours = readQuery.FieldByName(column).AsInteger();
        const TDersRecordResult ders = factory.dersOperator->FindByKisaAdiAndTds(kisaAdi, hours);
        if (ders.found) {
            // Copies the lesson part of the result; the found count is dropped.
            lessons[k] = ders;
        } else {
            lessons[k].INDEX = -1;
            lessons[k].DERS_KISA_ADI = kisaAdi;
            lessons[k].TDS = hours;
        }
    }
    return n;
}

void cTablo_AlanDersOperator::InsertPlanRow(const TAlanDersRecord& record) {
    Row columns{{"ALAN_ID", Int(record.ALAN_ID)}, {"DERS_KISA_ADI", Text(record.DERS_KISA_ADI)}};
    const Row periods = PeriodColumns(record);
    columns.insert(columns.end(), periods.begin(), periods.end());
    InsertRow(columns);
}

void cTablo_AlanDersOperator::InsertKadroRow(int sinif, const std::string& kisaAdi) {
    // The key is passed as 0 and the teacher as -1, meaning none yet.
    TSinifKadroRecord kadro{0, sinif, -1, kisaAdi};
    factory.sinifKadroOperator->Insert(kadro);
}

int cTablo_AlanDersOperator::Insert(TAlanDersRecord& record) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    InsertPlanRow(record);
    // The plan code is taken apart here: code 305 selects classes with ALAN_ID 5 and SUBE_ID 3.
    // This must agree with PlanCode, which CreateKadroForSinif uses to put the two together.
    const ResultSet classes = connection.Select(
        "SELECT " + std::string(kIndex) + " FROM \"" + factory.sinifOperator->tableName +
            "\" WHERE \"ALAN_ID\" = ? AND \"SUBE_ID\" = ? ORDER BY rowid",
        {Int(record.ALAN_ID % 100), Int(record.ALAN_ID / 100)});
    for (const auto& row : classes.rows)
        InsertKadroRow(ValueAsInt32(row[0]), record.DERS_KISA_ADI);
    tx.Commit();
    return 1;
}

void cTablo_AlanDersOperator::CopyPlan(int source, int destination) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" WHERE \"ALAN_ID\" = ? ORDER BY rowid",
              {Int(source)});
    // The source rows are held in memory before the delete, so copying a plan onto itself does not
    // lose them.
    std::vector<TAlanDersRecord> plan;
    for (; !readQuery.Eof(); readQuery.Next()) {
        plan.push_back(ReadPlan(readQuery));
        // Insert takes the code from the record, so this change decides both where the row goes
        // and which classes get staff rows.
        plan.back().ALAN_ID = destination;
    }
    connection.Exec("DELETE FROM \"" + tableName + "\" WHERE \"ALAN_ID\" = ?", {Int(destination)});
    // Insert opens its own Transaction within this one.
    for (TAlanDersRecord& record : plan)
        Insert(record);
    tx.Commit();
}

// Returns true whenever it returns, even for a code without plan rows; a database fault leaves as
// an exception.
bool cTablo_AlanDersOperator::CreateKadroForSinif(int sinif, int alanId, int subeId) {
    Transaction tx(GetConnection());
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" WHERE \"ALAN_ID\" = ? ORDER BY rowid",
              {Int(PlanCode(subeId, alanId))});
    for (; !readQuery.Eof(); readQuery.Next())
        InsertKadroRow(sinif, readQuery.FieldByName("DERS_KISA_ADI").AsString());
    tx.Commit();
    return true;
}

bool cTablo_AlanDersOperator::Update(TAlanDersRecord& record) {
    // Writes the hours alone: a changed plan code or short name in the record is ignored.
    return UpdateByIndex(record.INDEX, PeriodColumns(record));
}

void cTablo_AlanDersOperator::FillPlanGrid(ui::StringGrid& grid, std::vector<int>& map, int code) {
    Connection& connection = GetConnection();
    FillPeriodColumns(grid, ReadSanvekTarihleri(connection));
    Query plan;
    plan.SetConnection(&connection);
    plan.Open("SELECT * FROM \"" + tableName + "\" WHERE \"ALAN_ID\" = ? ORDER BY " + kIndex +
                  ", rowid",
              {Int(code)});
    // Two leading columns, one per plan row and the total make rows + 3 columns. A plan of 40 rows
    // gets the minimum of 100 entries, one of 120 gets 123.
    map.assign(std::max(100, plan.RecordCount() + 3), -1);
    // Cuts off the lesson and total columns of an earlier fill, so the loop below appends from
    // column 2.
    grid.SetColCount(2);
    int sums[13]{};
    for (; !plan.Eof(); plan.Next()) {
        const TAlanDersRecord r = ReadPlan(plan);
        // The count before growing is the index of the new column.
        const int c = grid.ColCount();
        grid.SetColCount(c + 1);
        grid.SetCell(c, 0, r.DERS_KISA_ADI);
        map[c] = r.INDEX;
        for (int p = 1; p <= 12; ++p) {
            grid.SetCell(c, p, std::to_string(r.SANVEK[p]));
            sums[p] += r.SANVEK[p];
        }
    }
    const int total = grid.ColCount();
    grid.SetColCount(total + 1);
    // The total column keeps -1 in the map, as no plan row stands behind it.
    grid.SetCell(total, 0, "TOPLAM");
    for (int p = 1; p <= 12; ++p)
        grid.SetCell(total, p, std::to_string(sums[p]));
    grid.SetFixedCols(2);
}

} // namespace db
