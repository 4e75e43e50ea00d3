#pragma once

#include "db/factory.h"
#include "db/loaders.h"
#include "db/query.h"
#include "store/plan_store.h"

#include <vector>

namespace db {

// The timetable editor's load after its reconnect: lessons, classes and teachers into the
// store, rows and blocks into the snapshot, the constraints and the teachers' daily maximum,
// under the progress caption "Tablolar Oluşturuluyor...". Load problems are told once at the
// end. atamaDataSet stays open on the block table for the write-back. The week is then
// loaded into the store's working copy by engine::Engine::LoadWeek. Given outsidePeriod,
// the blocks whose stored day or hour lies outside the period come back there, for the
// caller to tell, instead of among the load problems.
void LoadPlanningData(
    cTabloOperatorFactory& factory, store::PlanStore& store, store::HaftaSnapshot& snapshot,
    Query& atamaDataSet,
    std::vector<cTabloObsoleteOperator::OutsidePeriodBlock>* outsidePeriod = nullptr);

} // namespace db
