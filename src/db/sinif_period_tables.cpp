/*
 * Fills and saves the period grid of a class, and moves hours between the period plans, the saved
 * hours and the class-teacher-lesson rows. A class finds its plan through its level and field
 * combined by PlanCode, and lessons are matched by short name. In the grid, columns 0 and 1 are
 * fixed, plan lessons start at column 2, rows 1 to 12 are the periods and row 13 holds the totals.
 * For applying a plan, CheckSanvekPlan belongs before GenerateSodForSanvek, which passes over
 * lessons it cannot place without a message.
 */
#include "db/factory.h"
#include "db/period_grid.h"
#include "db/progress.h"
#include "db/sinif_operator.h"
#include "ui/problem_window.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace db {
namespace {

constexpr const char* kSinifDers = "TABLO_SINIF_DERS";

// Field and level names of the problem lines: code 0 reads as the empty text.
std::string ProblemAlanAdi(int code) {
    // The name tables give "Yok" for code 0, which these two helpers replace by nothing in the
    // problem lines.
    return code == 0 ? std::string() : cTabloSinifOperator::GetAlanAdi(code);
}
std::string ProblemSubeAdi(int code) {
    return code == 0 ? std::string() : cTabloSinifOperator::GetSubeAdi(code);
}

// Hours of one lesson column by period 1..12; they grow with the plan, so no plan is
// too long for the grid.
using Tally = std::array<int, 13>;

// Element 0 is unused, so that a period number can index the array directly.
int Sum(const Tally& t) {
    int s = 0;
    for (int p = 1; p <= 12; ++p)
        s += t[p];
    return s;
}

std::string Pair(int saved, int planned) {
    return std::to_string(saved) + "/" + std::to_string(planned);
}

} // namespace

// Two cases differ here: a missing class returns false and leaves plan unopened, while a class
// whose code has no plan rows returns true with an empty query. SaveSanvekDersGrid relies on the
// difference to tell that a class was deleted.
bool cTabloSinifOperator::OpenPlan(Query& plan, int sinif) {
    if (sinif == kNoIndex)
        return false;
    Connection& connection = GetConnection();
    // Read through the connection and not through readQuery, so a walk on readQuery is not
    // disturbed.
    const ResultSet sinifRow =
        connection.Select("SELECT \"SUBE_ID\", \"ALAN_ID\" FROM \"" + tableName + "\" WHERE " +
                              kIndex + " = ? ORDER BY rowid",
                          {Int(sinif)});
    if (sinifRow.rows.empty())
        return false;
    plan.SetConnection(&connection);
    // Key and then rowid give a fixed order. Filling and saving both count columns from it, so a
    // different order in one of them would put hours under the wrong lesson.
    plan.Open(
        "SELECT * FROM \"" + factory.alanDersOperator->tableName +
            "\" WHERE \"ALAN_ID\" = ? ORDER BY " + kIndex + ", rowid",
        {Int(PlanCode(ValueAsInt32(sinifRow.rows[0][0]), ValueAsInt32(sinifRow.rows[0][1])))});
    return true;
}

void cTabloSinifOperator::FillSanvekGrid(ui::StringGrid& grid, int sinif, bool withPlan) {
    for (int c = 2; c < grid.ColCount(); ++c)
        for (int r = 1; r <= 13; ++r)
            grid.SetCell(c, r, "0");

    Connection& connection = GetConnection();
    FillPeriodColumns(grid, ReadSanvekTarihleri(connection));
    grid.SetCell(1, 13, "TOPLAM:");
    // Cut back to the two fixed columns, so that ColCount() is the number of the next lesson
    // column while the loop below adds them one at a time.
    grid.SetColCount(2);

    std::vector<Tally> saved;
    std::vector<Tally> planned;
    Query plan;
    if (OpenPlan(plan, sinif)) {
        for (; !plan.Eof(); plan.Next()) {
            const int c = grid.ColCount();
            grid.SetColCount(c + 1);
            grid.SetCell(c, 0, plan.FieldByName("DERS_KISA_ADI").AsString());
            Tally hours{};
            for (int p = 1; p <= 12; ++p) {
                // Without the plan the hours stay 0, and the planned half of every total is then 0
                // as well.
                if (withPlan)
                    hours[p] = plan.FieldByName(SanvekColumn(p)).AsInteger();
                grid.SetCell(c, p, std::to_string(hours[p]));
            }
            planned.push_back(hours);
            saved.push_back({});
        }
        // Without lesson columns no saved row could find a place, so the saved hours are not read.
        if (!planned.empty()) {
            const ResultSet rows = connection.Select(
                std::string("SELECT \"DERS_KISA_ADI\", \"DERS_SAATI\", \"SANVEK\" FROM \"") +
                    kSinifDers + "\" WHERE \"SINIF_ID\" = ? ORDER BY rowid",
                {Int(sinif)});
            for (const auto& row : rows.rows) {
                const std::string kisaAdi = ValueAsText(row[0]);
                const int h = ValueAsInt32(row[1]);
                const int p = ValueAsInt32(row[2]);
                // The period indexes a Tally and a grid row; a stored number outside 1..12 would
                // fall outside the lessons' rows.
                if (p < 1 || p > 12)
                    continue;
                // The search goes on after a match, so two plan lessons with the same short name
                // both show the saved hours.
                for (std::size_t k = 0; k < planned.size(); ++k) {
                    const int c = static_cast<int>(k) + 2;
                    if (grid.Cell(c, 0) != kisaAdi)
                        continue;
                    saved[k][p] = h;
                    // With 3 saved and 4 planned hours the cell turns from "4" into "3/4"; without
                    // the plan it becomes "3".
                    grid.SetCell(c, p,
                                 withPlan ? std::to_string(h) + "/" + grid.Cell(c, p)
                                          : std::to_string(h));
                }
            }
        }
    }
    // No plan lesson was found: one blank column stands in for the lessons, and the totals column
    // still follows it.
    if (grid.ColCount() < 3) {
        grid.SetColCount(3);
        for (int r = 0; r <= 13; ++r)
            grid.SetCell(2, r, "");
    }
    grid.SetFixedCols(2);

    Tally savedByPeriod{};
    Tally plannedByPeriod{};
    for (std::size_t k = 0; k < planned.size(); ++k) {
        // Lesson k of the vectors stands in column k + 2. Saved sums of 10 against 12 planned
        // hours read "10/12".
        grid.SetCell(static_cast<int>(k) + 2, 13, Pair(Sum(saved[k]), Sum(planned[k])));
        for (int p = 1; p <= 12; ++p) {
            savedByPeriod[p] += saved[k][p];
            plannedByPeriod[p] += planned[k][p];
        }
    }
    // The totals column is added after the lessons: with three of them in columns 2 to 4 it
    // becomes column 5. SaveSanvekDersGrid leaves out this last column.
    const int total = grid.ColCount();
    grid.SetColCount(total + 1);
    grid.SetCell(total, 0, "TOPLAM");
    for (int p = 1; p <= 12; ++p)
        grid.SetCell(total, p, Pair(savedByPeriod[p], plannedByPeriod[p]));
    grid.SetCell(total, 13, Pair(Sum(savedByPeriod), Sum(plannedByPeriod)));
}

void cTabloSinifOperator::FillSanvekDersGrid(ui::StringGrid& grid, int sinif) {
    FillSanvekGrid(grid, sinif, true);
}

void cTabloSinifOperator::FillSanvekDersGridActual(ui::StringGrid& grid, int sinif) {
    FillSanvekGrid(grid, sinif, false);
}

bool cTabloSinifOperator::SaveSanvekDersGrid(ui::StringGrid& grid, int sinif) {
    if (sinif == kNoIndex)
        return true;
    Connection& connection = GetConnection();
    // Handed to SavePeriodGrid as a callable that finds the rows to write and their grid columns.
    // An empty optional means that the class is gone; an empty list means that there is nothing to
    // store.
    const auto rows = [&]() -> std::optional<std::vector<PeriodGridRow>> {
        Query plan;
        if (!OpenPlan(plan, sinif))
            return std::nullopt;
        // The lesson columns are those still headed by the plan lesson of their place; of
        // two with one short name the later one's hours are stored, as the grid shows them.
        std::map<std::string, int> lessonColumn;
        // Walks plan and grid side by side and stops before the totals column. The plan may have
        // changed since the grid was filled, so a column whose heading no longer matches is left
        // out and its hours are not stored.
        for (int c = 2; !plan.Eof() && c < grid.ColCount() - 1; plan.Next(), ++c) {
            const std::string kisaAdi = plan.FieldByName("DERS_KISA_ADI").AsString();
            if (grid.Cell(c, 0) == kisaAdi)
                lessonColumn[kisaAdi] = c;
        }
        std::vector<PeriodGridRow> stored;
        // TABLO_SINIF_DERS has no "INDEX" key, so a row is identified by its rowid. Rows whose
        // short name has no column keep their hours.
        for (const auto& row :
             connection
                 .Select(std::string("SELECT rowid, \"DERS_KISA_ADI\", \"SANVEK\" FROM \"") +
                             kSinifDers + "\" WHERE \"SINIF_ID\" = ? ORDER BY rowid",
                         {Int(sinif)})
                 .rows)
            if (const auto c = lessonColumn.find(ValueAsText(row[1])); c != lessonColumn.end())
                stored.push_back({ValueAsInt64(row[0]), c->second, ValueAsInt32(row[2])});
        return stored;
    };
    return SavePeriodGrid(connection, kSinifDers, grid, rows,
                          "Bu sınıf silinmiş; saatleri kaydedilmedi.");
}

int cTabloSinifOperator::RebuildSinifDers(int p) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    // Clearing the period first makes a second run replace the rows instead of doubling them;
    // other periods are untouched.
    connection.Exec(std::string("DELETE FROM \"") + kSinifDers + "\" WHERE \"SANVEK\" = ?",
                    {Int(p)});
    // The rows of all weeks are taken, and each gives one saved row: a class with the same lesson
    // in two rows gets two saved rows for the period.
    const ResultSet rows = connection.Select("SELECT \"SINIF_ID\", \"DERS_ID\" FROM \"" +
                                             factory.sodOperator->tableName + "\" ORDER BY rowid");
    for (const auto& row : rows.rows) {
        const int ders = ValueAsInt32(row[1]);
        connection.Exec(std::string("INSERT INTO \"") + kSinifDers +
                            "\" (\"SINIF_ID\", \"DERS_KISA_ADI\", \"DERS_SAATI\", \"SANVEK\") "
                            "VALUES (?, ?, ?, ?)",
                        {row[0], Text(factory.dersOperator->GetDersKisaAdi(ders, false)),
                         Int(factory.dersOperator->GetTds(ders, false)), Int(p)});
        StepDbProgress();
    }
    tx.Commit();
    return 1;
}

int cTabloSinifOperator::CheckSanvekPlan(int p) {
    ui::ProblemWindow& window = ui::NewProblemWindow();
    bool problem = false;
    // The window is shown at the first problem, so a check without problems does not open it from
    // here.
    const auto report = [&](const std::string& line) {
        window.AddLine(line);
        if (!problem)
            window.Show();
        problem = true;
    };

    std::vector<TDersRecord> plan;
    OpenQuery(readQuery, SelectAll());
    for (; !readQuery.Eof(); readQuery.Next()) {
        const int sinif = readQuery.FieldByName("INDEX").AsInteger();
        const int alan = readQuery.FieldByName("ALAN_ID").AsInteger();
        const int sube = readQuery.FieldByName("SUBE_ID").AsInteger();
        const std::string sinifAdi = readQuery.FieldByName("SINIF_ADI").AsString();
        const std::string prefix = ProblemAlanAdi(alan) + "-" + ProblemSubeAdi(sube) + ":";
        const int m = factory.alanDersOperator->GetSanvekPlan(plan, p, PlanCode(sube, alan));
        // The plan is filled from element 1, and m is the number of its last lesson.
        for (int k = 1; k <= m; ++k) {
            const TDersRecord& ders = plan[k];
            // INDEX -1 marks a short name that no lesson has. Lessons with 0 hours in this period
            // are not reported, and one lesson can give both this line and the teacher line below.
            if (ders.INDEX == -1 && !ders.DERS_KISA_ADI.empty() && ders.TDS != 0)
                report(prefix + std::to_string(ders.TDS) + " saatlik " + ders.DERS_KISA_ADI +
                       " kisa isimli ders bulunamadi");
            if (ders.TDS != 0 &&
                !factory.sinifKadroOperator->FindOgretmen(sinif, ders.DERS_KISA_ADI).found)
                report(prefix + sinifAdi + " isimli sinifa " + ders.DERS_KISA_ADI +
                       " dersi icin ogretmen atanmamis.");
        }
        StepDbProgress();
    }
    if (!problem)
        return 1;
    window.Show();
    return 0;
}

int cTabloSinifOperator::GenerateSodForSanvek(int p) {
    // The old rows are deleted before the new ones are made, so the transaction is what keeps the
    // old timetable when a later step fails.
    Transaction tx(GetConnection());
    OpenQuery(readQuery, SelectAll());
    factory.sodOperator->DeleteAllWithAtama();
    std::vector<TDersRecord> plan;
    int count = 0;
    for (; !readQuery.Eof(); readQuery.Next(), ++count) {
        const int sinif = readQuery.FieldByName("INDEX").AsInteger();
        const int m = factory.alanDersOperator->GetSanvekPlan(
            plan, p,
            PlanCode(readQuery.FieldByName("SUBE_ID").AsInteger(),
                     readQuery.FieldByName("ALAN_ID").AsInteger()));
        for (int k = 1; k <= m; ++k) {
            const TSinifKadroRecordResult kadro =
                factory.sinifKadroOperator->FindOgretmen(sinif, plan[k].DERS_KISA_ADI);
            // A lesson needs both a teacher in the class staff and an existing lesson key; without
            // either, no row is made and the run goes on.
            if (!kadro.found || plan[k].INDEX == -1)
                continue;
            TSodRecord row{0, sinif, kadro.record.OGRETMEN_ID, plan[k].INDEX, 0};
            factory.sodOperator->Insert(row);
        }
        StepDbProgress();
    }
    tx.Commit();
    // Counts the classes walked, including those that got no rows.
    return count;
}

} // namespace db
