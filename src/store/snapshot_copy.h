#pragma once

#include "store/plan_store.h"

namespace store {

// The store's working copy rebuilt from the loaded week: teacher and class grids emptied
// (the class windows free), every class's hours counted, the rows and blocks copied, each
// block's positions and splittable flag found and each block listed in its row in
// ascending order. Putting the placed blocks back is the engine's part
// (engine::Engine::LoadWeek does both).
void CopySnapshotToStore(PlanStore& store, const HaftaSnapshot& snapshot);

} // namespace store
