#pragma once

#include "db/factory.h"
#include "db/query.h"
#include "store/plan_store.h"

namespace db {

// The timetable editor's load after its reconnect: lessons, classes and teachers into the
// store, rows and blocks into the snapshot, the constraints and the teachers' daily maximum,
// under the progress caption "Tablolar Oluşturuluyor...". Load problems are told once at the
// end. atamaDataSet stays open on the block table for the write-back.
void LoadPlanningData(cTabloOperatorFactory& factory, store::PlanStore& store,
                      store::HaftaSnapshot& snapshot, Query& atamaDataSet);

// The store's working copy rebuilt from the snapshot: teacher and class grids emptied (the
// class windows free), every class's hours counted, the rows and blocks copied, each block's
// positions and splittable flag found and each block listed in its row in ascending order.
// Putting the placed blocks back is the engine's part.
void CopySnapshotToStore(store::PlanStore& store, const store::HaftaSnapshot& snapshot);

// A class's available hours per week (haftaSaat, weeks from 1) and in the whole period.
void CountClassHours(store::PlanStore& store, int sinifPos);

} // namespace db
