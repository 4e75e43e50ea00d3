/*
 * Checks the rules of the period grids, first on plain strings and in-memory grids, then against
 * the fixture's database. The same chain runs through the middle tests: a column's heading decides
 * whether it takes hours, the hours cells are searched for one that is no number, and a plan grid
 * is stored only if that search finds nothing. The last group runs the commands that turn a plan
 * into TABLO_SOD rows and copy those rows into a period. Messages, problem windows and progress
 * passes are recorded by the fixture, so the tests read them back instead of opening windows.
 */
#include "entry/period_rules.h"
#include "period_fixture.h"
#include "ui/memory_controls.h"

namespace {

using entry::CellTone;

// The two sides of the slash are compared and the slash itself is required: "0" has none and is
// out of balance, while "/" has two empty, hence equal, sides. "4/5/5" fails because no split at
// one slash gives equal halves.
TEST(PeriodRules, ACellIsInBalanceWhenSavedEqualsPlanned) {
    const struct {
        const char* text;
        bool balanced;
    } cases[] = {
        {"3/3", true}, {"3/4", false}, {"1/10", false}, {"10/1", false},  {"0/0", true},
        {"0", false},  {"", false},    {"/", true},     {"4/5/5", false}, {"12/12", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entry::IsBalancedCell(c.text), c.balanced) << c.text;
}

// Position is decided before text: row 0 and columns 0 and 1 stay plain whatever they hold, as
// "TOPLAM:" in row 13 shows. From column 2 and row 1 on, a cell without a slash, such as "0",
// counts as unbalanced and is red.
TEST(PeriodRules, HeadingsStayPlainAndEveryOtherCellIsGreenOrRed) {
    const struct {
        int col, row;
        const char* text;
        CellTone tone;
    } cases[] = {
        {2, 1, "3/3", CellTone::Green},  {2, 1, "3/4", CellTone::Red},
        {5, 13, "16/48", CellTone::Red}, {5, 13, "48/48", CellTone::Green},
        {2, 0, "MAT", CellTone::Plain},  {1, 3, "05.10.2026", CellTone::Plain},
        {0, 3, "3", CellTone::Plain},    {1, 13, "TOPLAM:", CellTone::Plain},
        {3, 12, "0", CellTone::Red},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entry::SanvekCellTone(c.col, c.row, c.text), c.tone)
            << c.col << "," << c.row << " " << c.text;
}

// Empty and non-numeric cells add nothing and do not stop the sum: "7" and "x" give 7. Leading
// zeros are harmless, so "02", "03" and "04" give 9.
TEST(PeriodRules, RowTotalCountsFilledCellsOnly) {
    const struct {
        std::vector<std::string> cells;
        int total;
    } cases[] = {
        {{"02", "03", "04"}, 9},
        {{"", "5", ""}, 5},
        {{}, 0},
        {{"7", "x"}, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entry::RowTotal(c.cells), c.total);
}

TEST(PeriodRules, TotalsTextAndDropDownItems) {
    EXPECT_EQ(entry::TotalsText(40, 38), "40 / 38");
    EXPECT_EQ(entry::SubeItems(),
              (std::vector<std::string>{"", "L1", "L2", "L3", "L4", "MZ", "SBS4", "SBS5", "SBS6",
                                        "SBS7", "SBS8"}));
    EXPECT_EQ(entry::AlanItems(), (std::vector<std::string>{"", "EA", "SAY", "SÖZ", "DİL", "ML"}));
}

// A grid of periods 1..12 with lesson columns MAT and FİZ and the total column.
ui::MemoryStringGrid PlanLikeGrid() {
    // Fourteen rows are the heading row 0, the periods 1 to 12 and a total row 13, which stays
    // empty here. Columns 0 and 1 come before the lessons, so the first lesson is column 2.
    ui::MemoryStringGrid grid;
    grid.SetRowCount(14);
    grid.SetColCount(5);
    grid.SetCell(2, 0, "MAT");
    grid.SetCell(3, 0, "FİZ");
    grid.SetCell(4, 0, "TOPLAM");
    for (int r = 1; r <= 12; ++r)
        for (int c = 2; c <= 3; ++c)
            grid.SetCell(c, r, "1");
    return grid;
}

TEST(PeriodRules, HoursCellsArePeriodsOfHeadedColumnsBeforeTheTotal) {
    ui::MemoryStringGrid grid = PlanLikeGrid();
    // The edges on all four sides: column 2, row 1 and column 3, row 12 are the outermost hours
    // cells, and the heading row, the total row, the total column and the two leading columns lie
    // just outside.
    const struct {
        int col, row;
        bool hours;
    } cases[] = {
        {2, 1, true},  {3, 12, true}, {2, 0, false}, {2, 13, false},
        {4, 5, false}, {1, 5, false}, {0, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entry::IsHoursCell(grid, c.col, c.row), c.hours) << c.col << "," << c.row;
    EXPECT_EQ(entry::HoursColumns(grid), (std::vector<int>{2, 3}));

    // The empty column of a grid without lessons takes no hours.
    grid.SetColCount(4);
    grid.SetCell(2, 0, "");
    grid.SetCell(3, 0, "TOPLAM");
    EXPECT_TRUE(entry::HoursColumns(grid).empty());
}

class BadCells : public PeriodTest {};

// The first refused cell, by column from the left, and a message that names it.
TEST_F(BadCells, FirstBadCellIsFoundAndNamed) {
    // In the third case column 3 is bad in row 4 and column 2 in row 9; column 2 wins, because the
    // search finishes a column before it moves right. A blank " " is refused like an empty cell,
    // whereas "5x" gets a message of its own that quotes the text.
    const struct {
        std::vector<std::tuple<int, int, std::string>> typed;
        std::optional<entry::GridCell> bad;
        std::vector<std::string> told;
    } cases[] = {
        {{}, std::nullopt, {}},
        {{{3, 4, ""}}, entry::GridCell{3, 4}, {"Alanlara rakam giriniz.", "\"FİZ\"", "4."}},
        {{{3, 4, ""}, {2, 9, " "}},
         entry::GridCell{2, 9},
         {"Alanlara rakam giriniz.", "\"MAT\"", "9."}},
        {{{2, 6, "5x"}}, entry::GridCell{2, 6}, {"\"MAT\"", "6.", "\"5x\"", "sayı değil"}},
    };
    for (const auto& c : cases) {
        ui::MemoryStringGrid grid = PlanLikeGrid();
        for (const auto& [col, row, text] : c.typed)
            grid.SetCell(col, row, text);
        const auto bad = entry::FirstBadHoursCell(grid, {2, 3});
        EXPECT_EQ(bad, c.bad);
        if (!bad)
            continue;
        // The recorder is shared by all cases, so it is emptied here for the count of one to mean
        // this case alone.
        messages.shown.clear();
        entry::ShowBadHoursCell(grid, *bad);
        ASSERT_EQ(messages.shown.size(), 1u);
        for (const std::string& part : c.told)
            EXPECT_NE(messages.Last().find(part), std::string::npos) << messages.Last();
    }
}

// The grid and its map come out of one FillPlanGrid call and go together into StorePlanGrid, so a
// test that refills the grid has to refill the map with it. The values in mat and fiz are the plan
// rows that PlanHours reads back.
class PlanGridStore : public PeriodTest {
protected:
    PlanGridStore() {
        mat = AddPlan(101, "MAT", {4, 4, 4});
        fiz = AddPlan(101, "FİZ", {2, 2, 2});
        F().alanDersOperator->FillPlanGrid(grid, map, 101);
    }
    ui::MemoryStringGrid grid;
    std::vector<int> map;
    int mat = 0;
    int fiz = 0;
};

// Only the first three periods get hours from the fixture, yet the store accepts the grid, so the
// fill leaves a number in the other nine too. "06" is stored as 6.
TEST_F(PlanGridStore, EveryColumnIsStoredWhenEveryCellHoldsANumber) {
    grid.SetCell(2, 1, "06");
    grid.SetCell(3, 12, "9");
    EXPECT_EQ(entry::StorePlanGrid(*F().alanDersOperator, grid, map), std::nullopt);
    EXPECT_EQ(PlanHours(mat, 1), 6);
    EXPECT_EQ(PlanHours(mat, 2), 4);
    EXPECT_EQ(PlanHours(fiz, 12), 9);
    EXPECT_TRUE(messages.shown.empty());
}

// An empty cell to the right of a changed column stores nothing at all, not the columns
// before it.
TEST_F(PlanGridStore, OneEmptyCellStoresNothing) {
    grid.SetCell(2, 1, "06");
    grid.SetCell(3, 5, "");
    const auto bad = entry::StorePlanGrid(*F().alanDersOperator, grid, map);
    EXPECT_EQ(bad, (entry::GridCell{3, 5}));
    // MAT would have become 6 had columns been stored one by one from the left; the old 4 shows
    // that the check covers the whole grid first.
    EXPECT_EQ(PlanHours(mat, 1), 4);
    EXPECT_NE(messages.Last().find("Alanlara rakam giriniz."), std::string::npos);
}

// The caption "Silinecek" stands first even when plan 305, which has no lessons, leaves nothing
// else to list.
TEST_F(PlanGridStore, DeleteListNamesTheLessonColumns) {
    EXPECT_EQ(entry::DeleteListItems(grid), (std::vector<std::string>{"Silinecek", "MAT", "FİZ"}));
    F().alanDersOperator->FillPlanGrid(grid, map, 305);
    EXPECT_EQ(entry::DeleteListItems(grid), (std::vector<std::string>{"Silinecek"}));
}

// Two classes share plan 101, and every lesson has a teacher in both except FİZ in class b. That
// one gap is what the first test runs into and the second one fills. FİZ has 4 hours in period 1
// and 0 in period 2, so the two periods ask for different lessons.
class PlanCommands : public PeriodTest {
protected:
    PlanCommands() {
        mat = AddDers("MAT", 6);
        fiz = AddDers("FİZ", 4);
        a = AddSinif("L1 EA-A", 1, 1);
        b = AddSinif("L1 EA-B", 1, 1);
        AddPlan(101, "MAT", {6, 6});
        AddPlan(101, "FİZ", {4, 0});
        ogretmen = AddOgretmen("Ayşe Kaya");
        SetKadro(a, "MAT", ogretmen);
        SetKadro(b, "MAT", ogretmen);
        SetKadro(a, "FİZ", ogretmen);
    }
    int mat = 0, fiz = 0, a = 0, b = 0, ogretmen = 0;
};

// A class without a teacher for a planned lesson stops the whole application before
// anything changes.
TEST_F(PlanCommands, AProblemStopsTheApplicationBeforeAnythingChanges) {
    const int hand = AddSod(mat, b, ogretmen);
    EXPECT_FALSE(entry::ApplySanvekPlan(F(), 1));
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    // The count alone would also hold if the row had been deleted and written again; finding its
    // old INDEX shows that it was never touched.
    EXPECT_EQ(CountWhere("TABLO_SOD", "\"INDEX\" = " + std::to_string(hand)), 1);
    ASSERT_EQ(problems.windows.size(), 1u);
    ASSERT_EQ(problems.windows[0]->lines.size(), 1u);
    EXPECT_EQ(problems.windows[0]->lines[0],
              "EA-L1:L1 EA-B isimli sinifa FİZ dersi icin ogretmen atanmamis.");
    // Only the checking pass is recorded. The pass "Sanvek Uygulaniyor..." would follow it if the
    // application had gone on.
    EXPECT_EQ(progress.passes,
              (std::vector<std::pair<std::string, int>>{{"Kayitlar Kontrol Ediliyor...", 2}}));
    EXPECT_FALSE(progress.shown);
}

TEST_F(PlanCommands, ACompletePlanReplacesEveryRowUnderTheProgressWindow) {
    SetKadro(b, "FİZ", ogretmen);
    AddSod(mat, a, -1);
    EXPECT_TRUE(entry::ApplySanvekPlan(F(), 1));
    // Two classes times two planned lessons make four rows. The teacherless row added by hand is
    // not a fifth one: it was replaced, which the next line confirms.
    EXPECT_EQ(Count("TABLO_SOD"), 4);
    EXPECT_EQ(CountWhere("TABLO_SOD", "OGRETMEN_ID = -1"), 0);
    EXPECT_EQ(progress.passes,
              (std::vector<std::pair<std::string, int>>{{"Kayitlar Kontrol Ediliyor...", 2},
                                                        {"Sanvek Uygulaniyor...", 2}}));
    EXPECT_FALSE(progress.shown);

    // Period 2 plans FİZ with no hours: it is neither checked nor given rows.
    EXPECT_TRUE(entry::ApplySanvekPlan(F(), 2));
    // MAT alone for two classes. The four rows of period 1 are gone, since each application starts
    // over.
    EXPECT_EQ(Count("TABLO_SOD"), 2);
}

// Saving the same period twice must leave two rows and not four, so a save replaces what the
// period held. The hours 6 and 4 are those given to the lessons by AddDers; the plan lists nothing
// for period 3. A row without a teacher is kept in the teachers' table under -1.
TEST_F(PlanCommands, SavingAPeriodStoresTheRowsHoursForClassesAndTeachers) {
    AddSod(mat, a, ogretmen);
    AddSod(fiz, a, -1);
    entry::SaveSanvekPeriod(F(), 3);
    entry::SaveSanvekPeriod(F(), 3);
    EXPECT_EQ(CountWhere("TABLO_SINIF_DERS", "SANVEK = 3"), 2);
    EXPECT_EQ(CountWhere("TABLO_SINIF_DERS", "DERS_KISA_ADI = 'MAT' AND DERS_SAATI = 6"), 1);
    EXPECT_EQ(CountWhere("TABLO_OGRETMEN_DERS", "SANVEK = 3"), 2);
    EXPECT_EQ(CountWhere("TABLO_OGRETMEN_DERS", "OGRETMEN_ID = -1 AND DERS_SAATI = 4"), 1);
    EXPECT_EQ(progress.passes.back(), (std::pair<std::string, int>{"Bilgiler Kaydediliyor...", 4}));
    EXPECT_FALSE(progress.shown);
}

} // namespace
