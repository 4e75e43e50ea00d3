// Engine runs on generated instances, compared at fixed points with the same runs recorded
// from an earlier build of the engine (tests/bench/recorded_runs/). The engine may get
// faster or smaller; it must not place differently: the placements, pins, priorities, marks,
// best snapshot, blocked counters, generator state and placement pumps at every point must
// be those recorded.
//
// To record anew (only when the engine is meant to place differently), run the test with
// SANVEK_RECORD_RUNS set to a folder; the files are written there.
#include "db/planning_load.h"
#include "db/schema.h"
#include "engine/engine.h"
#include "instance_generator.h"
#include "run_state.h"
#include "support/temp_db.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <cinttypes>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>

namespace {

enum class Rule { None, Equal, Weight1, Weight2 };

struct RecordedCase {
    const char* name;
    std::uint32_t seed;
    bench::InstanceSize size;
    Rule rule;
    // Every block whose number ends in a digit below this is stored at its planted slot,
    // and pinned when the digit is 0.
    int storedTenths;
    // 0: the run goes to its end; otherwise Esc at that placement pump, which is the last
    // point compared (what a stopped run does afterwards is not).
    int stopAtPump;
};

const RecordedCase kCases[] = {
    {"S1-weight1", 1, bench::InstanceSize::S, Rule::Weight1, 0, 0},
    {"S2-equal-stored", 2, bench::InstanceSize::S, Rule::Equal, 4, 0},
    {"S3-weight2", 3, bench::InstanceSize::S, Rule::Weight2, 0, 0},
    {"S4-no-rule-stored", 4, bench::InstanceSize::S, Rule::None, 6, 0},
    {"M1-weight1", 1, bench::InstanceSize::M, Rule::Weight1, 0, 120000},
    {"M2-equal-stored", 2, bench::InstanceSize::M, Rule::Equal, 3, 60000},
};

void PrintTo(const RecordedCase& c, std::ostream* out) {
    *out << c.name;
}

// One point of a run, by category, so that a difference says what differs.
struct Checkpoint {
    std::map<std::string, std::string> values;
    bool operator==(const Checkpoint&) const = default;
};

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

template <class Field> std::string DigestOf(const bench::RunState& state, Field field) {
    std::uint64_t hash = bench::kHashStart;
    for (const bench::BlockState& b : state.blocks) {
        const auto values = field(b);
        for (const int v : values)
            hash = bench::HashBytes(hash, &v, sizeof v);
    }
    return Hex(hash);
}

Checkpoint ToCheckpoint(const bench::RunState& state) {
    Checkpoint c;
    int placed = 0;
    for (const bench::BlockState& b : state.blocks)
        placed += b.placed;
    c.values["blocks"] = std::to_string(state.blocks.size());
    c.values["placed"] = std::to_string(placed);
    c.values["pumps"] = std::to_string(state.pumps);
    c.values["seed"] = Hex(state.seedBits);
    c.values["counters"] = Hex(state.countersHash);
    using B = bench::BlockState;
    c.values["placements"] = DigestOf(state, [](const B& b) {
        return std::array{b.placed, b.gun, b.saat};
    });
    c.values["pins"] = DigestOf(state, [](const B& b) { return std::array{b.pinned}; });
    c.values["priorities"] = DigestOf(state, [](const B& b) { return std::array{b.priority}; });
    c.values["marks"] = DigestOf(state, [](const B& b) { return std::array{b.tried}; });
    c.values["best"] = DigestOf(state, [](const B& b) {
        return std::array{b.bestPlaced, b.bestGun, b.bestSaat};
    });
    return c;
}

using Recording = std::map<std::string, Checkpoint>; // by point name

std::string ToText(const Recording& recording) {
    std::ostringstream out;
    for (const auto& [point, checkpoint] : recording) {
        out << "point " << point << "\n";
        for (const auto& [key, value] : checkpoint.values)
            out << key << " " << value << "\n";
    }
    return out.str();
}

Recording FromText(std::istream& in) {
    Recording recording;
    Checkpoint* current = nullptr;
    std::string key, value;
    while (in >> key >> value) {
        if (key == "point")
            current = &recording[value];
        else if (current)
            current->values[key] = value;
    }
    return recording;
}

// Stores every block whose number ends in a digit below tenths at its planted slot.
void StorePlacements(db::Connection& c, const bench::InstanceSummary& summary, int tenths) {
    db::Transaction transaction(c);
    for (std::size_t i = 0; i < summary.planted.size(); ++i) {
        const int digit = static_cast<int>((i + 1) % 10);
        if (digit >= tenths)
            continue;
        const bench::PlantedBlock& p = summary.planted[i];
        c.Exec(
            "UPDATE TABLO_ATAMA SET YERLESTIMI = 1, GUN_ID = ?, SAAT_ID = ?, CAKILDIMI = ? "
            "WHERE \"INDEX\" = ?",
            {db::Int(p.gun), db::Int(p.saat), db::Int(digit == 0 ? 1 : 0), db::Int(p.atamaIndex)});
    }
    transaction.Commit();
}

// Counts the placement routine's pumps; the calls between placements come at times that
// depend on the engine's own steps and are not part of what is compared.
class CountingPump : public ui::EventPump {
public:
    int count = 0;
    std::function<void()> onPump;
    void ProcessMessages() override {
        ++count;
        if (onPump)
            onPump();
    }
    void KeepResponsive() override {}
};

class WatchedWindow : public ui::RunWindowState {
public:
    std::function<void()> onRepaint;
    void Repaint() override {
        ui::RunWindowState::Repaint();
        if (onRepaint)
            onRepaint();
    }
};

Recording RunCase(const RecordedCase& rc) {
    testing_support::TempDir dir;
    const std::string path = dir.File("instance.db");
    const bench::InstanceSummary summary = bench::GenerateInstance(path, rc.seed, rc.size);
    db::Connection connection;
    db::OpenPlanningDatabase(connection, path, "");
    if (rc.storedTenths > 0)
        StorePlacements(connection, summary, rc.storedTenths);
    db::cTabloOperatorFactory factory(connection);
    auto store = std::make_unique<store::PlanStore>();
    auto snapshot = std::make_unique<store::HaftaSnapshot>();
    factory.SetWeekCount(*store, static_cast<int>(db::ValueAsInt64(
                                     connection.Scalar("SELECT HaftaSayisi FROM TABLO_DETAILS"))));
    store->shuffleSeed = store::kStartShuffleSeed;

    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scoped(&messages);
    ui::EditorEngineState editor;
    editor.CheckBox2 = rc.rule == Rule::Equal;
    editor.CheckBox3 = rc.rule == Rule::Weight1;
    editor.suiCheckBox1 = rc.rule == Rule::Weight2;
    CountingPump pump;
    WatchedWindow window;
    engine::Engine engine(*store, editor, window, pump);
    db::Query atamaDataSet;
    db::LoadPlanningData(factory, *store, *snapshot, atamaDataSet);
    engine.LoadWeek(*snapshot);

    Recording recording;
    auto keep = [&](const std::string& point) {
        recording.emplace(point, ToCheckpoint(bench::CaptureRunState(*store, engine, pump.count)));
    };
    keep("loaded");
    window.onRepaint = [&] {
        if (window.Label11Visible && !recording.count("construction"))
            keep("construction");
        if (window.Label6 == "Düzey: 2" && !recording.count("level-1"))
            keep("level-1");
    };
    pump.onPump = [&] {
        if (rc.stopAtPump > 0 && pump.count == rc.stopAtPump) {
            keep("pump-" + std::to_string(pump.count));
            engine.FormKeyPress(27);
        }
    };
    engine.ActivateRun();
    window.onRepaint = nullptr;
    pump.onPump = nullptr;
    if (rc.stopAtPump == 0) {
        EXPECT_EQ(messages.Last(), "ATAMA SONUCLANDI") << rc.name;
        keep("end");
    }
    return recording;
}

class RecordedRuns : public testing::TestWithParam<RecordedCase> {};

TEST_P(RecordedRuns, SamePlacementsAsRecorded) {
    const RecordedCase& rc = GetParam();
    const Recording now = RunCase(rc);
    const std::string file = std::string(rc.name) + ".txt";
    if (const char* folder = std::getenv("SANVEK_RECORD_RUNS")) {
        std::ofstream(std::string(folder) + "/" + file) << ToText(now);
        GTEST_SKIP() << "recorded " << file;
    }
    std::ifstream in(std::string(SANVEK_RECORDED_RUNS_DIR) + "/" + file);
    ASSERT_TRUE(in) << file;
    const Recording recorded = FromText(in);
    ASSERT_FALSE(recorded.empty()) << file;
    for (const auto& [point, checkpoint] : recorded) {
        const auto found = now.find(point);
        ASSERT_NE(found, now.end()) << rc.name << ": the run never reached " << point;
        for (const auto& [key, value] : checkpoint.values)
            EXPECT_EQ(found->second.values.at(key), value)
                << rc.name << " at " << point << ": " << key;
    }
    EXPECT_EQ(now.size(), recorded.size()) << rc.name;
}

INSTANTIATE_TEST_SUITE_P(GeneratedInstances, RecordedRuns, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RecordedCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
