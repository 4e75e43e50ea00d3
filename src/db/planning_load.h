#pragma once

#include "db/factory.h"
#include "db/query.h"
#include "store/plan_store.h"

namespace db {

// The timetable editor's load after its reconnect: lessons, classes and teachers into the
// store, rows and blocks into the snapshot, the constraints and the teachers' daily maximum,
// under the progress caption "Tablolar Oluşturuluyor...". Load problems are told once at the
// end. atamaDataSet stays open on the block table for the write-back. The week is then
// loaded into the store's working copy by engine::Engine::LoadWeek.
void LoadPlanningData(cTabloOperatorFactory& factory, store::PlanStore& store,
                      store::HaftaSnapshot& snapshot, Query& atamaDataSet);

} // namespace db
