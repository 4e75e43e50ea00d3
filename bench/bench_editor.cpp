// Times the timetable editor's load and its write-back.
//
//   bench_editor [S|M|L|database] [seed] [--window]
//
// A size (L unless given) generates the instance into a temporary folder and stores its
// planted timetable, so that the load puts every block back into the grids. A database file
// is used as it is, on a copy. The write-back is timed twice: with nothing changed (one
// look-up per block) and after the whole timetable was cleared (every block's row edited).
// With --window every pass steps the program's own progress window, as in the program
// (where there is no display, under QT_QPA_PLATFORM=offscreen).
#include "app/db_progress_bar.h"
#include "app/style.h"
#include "bench_support.h"
#include "db/factory.h"
#include "db/progress.h"
#include "editor/clear_placements.h"
#include "editor/editor_model.h"
#include "engine/engine.h"
#include "instance_generator.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

int Run(const std::string& target, std::uint32_t seed) {
    const auto scratch = bench::PlantedScratchDatabase(target, seed);

    db::cTabloOperatorFactory factory(scratch->connection);
    auto store = std::make_unique<store::PlanStore>();
    factory.SetWeekCount(
        *store, bench::CountOf(scratch->connection, "SELECT HaftaSayisi FROM TABLO_DETAILS"));
    ui::EditorEngineState state;
    ui::RunWindowState window;
    ui::NullEventPump pump;
    engine::Engine engine(*store, state, window, pump);
    editor::EditorModel editor(*store, factory, engine, state);
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scoped(&messages);

    const bench::Stopwatch load;
    editor.FormShow(nullptr);
    const double loadSeconds = load.Seconds();
    int placed = 0;
    for (int b = 1; b <= store->BlockCount(); ++b)
        placed += store->blocks[b].YERLESTIMI;

    const bench::Stopwatch unchanged;
    editor.StoreWeekSnapshot();
    editor.WriteBack();
    const double unchangedSeconds = unchanged.Seconds();

    editor::ApplyClearOption(*store, editor::ClearOption::AllButClosedHours);
    editor.AfterClearing(editor::ClearOption::AllButClosedHours);
    const bench::Stopwatch cleared;
    editor.StoreWeekSnapshot();
    editor.WriteBack();
    const double clearedSeconds = cleared.Seconds();
    const int stillPlaced = bench::CountOf(scratch->connection,
                                           "SELECT count(*) FROM TABLO_ATAMA WHERE YERLESTIMI = 1");

    std::printf("teachers %d classes %d blocks %d placed-at-load %d load %.3f s write-back "
                "unchanged %.3f s cleared %.3f s (placed rows left %d) peak-rss-mb %ld%s\n",
                store->ogretmenCount, store->sinifCount, store->BlockCount(), placed, loadSeconds,
                unchangedSeconds, clearedSeconds, stillPlaced, bench::PeakResidentMb(),
                messages.shown.empty() ? "" : " (messages were shown)");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto window = std::find_if(
        argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, "--window") == 0; });
    if (window == argv + argc)
        return bench::RunOnTarget(argc, argv, Run);
    std::rotate(window, window + 1, argv + argc);
    --argc;
    QApplication application(argc, argv);
    app::ApplyStyle(application);
    app::TFormDBProgressBar progress;
    db::SetProgressSink(&progress);
    const int result = bench::RunOnTarget(argc, argv, Run);
    db::SetProgressSink(nullptr);
    return result;
}
