// Times the editor's load of a planning database (the loaders, then the week copied into the
// store with its stored placements put back) against a raw scan of the same rows, best of a
// few rounds each, and prints one line with the loaders' share apart.
//   bench_week_load [S|M|L|file.db] [seed]
#include "bench_support.h"
#include "db/planning_load.h"
#include "engine/engine.h"
#include "instance_generator.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

// Runs the load and a plain SQLite read of the same database in turn, so that the printed ratio
// sets the load's cost against bare row reading. Run prepares one scratch database, store and
// engine and reuses them in each round, while RawScan opens its own read-only handle on the same
// file. The fastest time of each measurement is kept, which damps noise from a cold cache or a
// busy machine.
constexpr int kRounds = 5;

// Every row of the tables the load reads, every column of it read once.
long long RawScan(const std::string& path) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    long long cells = 0;
    for (const char* table :
         {"TABLO_DERS", "TABLO_DERS_SAATI_KISITLAMA", "TABLO_SINIF", "TABLO_SINIF_GIRIS_CIKIS",
          "TABLO_OGRETMEN", "TABLO_SOD", "TABLO_ATAMA", "TABLO_DERS_VS_DERS_KISITLAMA"}) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT * FROM \"") + table + "\"";
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle));
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c) {
                // The sum counts non-empty texts and values with a non-zero integer part, not the
                // columns visited: a row of 5, NULL, "" and "A" adds 2. Text is measured by its
                // bytes, which avoids a conversion to a number.
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                    cells += sqlite3_column_bytes(statement, c) > 0;
                else
                    cells += sqlite3_column_int64(statement, c) != 0;
            }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return cells;
}

int Run(const std::string& target, std::uint32_t seed) {
    const auto scratch = bench::PlantedScratchDatabase(target, seed);
    const std::string path = scratch->connection.Path();
    db::cTabloOperatorFactory factory(scratch->connection);
    auto store = std::make_unique<store::PlanStore>();
    auto snapshot = std::make_unique<store::HaftaSnapshot>();
    // The week count is set before the first load, and the rounds leave it as it is.
    factory.SetWeekCount(
        *store, bench::CountOf(scratch->connection, "SELECT HaftaSayisi FROM TABLO_DETAILS"));
    ui::EditorEngineState editor;
    ui::RunWindowState window;
    ui::NullEventPump pump;
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scoped(&messages);
    engine::Engine engine(*store, editor, window, pump);

    // Starting far above a real time lets the first round replace all three.
    double load = 1e9, loaders = 1e9, scan = 1e9;
    long long cells = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bench::Stopwatch loading;
        db::Query atamaDataSet;
        db::LoadPlanningData(factory, *store, *snapshot, atamaDataSet);
        // Both readings come from one stopwatch that is not restarted, so load includes the
        // loaders' time; 0.20 s here and 0.30 s below leave 0.10 s for LoadWeek.
        loaders = std::min(loaders, loading.Seconds());
        engine.LoadWeek(*snapshot);
        load = std::min(load, loading.Seconds());
        const bench::Stopwatch scanning;
        cells = RawScan(path);
        scan = std::min(scan, scanning.Seconds());
    }
    int placed = 0;
    // Blocks are numbered from 1, and the flags summed are those left by the last round.
    for (int b = 1; b <= store->BlockCount(); ++b)
        placed += store->blocks[b].YERLESTIMI;
    // The two minima behind the ratio may come from different rounds: a load of 0.30 s over a scan
    // of 0.10 s prints 3.0.
    std::printf("blocks %d placed %d load %.3f s (loaders %.3f s) raw-scan %.3f s (%lld cells) "
                "ratio %.1f peak-rss-mb %ld\n",
                store->BlockCount(), placed, load, loaders, scan, cells, load / scan,
                bench::PeakResidentMb());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunOnTarget(argc, argv, Run);
}
