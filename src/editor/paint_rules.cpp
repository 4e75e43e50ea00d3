/*
 * Decides fill colour and texts for cells of the teacher and class grids, reading the store
 * without changing it. TeacherCell and ClassCell go from a grid position to a cell index, then
 * through the cell's block number to the block and its lesson, class or teacher.
 * ComputeBlockOverlay gathers the placed blocks of one row once, and the Overlay functions turn
 * that result into paint. Positions are checked before each lookup, so a missing record gives
 * blank text or a plain cell.
 */
#include "editor/paint_rules.h"

#include <cstdio>

namespace editor {

using store::CellIndex;

namespace {

// Store positions count from 1 and the count itself is valid; 0 or anything out of range gives
// null, which callers must test. The three lookups below work the same way.
const store::ogretmen* TeacherAt(const store::PlanStore& s, int pos) {
    return pos >= 1 && pos <= s.OgretmenCount() ? &s.ogretmenArray[pos] : nullptr;
}

const store::sinif* ClassAt(const store::PlanStore& s, int pos) {
    return pos >= 1 && pos <= s.SinifCount() ? &s.sinifArray[pos] : nullptr;
}

const store::ders* LessonAt(const store::PlanStore& s, int pos) {
    return pos >= 1 && pos <= s.DersCount() ? &s.dersArray[pos] : nullptr;
}

const store::AtamaBlock* BlockAt(const store::PlanStore& s, int b) {
    return b >= 1 && b <= s.BlockCount() ? &s.blocks[b] : nullptr;
}

// The row bound is exclusive and the column bound inclusive. Cell indexes are computed only after
// this test in the cell functions.
bool InsideGrid(int col, int row) {
    return row >= 1 && row < store::kGridDays && col >= 1 && col <= store::kHoursPerDay;
}

bool OddWeek(int row) {
    return store::WeekOfDay(row) % 2 == 1;
}

// Row 0 carries the hour numbers, column 0 the days, and the corner two blanks.
CellPaint Header(store::Date start, int col, int row, int textX) {
    CellPaint p;
    if (row == 0 && col == 0)
        p.texts.push_back({"  ", textX, 3});
    else if (row == 0)
        p.texts.push_back({std::to_string(col) + ".Saat", textX, 3});
    else
        p.texts.push_back({DayHeaderText(start, row), textX, 3});
    return p;
}

} // namespace

std::string DayName(int row) {
    static const char* const names[7] = {"Pazar", "Pzts", "Salı", "Çrş", "Prş", "Cuma", "Ctesi"};
    // Adding 7 keeps the index valid for negative rows: -1 % 7 is -1, which becomes 6, "Ctesi".
    // Row 1 gives "Pzts" and row 7 wraps to "Pazar".
    return names[((row % 7) + 7) % 7];
}

std::string DayHeaderText(store::Date start, int row) {
    // Row 1 is the start date itself, hence the minus one.
    const store::Ymd ymd = store::YmdFromDate(start + row - 1);
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", ymd.day, ymd.month, ymd.year);
    return std::string(date) + "   " + DayName(row);
}

CellPaint TeacherCell(const store::PlanStore& s, const TeacherGridState& g, int col, int row) {
    if (row == 0 || col == 0)
        return Header(s.BaslangicTarihi, col, row, 4);
    CellPaint p;
    const store::ogretmen* teacher = TeacherAt(s, g.teacherPos);
    if (!teacher || !InsideGrid(col, row))
        return p;
    const int cell = CellIndex(row, col);
    const store::sinif* shownClass = ClassAt(s, g.classPos);
    // The highlight marks hours where the shown class is either free or already has a lesson, and
    // only while the list has both focus and a selection.
    const bool highlight = g.listHasFocus && g.listHasSelection && shownClass &&
                           (shownClass->cellFree[cell] != 0 || shownClass->cellId[cell] != 0);

    if (teacher->cellId[cell] != 0) {
        const store::AtamaBlock* b = BlockAt(s, teacher->cellBlock[cell]);
        const store::sinif* cls = b ? ClassAt(s, b->sinifPos) : nullptr;
        const store::ders* lesson = b ? LessonAt(s, b->dersPos) : nullptr;
        Rgb font = kBlack;
        if (cls && cls->SINIF_TIP_ID == 1)
            font = kLime;
        else if (cls && cls->SINIF_TIP_ID == 2)
            font = kFuchsia;
        // Tested after the class type so that red replaces lime or fuchsia for the shown class.
        // Unlike the highlight, this needs a selection but no focus.
        if (g.listHasSelection && cls && shownClass && cls->INDEX == shownClass->INDEX)
            font = kRed;
        // Later assignments win: white, then the pinned colour, then the highlight.
        p.fill = kWhite;
        if (b && b->CAKILDIMI == 1)
            p.fill = lesson && lesson->hasSaatKisitlamasi == 1 ? kPinnedHourConstraint : kPinned;
        if (highlight)
            p.fill = kHighlight;
        p.texts.push_back({cls ? cls->SINIF_ADI : std::string(), 2, 3, font});
        p.texts.push_back({lesson ? lesson->DERS_KISA_ADI : std::string(), 2, 22, font});
    } else if (teacher->cellFree[cell] != 0) {
        p.fill = highlight ? kHighlight : OddWeek(row) ? kTeacherFreeOddWeek : kTeacherFreeEvenWeek;
    } else {
        p.fill = kGreen;
    }
    // A closed hour shows as closed whatever lies under it.
    if (teacher->cellOpen[cell] == 0) {
        // The texts are replaced, not appended to, so a lesson's names do not show behind the X.
        p.fill = highlight ? kHighlight : kRed;
        p.texts = {{"X", 8, 3, kBlack, Font::Small}};
    }
    return p;
}

CellPaint ClassCell(const store::PlanStore& s, int classPos, int col, int row) {
    // Tested before the header case, so the totals column is left unpainted in row 0 too.
    if (col == kTotalsColumn)
        return {.painted = false, .fill = kWhite, .texts = {}};
    if (row == 0 || col == 0)
        return Header(s.BaslangicTarihi, col, row, 7);
    CellPaint p;
    const store::sinif* cls = ClassAt(s, classPos);
    if (!cls || !InsideGrid(col, row))
        return p;
    const int cell = CellIndex(row, col);
    if (cls->cellId[cell] != 0) {
        const store::AtamaBlock* b = BlockAt(s, cls->cellBlock[cell]);
        const store::ders* lesson = b ? LessonAt(s, b->dersPos) : nullptr;
        const store::ogretmen* teacher = b ? TeacherAt(s, b->ogretmenPos) : nullptr;
        p.texts.push_back({lesson ? lesson->DERS_KISA_ADI : std::string(), 2, 3});
        p.texts.push_back({teacher ? teacher->KODU : std::string(), 2, 22});
    } else if (cls->cellFree[cell] != 0) {
        p.fill = kClassFree;
    } else {
        p.fill = OddWeek(row) ? kClassOutsideOddWeek : kClassOutsideEvenWeek;
    }
    return p;
}

// Collects every placed block with the same sodPos, including the given block itself if it is
// placed.
BlockOverlay ComputeBlockOverlay(const store::PlanStore& s, int block) {
    BlockOverlay o;
    const store::AtamaBlock* b = BlockAt(s, block);
    if (!b)
        return o;
    o.block = block;
    const store::ders* lesson = LessonAt(s, b->dersPos);
    // Without a lesson the maximum is 0, so any week with placed hours then shows in red.
    o.max = lesson ? lesson->HAFTALIK_MAX : 0;
    const int n = s.BlockCount();
    for (int i = 1; i <= n; ++i) {
        const store::AtamaBlock& sibling = s.blocks[i];
        if (sibling.sodPos != b->sodPos || sibling.YERLESTIMI != 1)
            continue;
        const int week = store::WeekOfDay(sibling.GUN_ID);
        // The whole duration counts towards the week of the block's day, even if some of its hours
        // fall outside the grid and get no cell below.
        if (week >= 0 && week < kOverlayWeeks)
            o.totals[week] += sibling.SURE;
        const store::ogretmen* teacher = TeacherAt(s, sibling.ogretmenPos);
        // A block at SAAT_ID 3 with SURE 2 covers columns 3 and 4.
        for (int x = sibling.SAAT_ID; x < sibling.SAAT_ID + sibling.SURE; ++x)
            if (InsideGrid(x, sibling.GUN_ID))
                o.cells.push_back({sibling.GUN_ID, x, teacher ? teacher->KODU : std::string()});
    }
    return o;
}

CellPaint OverlayCellPaint(const BlockOverlay::Cell& cell) {
    return {.painted = true, .fill = kOverlayCell, .texts = {{cell.KODU, 2, 3}}};
}

int OverlayWeekRow(int week) {
    return week * store::kDaysPerWeek + 1;
}

// Black means the total equals the maximum exactly; both too few and too many hours are red, so 4
// against 6 reads "4 / 6" in red. A week out of range counts as 0 hours.
CellPaint OverlayWeekPaint(const BlockOverlay& overlay, int week) {
    const int total = week >= 0 && week < kOverlayWeeks ? overlay.totals[week] : 0;
    const Rgb colour = total == overlay.max ? kBlack : kRed;
    return {.painted = true,
            .fill = week % 2 == 0 ? kOverlayEvenWeek : kOverlayOddWeek,
            .texts = {{std::to_string(total) + " / " + std::to_string(overlay.max), kOverlayTextX,
                       kOverlayTextY, colour, Font::Small}}};
}

} // namespace editor
