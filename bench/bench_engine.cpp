// Loads a planning database through the loaders, runs the engine headless and prints one line.
//   bench_engine <S|M|L|file.db> [seed] [--limit=<seconds>]
// A size generates the instance into a temporary folder first (seed 1 unless given).
#include "db/planning_load.h"
#include "db/schema.h"
#include "engine/engine.h"
#include "instance_generator.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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
    TimeLimitPump(double limit, Clock::time_point start) : limit_(limit), start_(start) {}
    void SetEngine(engine::Engine* engine) { engine_ = engine; }
    bool Stopped() const { return stopped_; }
    void ProcessMessages() override {
        if (stopped_ || limit_ <= 0 || !engine_ || SecondsSince(start_) < limit_)
            return;
        stopped_ = true;
        engine_->FormKeyPress(27);
    }

private:
    double limit_;
    Clock::time_point start_;
    engine::Engine* engine_ = nullptr;
    bool stopped_ = false;
};

// Notes when the construction phase ended: the gap counter is shown from then on.
class BenchWindow : public ui::RunWindowState {
public:
    explicit BenchWindow(Clock::time_point start) : start_(start) {}
    double constructionSeconds = -1;
    void Repaint() override {
        ui::RunWindowState::Repaint();
        if (constructionSeconds < 0 && Label11Visible)
            constructionSeconds = SecondsSince(start_);
    }

private:
    Clock::time_point start_;
};

int LevelOf(const std::string& label) {
    const std::string prefix = "Düzey: ";
    return label.rfind(prefix, 0) == 0 ? std::atoi(label.c_str() + prefix.size()) : 0;
}

// A folder of our own under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sanvek-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

int Run(const Options& o) {
    ScratchDir scratch;
    std::string path = o.target;
    bench::InstanceSize size{};
    if (bench::ParseInstanceSize(o.target, size)) {
        if (scratch.Path().empty()) {
            std::fprintf(stderr, "no temporary folder\n");
            return 1;
        }
        path = scratch.Path() + "/instance.db";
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
    const int weeks = static_cast<int>(
        db::ValueAsInt64(connection.Scalar("SELECT HaftaSayisi FROM TABLO_DETAILS")));
    factory->haftaSayisi = weeks;
    factory->gunSayisi = 7 * weeks;
    store->HaftaSayisi = weeks;
    store->gunSayisi = 7 * weeks;
    store->shuffleSeed = 0.37948538475873;

    const Clock::time_point loadStart = Clock::now();
    db::Query atamaDataSet;
    db::LoadPlanningData(*factory, *store, *snapshot, atamaDataSet);
    db::CopySnapshotToStore(*store, *snapshot);
    const double loadSeconds = SecondsSince(loadStart);

    ui::EditorEngineState editor;
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scoped(&messages);
    const Clock::time_point runStart = Clock::now();
    TimeLimitPump pump(o.limit, runStart);
    BenchWindow window(runStart);
    engine::Engine engine(*store, editor, window, pump);
    pump.SetEngine(&engine);

    // The stored placements go back first, as the editor puts them back.
    engine.Reindex();
    editor.isLoadingWeek = 1;
    for (int b = 1; b <= store->blockCount; ++b)
        if (store->blocks[b].YERLESTIMI)
            engine.PlaceBlock(b, store->blocks[b].GUN_ID, store->blocks[b].SAAT_ID);
    editor.isLoadingWeek = 0;

    engine.ActivateRun();
    const double runSeconds = SecondsSince(runStart);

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
