#include "engine/shuffle.h"
#include "engine/shuffle_ahead.h"
#include "fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace enginetest {
namespace {

using store::CellIndex;

// A block of its own teacher who is open in exactly `open` cells of the week.
int BlockWithOpenCells(Fixture& f, int ders, int cls, int open) {
    const int t = f.AddOgretmen("T" + std::to_string(f.S().ogretmenCount + 1));
    // The open cells are the first of the week in day order: 12 means day 1 hours 1 to 12, and 30
    // means day 1 whole and day 2 up to hour 14. With 0 the teacher is closed all week and the
    // block has no candidate.
    int left = open;
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 16; ++h)
            if (left > 0)
                --left;
            else
                f.Close(t, d, h);
    return f.AddBlock(f.AddSod(ders, cls, t), 1);
}

TEST(Construction, PickTakesTheLowestCandidatesLessPriority) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int b1 = BlockWithOpenCells(f, d, c, 12);
    const int b2 = BlockWithOpenCells(f, d, c, 30);
    const int b3 = BlockWithOpenCells(f, d, c, 12);
    f.Load();
    // The lowest key is picked first. The key is the number of candidates less the priority: 12 -
    // 0, 30 - 20 and 12 - 5.
    f.S().blocks[b1].priority = 0;
    f.S().blocks[b2].priority = 20;
    f.S().blocks[b3].priority = 5;
    EXPECT_EQ(f.E().PickMostConstrainedClassBlock(c), b3); // keys 12, 10, 7
    EXPECT_EQ(f.S().sinifArray[c].cellDemand[CellIndex(1, 1)], 3);
    EXPECT_EQ(f.S().sinifArray[c].cellDemand[CellIndex(2, 14)], 1); // only b2 reaches it
    // A tried block is passed over, so b3 drops out, and b2 now has 30 - 2 = 28.
    f.S().blocks[b3].tried = 1;
    f.S().blocks[b2].priority = 2;
    EXPECT_EQ(f.E().PickMostConstrainedClassBlock(c), b1); // 12 beats 28; ties go first
    // A tried block still adds its demand.
    EXPECT_EQ(f.S().sinifArray[c].cellDemand[CellIndex(1, 1)], 3);
}

TEST(Construction, EqualScoresGoToTheLaterCandidate) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A", 0, 0);
    // Both hours are open to the only block, so their demand is the same and the tie decides.
    f.SetWindow(c, 1, 3, 4);
    const int b = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("T")), 1);
    f.Load();
    f.E().PlaceClassByDemand(c);
    EXPECT_EQ(f.S().blocks[b].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[b].SAAT_ID, 4);
}

TEST(Construction, DemandPlacementAvoidsWhatOthersNeed) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A", 0, 0);
    f.SetWindow(c, 1, 1, 3);
    const int t = f.AddOgretmen("T");
    const int scarce = f.AddBlock(f.AddSod(d, c, t), 1);
    const int wide = f.AddBlock(f.AddSod(d, c, t), 1);
    const int other = f.AddBlock(f.AddSod(d, c, t), 1);
    // Leaves hours 1 and 2. With priority -5 the key of the other two blocks is 2 + 5 = 7, behind
    // scarce, which takes the later hour, 2; wide then gets hour 1 and other finds no slot.
    f.Close(t, 1, 3);
    f.Load();
    f.S().blocks[wide].priority = -5; // picked last
    f.S().blocks[other].priority = -5;
    f.E().PlaceClassByDemand(c);
    // Two cells for three blocks: the first two picks take them, later-candidate ties.
    EXPECT_EQ(f.S().blocks[scarce].SAAT_ID, 2);
    EXPECT_EQ(f.S().blocks[wide].SAAT_ID, 1);
    EXPECT_EQ(f.S().blocks[other].YERLESTIMI, 0);
    EXPECT_EQ(f.S().blocks[other].tried, 1); // picked once, not again
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Construction, CriticalBlockWithoutCandidateIsPinnedUnplaced) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int none = BlockWithOpenCells(f, d, c, 0);
    const int one = BlockWithOpenCells(f, d, c, 1);
    const int many = BlockWithOpenCells(f, d, c, 40);
    f.Load();
    f.S().bestUnplacedCount = 10000;
    f.S().bestUnplacedSaat = 10000;
    f.E().PinCriticalBlocks();
    const store::AtamaBlock& n = f.S().blocks[none];
    const store::AtamaBlock& o = f.S().blocks[one];
    const store::AtamaBlock& m = f.S().blocks[many];
    EXPECT_EQ(n.critical, 1);
    // Being pinned does not mean being placed: this block has no slot, yet it carries the pin
    // while YERLESTIMI stays 0.
    EXPECT_EQ(n.CAKILDIMI, 1);
    EXPECT_EQ(n.YERLESTIMI, 0);
    EXPECT_EQ(o.critical, 1);
    EXPECT_EQ(o.CAKILDIMI, 1);
    EXPECT_EQ(o.YERLESTIMI, 1); // pinned blocks survive the restore of the best snapshot
    EXPECT_EQ(m.critical, 0);
    EXPECT_EQ(m.CAKILDIMI, 0);
    EXPECT_EQ(m.YERLESTIMI, 0);
}

TEST(Construction, HourConstrainedBlockAlreadyPlacedIsPinnedWhereItIs) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int b = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("T")), 1, 3, 5);
    // The teacher is open all week, so it is the lesson's hour constraint that gets the block
    // pinned, not a lack of slots.
    f.S().dersArray[d].hasSaatKisitlamasi = 1;
    f.Load();
    f.E().PinCriticalBlocks();
    EXPECT_EQ(f.S().blocks[b].CAKILDIMI, 1);
    EXPECT_EQ(f.S().blocks[b].GUN_ID, 3);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Construction, UnplaceTeacherBlocksKeepsPinnedAndHourConstrained) {
    Fixture f;
    const int d = f.AddDers("D");
    const int fixed = f.AddDers("F");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    // The free and the pinned block share lesson D, so the pin has to be read from the block
    // itself, while the constrained one has no pin and stays because of its lesson's flag.
    const int free = f.AddBlock(f.AddSod(d, c, t), 1, 1, 1);
    const int pinned = f.AddBlock(f.AddSod(d, c, t), 1, 2, 1);
    const int constrained = f.AddBlock(f.AddSod(fixed, c, t), 1, 3, 1);
    f.S().blocks[pinned].CAKILDIMI = 1;
    f.S().dersArray[fixed].hasSaatKisitlamasi = 1;
    f.Load();
    f.E().UnplaceTeacherBlocksShuffled(t);
    EXPECT_EQ(f.S().blocks[free].YERLESTIMI, 0);
    EXPECT_EQ(f.S().blocks[pinned].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[constrained].YERLESTIMI, 1);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Shuffle, OneBlockAlwaysGivesOne) {
    std::int32_t order[2] = {0, 0};
    double seed = 0.37948538475873;
    for (int k = 0; k < 5; ++k) {
        seed = engine::ShuffleOrder(seed, 1, order, true);
        EXPECT_EQ(order[1], 1);
    }
}

TEST(Shuffle, ExtendedPrecisionSequence) {
    // Worked out independently with exact rationals rounded to 64-bit significands; a
    // double-only generator leaves this sequence at the fifth value.
    std::vector<std::int32_t> order(1001);
    const double next = engine::ShuffleOrder(0.37948538475873, 1000, order.data(), true);
    const std::vector<std::int32_t> head(order.begin() + 1, order.begin() + 11);
    const std::vector<std::int32_t> expected = {62, 601, 151, 435, 336, 396, 595, 841, 895, 899};
    EXPECT_EQ(head, expected);
    EXPECT_NE(next, 0.37948538475873);
}

TEST(Shuffle, PermutationAndBothMembershipFormsAgree) {
    for (const int n : {2, 7, 100, 1000, 5001}) {
        std::vector<std::int32_t> a(n + 1), b(n + 1);
        // The last argument picks the membership form. It may change neither the order nor the
        // returned state, so the two forms can be mixed along one chain.
        const double sa = engine::ShuffleOrder(0.37948538475873, n, a.data(), true);
        const double sb = engine::ShuffleOrder(0.37948538475873, n, b.data(), false);
        EXPECT_EQ(a, b) << n;
        EXPECT_EQ(sa, sb) << n;
        std::vector<std::int32_t> sorted(a.begin() + 1, a.end());
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::int32_t> ascending(n);
        std::iota(ascending.begin(), ascending.end(), 1);
        EXPECT_EQ(sorted, ascending) << n;
    }
}

// The orders worked out ahead are the serial generator's, in the same sequence, whatever
// the caller does: takes them as they come, leaves the chain with another state, or stops
// the helper in between.
TEST(Shuffle, OrdersWorkedOutAheadAreTheSerialOnes) {
    const int n = 300;
    auto serial = [&](double seed, std::vector<std::int32_t>& order) {
        return engine::ShuffleOrder(seed, n, order.data(), true);
    };
    engine::ShuffleAhead ahead;
    ahead.Start(0.37948538475873, n);
    std::vector<std::int32_t> got(n + 1), want(n + 1);
    double seed = 0.37948538475873;
    for (int k = 0; k < 40; ++k) {
        // Next has to notice that the seed it is given is not the one worked out ahead, and still
        // give the order for 0.5.
        if (k == 15)
            seed = 0.5; // a state off the chain the helper walks
        // Calls 25 to 29 run with the helper stopped; call 30 starts it again from the state
        // reached by then.
        if (k == 25)
            ahead.Stop();
        if (k == 30)
            ahead.Start(seed, n);
        const double next = ahead.Next(seed, n, got.data());
        // The serial call fills want, so this line has to come before the comparison of the
        // orders.
        EXPECT_EQ(next, serial(seed, want)) << k;
        EXPECT_EQ(got, want) << k;
        seed = next;
    }
    // Another block count is worked out on the spot, also while the helper runs.
    std::vector<std::int32_t> small(11), expected(11);
    EXPECT_EQ(ahead.Next(seed, 10, small.data()),
              engine::ShuffleOrder(seed, 10, expected.data(), true));
    EXPECT_EQ(small, expected);
}

// The helper goes no further ahead than the run has taken, or a fixed floor of orders if
// that is more, within a ring of the floor's orders (more where they are small), and rests
// there; before the run takes any it goes as far as the floor; stopped while resting, it
// ends.
TEST(Shuffle, HelperWorksOnlyAsFarAheadAsTheRunHasTaken) {
    using engine::ShuffleAhead;
    struct Case {
        int n;
        std::vector<std::size_t> takenBefore; // when to look at what is ready
    };
    // Small orders: the ring holds many more than the floor, and the taken count is the
    // bound once it passes the floor. Larger ones: the ring holds the floor's orders, more
    // than the small-ring size.
    const Case cases[] = {{40, {0, 1, 700, 2000}}, {1664, {0, 70, 700}}};
    for (const auto& [n, takenBefore] : cases) {
        const std::size_t bytes = sizeof(std::uint16_t) * (n + 1);
        const std::size_t room =
            std::max(ShuffleAhead::kFloorOrders, ShuffleAhead::kSmallRingBytes / bytes);
        ShuffleAhead ahead;
        double seed = store::kStartShuffleSeed;
        ahead.Start(seed, n);
        std::vector<std::int32_t> got(n + 1), want(n + 1);
        std::size_t taken = 0;
        for (const std::size_t upTo : takenBefore) {
            for (; taken < upTo; ++taken) {
                const double next = ahead.Next(seed, n, got.data());
                ASSERT_EQ(next, engine::ShuffleOrder(seed, n, want.data(), true));
                ASSERT_EQ(got, want);
                seed = next;
            }
            const std::size_t ready = ahead.WaitUntilResting();
            EXPECT_GE(ready, 1u) << n << " " << taken;
            EXPECT_LE(ready, std::min(room, std::max(ShuffleAhead::kFloorOrders, taken)))
                << n << " " << taken;
            // Before the run takes any, as during construction, it works up to the floor.
            if (taken == 0) {
                EXPECT_EQ(ready, std::min(room, ShuffleAhead::kFloorOrders)) << n;
            }
        }
        ahead.Stop();
        EXPECT_FALSE(ahead.Running());
    }
}

TEST(Shuffle, CarriesTheSeedFromCallToCall) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    for (int k = 0; k < 20; ++k)
        f.AddBlock(f.AddSod(d, c, t), 1);
    f.Load();
    f.E().ShuffleBlockOrder();
    // Copied out because the second shuffle writes to the same blockOrder.
    std::vector<std::int32_t> first(f.S().blockOrder.data() + 1, f.S().blockOrder.data() + 21);
    const double seed = f.S().shuffleSeed;
    f.E().ShuffleBlockOrder();
    std::vector<std::int32_t> second(f.S().blockOrder.data() + 1, f.S().blockOrder.data() + 21);
    // If the engine did not keep the returned state, the second call would start from the same
    // seed and repeat the first order.
    EXPECT_NE(seed, 0.37948538475873);
    EXPECT_NE(first, second);
}

} // namespace
} // namespace enginetest
