/*
 * Drives the whole fill of the report tables. RunReportTables loads store and snapshot, then
 * BuildReportTables creates the tables, loads the hour texts and runs the writers one after
 * another on the same store.
 */
#include "reports/report_run.h"

#include "db/planning_load.h"
#include "db/query.h"
#include "reports/form23_report_writers.h"
#include "reports/report_tables.h"

#include <memory>

namespace reports {

void BuildReportTables(store::PlanStore& store, const store::HaftaSnapshot& snapshot,
                       db::cTabloOperatorFactory& factory) {
    db::Transaction tx(factory.connection);
    db::CreateTables(factory.connection, ReportTableDefs());

    TForm23 writers(store, snapshot, factory);
    writers.reportStartDate = store.BaslangicTarihi;
    // Needed before BuildCarsafSaat, which takes its texts from saatTable.
    factory.saatOperator->LoadAll(store.saatRecords);
    db::FillSaatTable(store.saatRecords, store.saatTable);

    writers.BuildCarsafGun();
    writers.BuildGunOgretmen();
    // Reloads the teachers, so it has to stay ahead of the writers that rebuild and read the
    // teacher grids.
    writers.BuildOgretmeninVerdigiDers();
    writers.BuildOgretmenHaftalikProgram();
    writers.BuildGunSinif();
    writers.BuildSinifHaftalikProgram();
    writers.BuildCarsafSaat();
    writers.BuildOgretmenCarsaf();
    writers.BuildSinifCarsaf();
    tx.Commit();
}

void RunReportTables(store::PlanStore& store, db::cTabloOperatorFactory& factory) {
    auto snapshot = std::make_unique<store::HaftaSnapshot>();
    // Filled by the load along with the rest; the report run itself does not read it.
    db::Query atamaDataSet;
    db::LoadPlanningData(factory, store, *snapshot, atamaDataSet);
    BuildReportTables(store, *snapshot, factory);
}

} // namespace reports
