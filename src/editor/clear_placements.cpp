/*
 * Lifts blocks from the timetable and opens teachers' closed hours, directly in the store's
 * fields. ApplyClearOption runs in three stages: it opens hours while recording what they held,
 * calls save, and lifts blocks only once save has returned. The record is what lets a failed save
 * be undone; the lifting comes last, so it needs no undo.
 */
#include "editor/clear_placements.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace editor {

namespace {

// The pin is left alone here; a caller that wants it gone clears it itself.
void Unplace(store::AtamaBlock& b) {
    b.tried = 0;
    b.YERLESTIMI = 0;
    b.GUN_ID = -1;
    b.SAAT_ID = -1;
}

// Blocks are numbered from 1, so index 0 is never handed to f.
template <class F> void ForEachBlock(store::PlanStore& s, F&& f) {
    const int n = s.BlockCount();
    for (int b = 1; b <= n; ++b)
        f(s.blocks[b]);
}

} // namespace

int UnplacePinnedBlocks(store::PlanStore& s) {
    ForEachBlock(s, [](store::AtamaBlock& b) {
        // The pin is both the test and a field to clear, so it is read before it is reset.
        if (b.CAKILDIMI == 1) {
            Unplace(b);
            b.CAKILDIMI = 0;
        }
    });
    return 1;
}

int UnplaceUnpinnedBlocks(store::PlanStore& s) {
    ForEachBlock(s, [](store::AtamaBlock& b) {
        if (b.CAKILDIMI != 1)
            Unplace(b);
    });
    return 1;
}

int UnplaceAllBlocks(store::PlanStore& s) {
    s.placedBlockCount = 0;
    ForEachBlock(s, Unplace);
    return 1;
}

namespace {

// An hour ReopenAllClosedHours opened, with what it held before.
struct ReopenedHour {
    int teacher;
    int cell;
    std::int32_t cellId;
    std::int32_t cellFree;
};

// With a null list the hours open without a record, and the change cannot be turned back.
void ReopenHours(store::PlanStore& s, std::vector<ReopenedHour>* reopened) {
    const int teachers = s.OgretmenCount();
    const int days = s.DayCount();
    for (int t = 1; t <= teachers; ++t) {
        store::ogretmen& teacher = s.ogretmenArray[t];
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= store::kHoursPerDay; ++h) {
                const int cell = store::CellIndex(d, h);
                // Hours already open are passed over, so what their cells hold stays and the
                // record lists closed ones only.
                if (teacher.cellOpen[cell] == 0) {
                    if (reopened)
                        reopened->push_back(
                            {t, cell, teacher.cellId[cell], teacher.cellFree[cell]});
                    teacher.cellId[cell] = 0;
                    teacher.cellOpen[cell] = 1;
                    teacher.cellFree[cell] = 1;
                }
            }
    }
}

} // namespace

int ReopenAllClosedHours(store::PlanStore& s) {
    ReopenHours(s, nullptr);
    return 1;
}

// The blocks and the hours are apart: lifting blocks touches no teacher's grid and opening
// hours no block, so the hours may go first.
void ApplyClearOption(store::PlanStore& s, ClearOption option, const std::function<void()>& save) {
    std::vector<ReopenedHour> reopened;
    if (option == ClearOption::Everything || option == ClearOption::ClosedHours)
        ReopenHours(s, &reopened);
    if (save) {
        try {
            save();
        } catch (...) {
            // Each recorded hour was closed, so 0 goes back into cellOpen without having been
            // recorded. For options that open no hours the list is empty.
            for (const ReopenedHour& r : reopened) {
                store::ogretmen& teacher = s.ogretmenArray[r.teacher];
                teacher.cellId[r.cell] = r.cellId;
                teacher.cellOpen[r.cell] = 0;
                teacher.cellFree[r.cell] = r.cellFree;
            }
            throw;
        }
    }
    switch (option) {
    case ClearOption::Everything:
    case ClearOption::AllButClosedHours:
        // UnplaceAllBlocks keeps pins, so this call is the one that removes them.
        UnplacePinnedBlocks(s);
        UnplaceAllBlocks(s);
        break;
    case ClearOption::PinnedBlocks:
        UnplacePinnedBlocks(s);
        break;
    case ClearOption::UnpinnedBlocks:
        UnplaceUnpinnedBlocks(s);
        break;
    case ClearOption::ClosedHours:
        break;
    }
}

} // namespace editor
