/*
 * Checks what the teacher grid, the class grid and the block overlay show in a cell, by calling
 * the rule functions directly and comparing the fill and texts they return. The fixture builds a
 * small PlanStore in memory, and its helpers put lessons and free hours into the cell arrays. The
 * two grid tests walk tables of named cases, while the overlay test fills block records instead.
 * Positions and days count from 1; row 0 and column 0 are headers.
 */
#include "editor/paint_rules.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using editor::CellPaint;
using editor::CellText;
using editor::Font;
using editor::Rgb;
using store::CellIndex;

// A store laid out by hand: one teacher, two classes, two lessons, blocks put straight
// into the grids as the kernel would leave them.
class PaintRules : public ::testing::Test {
protected:
    // The INDEX keys (31, 21, 22, 11, 12) differ from the array positions 1 and 2, so a rule that
    // mixes up key and position finds the wrong record or none. Fourteen days give rows 1 to 7 as
    // the even week and 8 to 14 as the odd one.
    PaintRules() : s(std::make_unique<store::PlanStore>()) {
        s->HaftaSayisi = 2;
        s->gunSayisi = 14;
        s->BaslangicTarihi = store::DateFromYmd(2024, 9, 4); // a Wednesday
        s->ogretmenCount = 1;
        s->ogretmenArray[1].INDEX = 31;
        s->ogretmenArray[1].KODU = "AY";
        s->ogretmenArray[1].cellOpen.fill(1);
        s->ogretmenArray[1].cellFree.fill(1);
        s->sinifCount = 2;
        s->sinifArray[1].INDEX = 21;
        s->sinifArray[1].SINIF_ADI = "10-A";
        s->sinifArray[2].INDEX = 22;
        s->sinifArray[2].SINIF_ADI = "11-B";
        s->dersCount = 2;
        s->dersArray[1].INDEX = 11;
        s->dersArray[1].DERS_KISA_ADI = "MAT";
        s->dersArray[2].INDEX = 12;
        s->dersArray[2].DERS_KISA_ADI = "FİZ";
        s->dersArray[2].hasSaatKisitlamasi = 1;
    }

    // Block b of the class and lesson at (day, hour) of both grids.
    void Put(int b, int sinifPos, int dersPos, int day, int hour, bool pinned = false) {
        s->blockCount = std::max(s->blockCount, b);
        store::AtamaBlock& block = s->blocks[b];
        block.sinifPos = sinifPos;
        block.dersPos = dersPos;
        block.ogretmenPos = 1;
        block.CAKILDIMI = pinned ? 1 : 0;
        const int cell = CellIndex(day, hour);
        // The teacher's cell holds the class key and the class's cell the lesson key, while both
        // hold the same block position.
        s->ogretmenArray[1].cellId[cell] = s->sinifArray[sinifPos].INDEX;
        s->ogretmenArray[1].cellBlock[cell] = b;
        // Only the teacher's free flag goes down. The class's flag is left to ClassFree, so a test
        // can have a lesson in an hour where the class counts as free.
        s->ogretmenArray[1].cellFree[cell] = 0;
        s->sinifArray[sinifPos].cellId[cell] = s->dersArray[dersPos].INDEX;
        s->sinifArray[sinifPos].cellBlock[cell] = b;
    }
    void ClassFree(int sinifPos, int day, int hour) {
        s->sinifArray[sinifPos].cellFree[CellIndex(day, hour)] = 1;
    }

    std::unique_ptr<store::PlanStore> s;
};

// One row of the table below. The cell is given as column (hour) then row (day), the reverse of
// Put's order.
struct TeacherCase {
    const char* name;
    editor::TeacherGridState grid;
    int col, row;
    Rgb fill;
    std::vector<CellText> texts;
};

TEST_F(PaintRules, TeacherGridCells) {
    s->sinifArray[2].SINIF_TIP_ID = 1;
    Put(1, 1, 1, 1, 2);       // 10-A MAT at day 1 hour 2
    Put(2, 2, 1, 1, 3);       // 11-B (lime) at hour 3
    Put(3, 1, 1, 1, 4, true); // pinned
    Put(4, 1, 2, 1, 5, true); // pinned, lesson with an hour constraint
    // 10-A is marked free although its own lesson lies in this hour, so that the focused case can
    // check that the highlight replaces the white of a lesson cell too.
    ClassFree(1, 1, 2);
    ClassFree(1, 1, 6);
    ClassFree(1, 8, 6);
    s->ogretmenArray[1].cellFree[CellIndex(2, 7)] = 0; // neither free nor holding a lesson
    // The free flag stays 1, so this cell shows that a closed hour is painted red with its X even
    // when it is also free.
    s->ogretmenArray[1].cellOpen[CellIndex(2, 8)] = 0; // closed, still free
    s->ogretmenArray[1].cellOpen[CellIndex(1, 6)] = 0; // closed where the class is free
    // The two numbers are the teacher and class positions; the flags say whether the list has a
    // selection and whether it has the focus. A selection alone turns the shown class's texts red;
    // the highlight where that class is free needs the focus as well.
    const editor::TeacherGridState plain{1, 1, false, false};
    const editor::TeacherGridState selected{1, 1, true, false};
    const editor::TeacherGridState focused{1, 1, true, true};
    const Rgb black = editor::kBlack;
    // Expected texts carry their pixel offset in the cell, then colour and font where a case names
    // them. The day name goes by the row, not the date: row 1 reads Pzts though the start date is
    // a Wednesday. Row 8 opens the odd week, as (8 - 1) / 7 = 1.
    const TeacherCase cases[] = {
        {"hour header", plain, 3, 0, editor::kWhite, {{"3.Saat", 4, 3}}},
        {"corner", plain, 0, 0, editor::kWhite, {{"  ", 4, 3}}},
        {"day header", plain, 0, 1, editor::kWhite, {{"04.09.2024   Pzts", 4, 3}}},
        {"day 7 is a Sunday", plain, 0, 7, editor::kWhite, {{"10.09.2024   Pazar", 4, 3}}},
        {"lesson", plain, 2, 1, editor::kWhite, {{"10-A", 2, 3, black}, {"MAT", 2, 22, black}}},
        {"class type 1 in lime",
         plain,
         3,
         1,
         editor::kWhite,
         {{"11-B", 2, 3, editor::kLime}, {"MAT", 2, 22, editor::kLime}}},
        {"shown class in red while the list has a selection",
         selected,
         2,
         1,
         editor::kWhite,
         {{"10-A", 2, 3, editor::kRed}, {"MAT", 2, 22, editor::kRed}}},
        {"other class keeps its colour",
         selected,
         3,
         1,
         editor::kWhite,
         {{"11-B", 2, 3, editor::kLime}, {"MAT", 2, 22, editor::kLime}}},
        {"pinned", plain, 4, 1, editor::kPinned, {{"10-A", 2, 3, black}, {"MAT", 2, 22, black}}},
        {"pinned, hour-bound lesson",
         plain,
         5,
         1,
         editor::kPinnedHourConstraint,
         {{"10-A", 2, 3, black}, {"FİZ", 2, 22, black}}},
        {"lesson where the shown class is free, list focused",
         focused,
         2,
         1,
         editor::kHighlight,
         {{"10-A", 2, 3, editor::kRed}, {"MAT", 2, 22, editor::kRed}}},
        {"free, even week", plain, 9, 1, editor::kTeacherFreeEvenWeek, {}},
        {"free, odd week", plain, 9, 8, editor::kTeacherFreeOddWeek, {}},
        {"free where the class is free, list focused", focused, 6, 8, editor::kHighlight, {}},
        {"free where the class is free, list not focused",
         selected,
         6,
         8,
         editor::kTeacherFreeOddWeek,
         {}},
        {"neither free nor holding a lesson", plain, 7, 2, editor::kGreen, {}},
        {"closed", plain, 8, 2, editor::kRed, {{"X", 8, 3, black, Font::Small}}},
        {"closed where the class is free, list focused",
         focused,
         6,
         1,
         editor::kHighlight,
         {{"X", 8, 3, black, Font::Small}}},
    };
    for (const TeacherCase& c : cases) {
        const CellPaint p = editor::TeacherCell(*s, c.grid, c.col, c.row);
        EXPECT_TRUE(p.painted) << c.name;
        EXPECT_EQ(p.fill, c.fill) << c.name;
        EXPECT_EQ(p.texts, c.texts) << c.name;
    }
}

TEST_F(PaintRules, ClassGridCells) {
    Put(1, 1, 1, 1, 2);
    ClassFree(1, 1, 3);
    // Where painted is false, the fill and texts are placeholders and are not compared.
    struct Case {
        const char* name;
        int col, row;
        bool painted;
        Rgb fill;
        std::vector<CellText> texts;
    } const cases[] = {
        {"hour header at 7 pixels", 5, 0, true, editor::kWhite, {{"5.Saat", 7, 3}}},
        {"day header at 7 pixels", 0, 2, true, editor::kWhite, {{"05.09.2024   Salı", 7, 3}}},
        {"lesson: short name and teacher's code",
         2,
         1,
         true,
         editor::kWhite,
         {{"MAT", 2, 3}, {"AY", 2, 22}}},
        {"free inside the class window", 3, 1, true, editor::kClassFree, {}},
        {"outside the window, even week", 4, 1, true, editor::kClassOutsideEvenWeek, {}},
        {"outside the window, odd week", 4, 9, true, editor::kClassOutsideOddWeek, {}},
        {"totals column", 17, 3, false, editor::kWhite, {}},
        {"totals column header", 17, 0, false, editor::kWhite, {}},
    };
    for (const Case& c : cases) {
        const CellPaint p = editor::ClassCell(*s, 1, c.col, c.row);
        EXPECT_EQ(p.painted, c.painted) << c.name;
        if (c.painted) {
            EXPECT_EQ(p.fill, c.fill) << c.name;
            EXPECT_EQ(p.texts, c.texts) << c.name;
        }
    }
}

TEST_F(PaintRules, PositionsOutsideTheLoadedOnesPaintEmptyCells) {
    // The cell asked for below holds a lesson for teacher 1 and class 1, so texts would appear if
    // teacher 2 or class 0 fell back to a loaded position.
    Put(1, 1, 1, 1, 2);
    EXPECT_EQ(editor::TeacherCell(*s, {2, 1, false, false}, 2, 1).texts.size(), 0u);
    EXPECT_EQ(editor::ClassCell(*s, 0, 2, 1).texts.size(), 0u);
    // A cell that names a block past the loaded ones shows empty texts, not another block.
    s->ogretmenArray[1].cellBlock[CellIndex(1, 2)] = 900;
    EXPECT_EQ(editor::TeacherCell(*s, {1, 1, false, false}, 2, 1).texts,
              (std::vector<CellText>{{"", 2, 3}, {"", 2, 22}}));
}

TEST(DayNames, ByRowModuloSeven) {
    const char* expected[] = {"Pazar", "Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi"};
    for (int row = 0; row < 21; ++row)
        EXPECT_EQ(editor::DayName(row), expected[row % 7]) << row;
}

// A row with three one-hour blocks placed on days 1, 2 and 9 and a weekly maximum of 2.
TEST_F(PaintRules, OverlayTotalsPerWeek) {
    s->HaftaSayisi = 5;
    s->gunSayisi = 35;
    s->dersArray[1].HAFTALIK_MAX = 2;
    const int days[] = {1, 2, 9};
    // Blocks 1 to 3 share sodPos 1 and are placed; block 4 has another sodPos and no place. Only
    // the block records are filled and not the grid cells, so the overlay has to come from the
    // records.
    for (int b = 1; b <= 4; ++b) {
        store::AtamaBlock& block = s->blocks[b];
        block.sodPos = b <= 3 ? 1 : 2;
        block.dersPos = 1;
        block.ogretmenPos = 1;
        block.SURE = 1;
        block.YERLESTIMI = b <= 3 ? 1 : 0;
        block.GUN_ID = b <= 3 ? days[b - 1] : 0;
        block.SAAT_ID = 4;
    }
    s->blockCount = 4;
    // Block 2 stands for its whole row: the overlay lists the three placed blocks with its sodPos,
    // so cells[2] is block 3 on day 9, hour 4.
    const editor::BlockOverlay o = editor::ComputeBlockOverlay(*s, 2);
    EXPECT_EQ(o.block, 2);
    EXPECT_EQ(o.max, 2);
    ASSERT_EQ(o.cells.size(), 3u);
    EXPECT_EQ(o.cells[2].row, 9);
    EXPECT_EQ(o.cells[2].col, 4);
    EXPECT_EQ(o.cells[2].KODU, "AY");
    // Days 1 and 2 fall in week 0 and make 2 of 2, in black; day 9 falls in week (9 - 1) / 7 = 1
    // and makes 1 of 2. Totals below the maximum are red, weeks without a block included.
    const std::pair<const char*, Rgb> weeks[] = {{"2 / 2", editor::kBlack},
                                                 {"1 / 2", editor::kRed},
                                                 {"0 / 2", editor::kRed},
                                                 {"0 / 2", editor::kRed},
                                                 {"0 / 2", editor::kRed}};
    for (int w = 0; w < 5; ++w) {
        const CellPaint p = editor::OverlayWeekPaint(o, w);
        EXPECT_EQ(p.fill, w % 2 == 0 ? editor::kOverlayEvenWeek : editor::kOverlayOddWeek) << w;
        ASSERT_EQ(p.texts.size(), 1u);
        EXPECT_EQ(p.texts[0], (CellText{weeks[w].first, 3, 60, weeks[w].second, Font::Small})) << w;
        EXPECT_EQ(editor::OverlayWeekRow(w), w * 7 + 1);
    }
    const CellPaint cell = editor::OverlayCellPaint(o.cells[0]);
    EXPECT_EQ(cell.fill, editor::kOverlayCell);
    EXPECT_EQ(cell.texts, (std::vector<CellText>{{"AY", 2, 3}}));
    // Block 5 is past blockCount, and the answer is an overlay with block 0.
    EXPECT_EQ(editor::ComputeBlockOverlay(*s, 5).block, 0);
}

} // namespace
