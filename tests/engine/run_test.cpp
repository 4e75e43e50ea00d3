/*
 * Runs the placement engine from start to end on generated instances and judges the state it
 * leaves behind. RunOnce turns a RunSetup into a fixture, runs the engine and copies placements,
 * counters, generator state, pump counts and window texts into an Outcome. Some tests check a
 * single run for completeness and consistency; the others run one setup twice with a single engine
 * switch changed and demand equal outcomes. Runs are cut short by a number of message pumps rather
 * than by time, so both runs of a pair stop at the same point.
 */
#include "generated_instance.h"
#include "ui/messages.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace enginetest {
namespace {

// RunOnce fills this by position, so the field order must match the braces there. All fields are
// ints, and a swap would compile unnoticed.
struct BlockState {
    int placed, gun, saat, pinned, priority, tried;
    bool operator==(const BlockState&) const = default;
};

struct Outcome {
    std::vector<BlockState> blocks;
    std::vector<std::int32_t> counters;
    double seed = 0;
    int pumps = 0;
    int between = 0; // the engine's calls between placements
    std::string message, label4, label6, label11, caption;
    bool operator==(const Outcome&) const = default;
};

struct RunSetup {
    InstanceOptions instance;
    enum class Rule { None, Equal, Weight1, Weight2 } rule = Rule::None;
    int stopAfterPumps = 0; // 0: never
};

Outcome RunOnce(const RunSetup& setup, engine::ScanMode mode, std::string* consistency = nullptr,
                bool shuffleAhead = true) {
    Fixture f(setup.instance.weeks);
    GenerateInstance(f, setup.instance);
    // The rule is a single value, so at most one of the three boxes is on; with None all three are
    // off.
    f.editor.CheckBox2 = setup.rule == RunSetup::Rule::Equal;
    f.editor.CheckBox3 = setup.rule == RunSetup::Rule::Weight1;
    f.editor.suiCheckBox1 = setup.rule == RunSetup::Rule::Weight2;
    f.Load();
    f.E().SetScanMode(mode);
    f.E().SetShuffleAhead(shuffleAhead);
    f.pump.onPump = [&] {
        // Testing for equality sends Esc (27) at one exact pump and not again at the later ones,
        // which keeps paired runs comparable.
        if (setup.stopAfterPumps > 0 && f.pump.count == setup.stopAfterPumps)
            f.E().FormKeyPress(27);
    };
    // The recorder must be in place before ActivateRun, because the closing message is read from
    // it afterwards.
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();

    Outcome out;
    store::PlanStore& s = f.S();
    // The store numbers blocks from 1 up to and including blockCount, so out.blocks[0] holds block
    // 1.
    for (int b = 1; b <= s.blockCount; ++b) {
        const store::AtamaBlock& block = s.blocks[b];
        out.blocks.push_back({block.YERLESTIMI, block.GUN_ID, block.SAAT_ID, block.CAKILDIMI,
                              block.priority, block.tried});
        const std::vector<std::int32_t> counters = f.Counters(b);
        out.counters.insert(out.counters.end(), counters.begin(), counters.end());
    }
    out.seed = s.shuffleSeed;
    out.pumps = f.pump.count;
    out.between = f.pump.between;
    out.message = messages.Last();
    out.label4 = f.window.Label4;
    out.label6 = f.window.Label6;
    out.label11 = f.window.Label11;
    out.caption = f.window.caption;
    if (consistency)
        *consistency = f.CheckConsistency();
    return out;
}

int Unplaced(const Outcome& o) {
    int n = 0;
    for (const BlockState& b : o.blocks)
        n += b.placed == 0;
    return n;
}

TEST(WholeRun, SmallGeneratedInstanceEndsFullyPlacedAndConsistent) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        RunSetup setup;
        setup.instance.seed = seed;
        setup.stopAfterPumps = 3000000; // a safety net only
        std::string consistency;
        const Outcome o = RunOnce(setup, engine::ScanMode::Indexed, &consistency);
        EXPECT_EQ(Unplaced(o), 0) << seed;
        EXPECT_EQ(o.message, "ATAMA SONUCLANDI") << seed;
        EXPECT_EQ(consistency, "") << seed;
        // Guards the checks above: an instance without blocks would also have none unplaced.
        EXPECT_GT(o.blocks.size(), 30u);
    }
}

TEST(WholeRun, ConstructionPhaseOnALargerInstance) {
    // Over 200 blocks, so the run builds a timetable before repairing; this instance is
    // one the engine completes.
    RunSetup setup;
    setup.instance.classes = 18;
    setup.instance.seed = 4;
    setup.stopAfterPumps = 3000000;
    std::string consistency;
    const Outcome o = RunOnce(setup, engine::ScanMode::Indexed, &consistency);
    ASSERT_GT(o.blocks.size(), 200u);
    EXPECT_EQ(consistency, "");
    EXPECT_EQ(o.message, "ATAMA SONUCLANDI");
    EXPECT_EQ(Unplaced(o), 0);
}

// The indexed lookups and the plain scan over every block must give the same run: the
// same placements, pins, priorities, counters, generator state and message pumps, of the
// placement routine and between placements alike.
TEST(WholeRun, IndexedAndFullScanGiveTheSamePlacements) {
    // The list ends up with seven setups, and a failure names its index: 0 and 2 are the plain
    // runs of seeds 1 and 5, 1 and 3 their shared-name variants, 4 is stored, 5 large and 6
    // largeShared.
    std::vector<RunSetup> setups;
    for (const unsigned seed : {1u, 5u}) {
        RunSetup plain;
        plain.instance.seed = seed;
        setups.push_back(plain);
        RunSetup shared = plain;
        shared.instance.sharedNames = true;
        shared.rule = seed == 1 ? RunSetup::Rule::Weight1 : RunSetup::Rule::Equal;
        shared.instance.weeks = 2;
        shared.stopAfterPumps = 20000;
        setups.push_back(shared);
    }
    RunSetup stored;
    stored.instance.seed = 7;
    stored.instance.classes = 8;
    stored.instance.placedPercent = 70;
    stored.instance.pinnedPercent = 20;
    stored.rule = RunSetup::Rule::Weight1;
    stored.stopAfterPumps = 20000;
    setups.push_back(stored);
    RunSetup large;
    large.instance.classes = 16;
    large.instance.seed = 9;
    large.stopAfterPumps = 30000;
    setups.push_back(large);
    // Copied from large, so it keeps the 16 classes, seed 9 and the stop at 30000 pumps.
    RunSetup largeShared = large;
    largeShared.instance.sharedNames = true;
    largeShared.rule = RunSetup::Rule::Weight2;
    setups.push_back(largeShared);

    for (std::size_t k = 0; k < setups.size(); ++k) {
        const Outcome fast = RunOnce(setups[k], engine::ScanMode::Indexed);
        const Outcome plain = RunOnce(setups[k], engine::ScanMode::FullScan);
        EXPECT_TRUE(fast == plain) << "setup " << k;
        // Two runs that did nothing would compare equal too, so the run must have pumped messages
        // at least once.
        EXPECT_GT(fast.pumps, 0) << "setup " << k;
    }
}

// Block orders worked out ahead on a second core, or each on the spot as one core does:
// the same run.
TEST(WholeRun, OrdersWorkedOutAheadGiveTheSameRunAsOneCore) {
    RunSetup setup;
    setup.instance.seed = 5;
    setup.instance.classes = 10;
    setup.instance.sharedNames = true;
    setup.rule = RunSetup::Rule::Weight1;
    setup.stopAfterPumps = 40000;
    const Outcome ahead = RunOnce(setup, engine::ScanMode::Indexed, nullptr, true);
    const Outcome oneCore = RunOnce(setup, engine::ScanMode::Indexed, nullptr, false);
    EXPECT_TRUE(ahead == oneCore);
    // The seed must have moved from its start value; otherwise no shuffle took place and the
    // comparison would show nothing about the orders.
    EXPECT_NE(ahead.seed, store::kStartShuffleSeed);
}

} // namespace
} // namespace enginetest
