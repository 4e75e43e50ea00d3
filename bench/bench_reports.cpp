// Times a whole report run: the planning data loaded as the editor loads it, then the
// nine report tables filled in one transaction.
//
//   bench_reports [S|M|L|database] [seed]
//
// A size (L unless given) generates the instance into a temporary folder and stores its
// planted timetable, so that every block is placed. A database file is used as it is,
// on a copy. One line: the rows written, the load and the table times.
#include "bench_support.h"
#include "db/factory.h"
#include "instance_generator.h"
#include "reports/report_run.h"
#include "reports/report_tables.h"
#include "ui/messages.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

int Run(const std::string& target, std::uint32_t seed) {
    reports::RegisterReportTables();
    const auto scratch = bench::PlantedScratchDatabase(target, seed);

    db::cTabloOperatorFactory factory(scratch->connection);
    auto store = std::make_unique<store::PlanStore>();
    factory.SetWeekCount(
        *store, bench::CountOf(scratch->connection, "SELECT HaftaSayisi FROM TABLO_DETAILS"));

    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scoped(&messages);
    const bench::Stopwatch total;
    reports::RunReportTables(*store, factory);
    const double seconds = total.Seconds();

    long long rows = 0;
    for (const db::TableDef& table : reports::ReportTableDefs())
        rows += bench::CountOf(scratch->connection, "SELECT count(*) FROM \"" + table.name + "\"");
    // Every stored placement should be back in the sheets.
    const int placedHours = bench::CountOf(
        scratch->connection, "SELECT coalesce(sum(SURE), 0) FROM TABLO_ATAMA WHERE YERLESTIMI = 1");
    const int sheetHours = bench::CountOf(
        scratch->connection, "SELECT count(*) FROM SINIF_CARSAF WHERE OGRETMEN_ADI <> ''");
    std::printf("teachers %d classes %d blocks %d placed-hours %d sheet-hours %d "
                "report-rows %lld seconds %.2f\n",
                store->ogretmenCount, store->sinifCount, store->blockCount, placedHours, sheetHours,
                rows, seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunOnTarget(argc, argv, Run);
}
