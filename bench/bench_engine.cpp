// Loads a planning database through the loaders, runs the engine headless and prints one line.
//   bench_engine <S|M|L|file.db> [seed] [--limit=<seconds>] [--stop=<point>] [--serial]
// A size generates the instance into a temporary folder first (seed 1 unless given).
// --stop ends the run after a fixed amount of work, so that two builds can be timed on the
// same work: load (no run), pumps:<n> (at the n-th message pump of the placement routine),
// construction (when the repair levels begin), level:<n> (when level n has ended). The line
// then gives the time to that point and a digest of the run's state there, which two builds
// doing the same work share. --serial works out every block order on the engine's own
// thread, as a one-core machine does.
#include "bench_support.h"
#include "db/planning_load.h"
#include "engine/engine.h"
#include "instance_generator.h"
#include "run_state.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

struct StopPoint {
    enum class Kind { None, Load, Pumps, Construction, Level } kind = Kind::None;
    long count = 0;
};

struct Options {
    std::string target;
    std::uint32_t seed = 1;
    double limit = 0; // seconds; 0 = none
    StopPoint stop;
    bool serial = false; // no block orders worked out ahead on a second core
};

bool ParseStop(const std::string& text, StopPoint& stop) {
    auto counted = [&](const char* prefix, StopPoint::Kind kind) {
        const std::string p = prefix;
        if (text.rfind(p, 0) != 0)
            return false;
        stop.kind = kind;
        stop.count = std::atol(text.c_str() + p.size());
        return stop.count > 0;
    };
    if (text == "load") {
        stop.kind = StopPoint::Kind::Load;
        return true;
    }
    if (text == "construction") {
        stop.kind = StopPoint::Kind::Construction;
        return true;
    }
    return counted("pumps:", StopPoint::Kind::Pumps) || counted("level:", StopPoint::Kind::Level);
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--limit=", 0) == 0) {
            o.limit = std::atof(arg.c_str() + 8);
        } else if (arg == "--serial") {
            o.serial = true;
        } else if (arg.rfind("--stop=", 0) == 0) {
            if (!ParseStop(arg.substr(7), o.stop))
                return false;
        } else if (o.target.empty()) {
            o.target = arg;
        } else {
            o.seed = static_cast<std::uint32_t>(std::strtoul(arg.c_str(), nullptr, 10));
        }
    }
    return !o.target.empty();
}

// Presses Esc once, as the user would, when the run reaches its stop point or its time
// limit, and keeps the state and the time of the stop point.
class RunStopper {
public:
    RunStopper(const Options& o, const bench::Stopwatch& run, const store::PlanStore& s)
        : o_(o), run_(run), s_(s) {
        if (o.stop.kind == StopPoint::Kind::Level)
            levelLabel_ = "Düzey: " + std::to_string(o.stop.count + 1);
    }
    void SetEngine(engine::Engine* engine) { engine_ = engine; }
    bool Stopped() const { return stopped_; }
    int pumps = 0;
    double constructionSeconds = -1;
    std::optional<bench::RunState> atStop;
    double stopSeconds = 0;

    void Pumped() {
        ++pumps;
        if (o_.stop.kind == StopPoint::Kind::Pumps && pumps == o_.stop.count)
            Stop(true);
        else if (o_.limit > 0 && !stopped_ && run_.Seconds() >= o_.limit)
            Stop(false);
    }
    // Between placements only the time limit counts.
    void Between() {
        if (o_.limit > 0 && !stopped_ && run_.Seconds() >= o_.limit)
            Stop(false);
    }
    void Repainted(const ui::RunWindowState& window) {
        if (constructionSeconds < 0 && window.Label11Visible) {
            constructionSeconds = run_.Seconds();
            if (o_.stop.kind == StopPoint::Kind::Construction)
                Stop(true);
        }
        if (!levelLabel_.empty() && window.Label6 == levelLabel_)
            Stop(true);
    }

private:
    void Stop(bool atStopPoint) {
        if (stopped_ || !engine_)
            return;
        stopped_ = true;
        if (atStopPoint) {
            stopSeconds = run_.Seconds();
            atStop = bench::CaptureRunState(s_, *engine_, pumps);
        }
        engine_->FormKeyPress(27);
    }

    const Options& o_;
    const bench::Stopwatch& run_;
    const store::PlanStore& s_;
    std::string levelLabel_;
    engine::Engine* engine_ = nullptr;
    bool stopped_ = false;
};

class BenchPump : public ui::EventPump {
public:
    explicit BenchPump(RunStopper& stopper) : stopper_(stopper) {}
    void ProcessMessages() override { stopper_.Pumped(); }
    void KeepResponsive() override { stopper_.Between(); }

private:
    RunStopper& stopper_;
};

class BenchWindow : public ui::RunWindowState {
public:
    explicit BenchWindow(RunStopper& stopper) : stopper_(stopper) {}
    void Repaint() override {
        ui::RunWindowState::Repaint();
        stopper_.Repainted(*this);
    }

private:
    RunStopper& stopper_;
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
    RunStopper stopper(o, run, *store);
    BenchPump pump(stopper);
    BenchWindow window(stopper);
    engine::Engine engine(*store, editor, window, pump);
    stopper.SetEngine(&engine);
    engine.SetShuffleAhead(!o.serial);

    // The editor's load: the tables, then the week with its stored placements put back.
    const bench::Stopwatch load;
    db::Query atamaDataSet;
    db::LoadPlanningData(*factory, *store, *snapshot, atamaDataSet);
    engine.LoadWeek(*snapshot);
    const double loadSeconds = load.Seconds();
    if (o.stop.kind == StopPoint::Kind::Load) {
        std::printf("blocks %d load %.3f s rss-mb %.1f peak-rss-mb %.1f\n", store->blockCount,
                    loadSeconds, ResidentKb() / 1024.0,
                    static_cast<double>(bench::PeakResidentMb()));
        return 0;
    }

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
                "rss-mb %.1f peak-rss-mb %.1f%s (load %.2f s, construction %.2f s)\n",
                store->blockCount, unplaced, unplacedHours, store->bestKarniyarikCount,
                LevelOf(window.Label6), runSeconds, ResidentKb() / 1024.0,
                static_cast<double>(bench::PeakResidentMb()), stopper.Stopped() ? " stopped" : "",
                loadSeconds, stopper.constructionSeconds);
    if (o.stop.kind != StopPoint::Kind::None) {
        if (stopper.atStop)
            std::printf("stop point after %.3f s, %d pumps, digest %016" PRIx64 "\n",
                        stopper.stopSeconds, stopper.atStop->pumps, bench::Digest(*stopper.atStop));
        else
            std::printf("the run ended before its stop point\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s <S|M|L|file.db> [seed] [--limit=<seconds>] "
                     "[--stop=load|pumps:<n>|construction|level:<n>] [--serial]\n",
                     argv[0]);
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
