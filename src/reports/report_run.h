#pragma once

#include "db/factory.h"
#include "store/plan_store.h"

namespace reports {

// Fills the nine report tables from the loaded planning data: the store and the editor's
// snapshot of rows and blocks. Report tables missing from the database are created
// first. Everything runs in one transaction: on a database error nothing of the run
// stays, the tables keep the previous run's rows, and the error goes to the caller.
// The store is left with the working copy the last writer rebuilt and the stored
// lesson-hour texts.
void BuildReportTables(store::PlanStore& store, const store::HaftaSnapshot& snapshot,
                       db::cTabloOperatorFactory& factory);

// The whole report run before the report program starts: the planning data loaded as
// the timetable editor loads it (with its progress window), then the tables filled.
void RunReportTables(store::PlanStore& store, db::cTabloOperatorFactory& factory);

} // namespace reports
