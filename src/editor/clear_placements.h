#pragma once

#include "store/plan_store.h"

#include <functional>

// The clearing dialog's operations over the whole timetable. They write the blocks' and
// teachers' fields only; the editor rebuilds its grids from the blocks right afterwards.
namespace editor {

// Pinned blocks become unplaced and unpinned, at day and hour -1.
int UnplacePinnedBlocks(store::PlanStore& s);
// Every block not pinned becomes unplaced at day and hour -1; pinned blocks stay placed.
int UnplaceUnpinnedBlocks(store::PlanStore& s);
// Every block becomes unplaced at day and hour -1; pins stay as they are.
int UnplaceAllBlocks(store::PlanStore& s);
// Every closed hour of every teacher opens.
int ReopenAllClosedHours(store::PlanStore& s);

// The dialog's five choices, in the order of its buttons.
enum class ClearOption {
    Everything = 0,        // placements, pins and closed hours
    AllButClosedHours = 1, // placements and pins
    ClosedHours = 2,       // closed hours only
    PinnedBlocks = 3,      // pinned blocks only
    UnpinnedBlocks = 4,    // blocks not pinned only
};
// The option's operations. With save, the hours are opened, save is called, and only when
// it returns are the blocks lifted; when it throws, the opened hours are closed again as
// they were and no block is touched.
void ApplyClearOption(store::PlanStore& s, ClearOption option,
                      const std::function<void()>& save = {});

} // namespace editor
