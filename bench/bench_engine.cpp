// Loads a planning database through the loaders, runs the engine headless and prints one line.
//   bench_engine <S|M|L|file.db> [seed] [--limit=<seconds>]
// A size generates the instance into a temporary folder first (seed 1 unless given).
#include "bench_support.h"
#include "db/planning_load.h"
#include "engine/engine.h"
#include "instance_generator.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Options {
    std::string target;
    std::uint32_t seed = 1;
    double limit = 0; // seconds; 0 = none
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--limit=", 0) == 0)
            o.limit = std::atof(arg.c_str() + 8);
        else if (o.target.empty())
            o.target = arg;
        else
            o.seed = static_cast<std::uint32_t>(std::strtoul(arg.c_str(), nullptr, 10));
    }
    return !o.target.empty();
}

// Lets the run go on until the time limit, then presses Esc once, as the user would.
class TimeLimitPump : public ui::EventPump {
public:
    TimeLimitPump(double limit, const bench::Stopwatch& run) : limit_(limit), run_(run) {}
    void SetEngine(engine::Engine* engine) { engine_ = engine; }
    bool Stopped() const { return stopped_; }
    void ProcessMessages() override {
        if (stopped_ || limit_ <= 0 || !engine_ || run_.Seconds() < limit_)
            return;
        stopped_ = true;
        engine_->FormKeyPress(27);
    }

private:
    double limit_;
    const bench::Stopwatch& run_;
    engine::Engine* engine_ = nullptr;
    bool stopped_ = false;
};

// Notes when the construction phase ended: the gap counter is shown from then on.
class BenchWindow : public ui::RunWindowState {
public:
    explicit BenchWindow(const bench::Stopwatch& run) : run_(run) {}
    double constructionSeconds = -1;
    void Repaint() override {
        ui::RunWindowState::Repaint();
        if (constructionSeconds < 0 && Label11Visible)
            constructionSeconds = run_.Seconds();
    }

private:
    const bench::Stopwatch& run_;
};

int LevelOf(const std::string& label) {
    const std::string prefix = "Düzey: ";
    return label.rfind(prefix, 0) == 0 ? std::atoi(label.c_str() + prefix.size()) : 0;
}

int Run(const Options& o) {
    std::unique_ptr<bench::ScratchFolder> scratch;
    std::string path = o.target;
    bench::InstanceSize size{};
    if (bench::ParseInstanceSize(o.target, size)) {
        scratch = std::make_unique<bench::ScratchFolder>();
        path = scratch->File("instance.db");
        bench::GenerateInstance(path, o.seed, size);
    } else if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "%s: no such file\n", path.c_str());
        return 1;
    }

    db::Connection connection;
    db::OpenPlanningDatabase(connection, path, "");
    auto factory = std::make_unique<db::cTabloOperatorFactory>(connection);
    auto store = std::make_unique<store::PlanStore>();
    auto snapshot = std::make_unique<store::HaftaSnapshot>();
    factory->SetWeekCount(*store, static_cast<int>(db::ValueAsInt64(
                                      connection.Scalar("SELECT HaftaSayisi FROM TABLO_DETAILS"))));
    store->shuffleSeed = store::kStartShuffleSeed;

    ui::EditorEngineState editor;
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scoped(&messages);
    bench::Stopwatch run;
    TimeLimitPump pump(o.limit, run);
    BenchWindow window(run);
    engine::Engine engine(*store, editor, window, pump);
    pump.SetEngine(&engine);

    // The editor's load: the tables, then the week with its stored placements put back.
    const bench::Stopwatch load;
    db::Query atamaDataSet;
    db::LoadPlanningData(*factory, *store, *snapshot, atamaDataSet);
    engine.LoadWeek(*snapshot);
    const double loadSeconds = load.Seconds();

    run.Restart();
    engine.ActivateRun();
    const double runSeconds = run.Seconds();

    int unplaced = 0;
    int unplacedHours = 0;
    for (int b = 1; b <= store->blockCount; ++b)
        if (!store->blocks[b].YERLESTIMI) {
            ++unplaced;
            unplacedHours += store->blocks[b].SURE;
        }
    std::printf("blocks %d unplaced %d unplaced-hours %d gaps %d levels %d seconds %.2f "
                "peak-rss-mb %.1f%s (load %.2f s, construction %.2f s)\n",
                store->blockCount, unplaced, unplacedHours, store->bestKarniyarikCount,
                LevelOf(window.Label6), runSeconds, PeakResidentKb() / 1024.0,
                pump.Stopped() ? " stopped" : "", loadSeconds, window.constructionSeconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s <S|M|L|file.db> [seed] [--limit=<seconds>]\n", argv[0]);
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
