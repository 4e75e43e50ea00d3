/*
 * Clears parts of the timetable by resetting fields in the plan store. ApplyClearOption maps each
 * choice to one or more passes, which either walk the blocks through ForEachBlock or walk the
 * teachers' hour cells. The passes keep no state of their own, and the block and teacher arrays
 * are used from slot 1.
 */
#include "editor/clear_placements.h"

#include <algorithm>

namespace editor {

namespace {

// The pin is left alone here, so a caller that also wants the block unpinned must clear CAKILDIMI
// itself.
void Unplace(store::AtamaBlock& b) {
    b.tried = 0;
    b.YERLESTIMI = 0;
    b.GUN_ID = -1;
    b.SAAT_ID = -1;
}

template <class F> void ForEachBlock(store::PlanStore& s, F&& f) {
    const int n = s.BlockCount();
    for (int b = 1; b <= n; ++b)
        f(s.blocks[b]);
}

} // namespace

int UnplacePinnedBlocks(store::PlanStore& s) {
    ForEachBlock(s, [](store::AtamaBlock& b) {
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
    // With no block left placed, the running count is set to zero outright instead of being
    // lowered block by block.
    s.placedBlockCount = 0;
    ForEachBlock(s, Unplace);
    return 1;
}

int ReopenAllClosedHours(store::PlanStore& s) {
    const int teachers = s.OgretmenCount();
    const int days = s.DayCount();
    for (int t = 1; t <= teachers; ++t) {
        store::ogretmen& teacher = s.ogretmenArray[t];
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= store::kHoursPerDay; ++h) {
                const int cell = store::CellIndex(d, h);
                // Cells that are already open are skipped, so the id of a lesson held in an open
                // cell is kept.
                if (teacher.cellOpen[cell] == 0) {
                    teacher.cellId[cell] = 0;
                    teacher.cellOpen[cell] = 1;
                    teacher.cellFree[cell] = 1;
                }
            }
    }
    return 1;
}

void ApplyClearOption(store::PlanStore& s, ClearOption option) {
    switch (option) {
    case ClearOption::Everything:
        // Both passes are needed: this one drops the pins, which UnplaceAllBlocks leaves as they
        // are, and the next one reaches the unpinned blocks and zeroes the count.
        UnplacePinnedBlocks(s);
        UnplaceAllBlocks(s);
        ReopenAllClosedHours(s);
        break;
    case ClearOption::AllButClosedHours:
        UnplacePinnedBlocks(s);
        UnplaceAllBlocks(s);
        break;
    case ClearOption::ClosedHours:
        ReopenAllClosedHours(s);
        break;
    case ClearOption::PinnedBlocks:
        UnplacePinnedBlocks(s);
        break;
    case ClearOption::UnpinnedBlocks:
        UnplaceUnpinnedBlocks(s);
        break;
    }
}

} // namespace editor
