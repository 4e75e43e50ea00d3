#pragma once

#include "store/plan_store.h"

namespace reports {

// The editor's week load: the store's working copy rebuilt from the snapshot, and every
// stored placement put back through the engine's placement routine with the week rule
// switched off. A placement the routine refuses stays out of the grids.
void LoadWeekState(store::PlanStore& store, const store::HaftaSnapshot& snapshot);

} // namespace reports
