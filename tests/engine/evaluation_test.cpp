/*
 * Tests how the engine evaluates a timetable and keeps the best one seen. EvaluateSolution counts
 * the unplaced blocks and their hours, compares both with the best stored in the PlanStore and
 * writes the window's labels. SaveBestSolution and RestoreBestSolution then carry placements to
 * and from that best. The tests place blocks through the engine, evaluate, and read the results
 * from the store and the window, so the fixture must be loaded before the first engine call.
 */
#include "fixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace enginetest {
namespace {

// Twelve one-hour blocks of one class and teacher, each on its own day-slot.
struct Twelve : Fixture {
    Twelve() : Fixture(2) {
        const int d = AddDers("D");
        const int c = AddSinif("A");
        const int t = AddOgretmen("T");
        // A new row for each block means that no two blocks are siblings, so sibling rules cannot
        // refuse a placement. The lengths add up to 4 * (1 + 2 + 3) = 24 hours.
        for (int k = 0; k < 12; ++k)
            AddBlock(AddSod(d, c, t), 1 + (k % 3));
        Load();
    }
};

TEST(Evaluation, BestNeedsFewerBlocksAndNoMoreHours) {
    struct Case {
        int bestCount, bestSaat, placeFirst;
        bool newBest;
    };
    // Blocks 1..12 are 1, 2, 3, 1, 2, 3 ... hours long (24 hours in all).
    const Case cases[] = {
        {12, 25, 0, false}, // 12 unplaced: the count is not smaller
        {12, 20, 1, false}, // 11 unplaced with 23 hours: more hours than 20
        {12, 23, 1, true},  // 11 unplaced with 23 hours
        {12, 10000, 1, true},
    };
    for (const Case& c : cases) {
        Twelve f;
        store::PlanStore& s = f.S();
        s.bestUnplacedCount = c.bestCount;
        s.bestUnplacedSaat = c.bestSaat;
        // Block 1 is one hour long, so placing it leaves 11 blocks and 23 hours.
        if (c.placeFirst) {
            ASSERT_EQ(f.E().PlaceBlock(1, 1, 1), 1);
        }
        const int n = f.E().EvaluateSolution();
        EXPECT_EQ(n, 12 - c.placeFirst);
        EXPECT_EQ(s.bestUnplacedCount, c.newBest ? 11 : 12) << c.bestSaat;
        EXPECT_EQ(s.blocks[1].bestPlaced, c.newBest ? 1 : 0);
        EXPECT_EQ(s.unplacedSaat, c.placeFirst ? 23 : 24);
        // The percentage follows the best, not the current state: 1 of 12 placed gives 8%, but it
        // stays at 0% in the second case, where block 1 is placed without a new best.
        EXPECT_EQ(f.window.Label2, c.newBest ? "8%" : "0%");
        EXPECT_EQ(f.window.Label15, c.placeFirst ? "Saat: 23/24" : "Saat: 24/24");
        EXPECT_EQ(f.window.Label14, "Şu anda kalan eleman sayisi:" + std::to_string(n));
    }
}

TEST(Evaluation, LabelsFollowTheBest) {
    Twelve f;
    store::PlanStore& s = f.S();
    // Larger than the 12 blocks and 24 hours there are, so the first evaluation must become the
    // best.
    s.bestUnplacedCount = 10000;
    s.bestUnplacedSaat = 10000;
    f.E().PlaceBlock(1, 1, 1);
    f.E().PlaceBlock(2, 2, 1);
    f.E().EvaluateSolutionWithSaat();
    EXPECT_EQ(f.window.Label4, "Kalan Eleman Sayisi:10/21");
    EXPECT_EQ(f.window.Label5, "Atanan Eleman Sayisi:2");
    EXPECT_EQ(f.window.ProgressBar1Position, 2);
    EXPECT_EQ(f.window.Label11, "Karnıyarık Adedi:0");
    // Lifting the two-hour block makes the state worse (11 blocks, 23 hours). Label4 keeps the
    // best count of 10, while Label15 shows the current hours.
    f.E().UnplaceBlock(2, 2, 1);
    f.E().EvaluateSolution();
    EXPECT_EQ(f.window.Label4, "Kalan Eleman Sayisi:10");
    EXPECT_EQ(f.window.Label15, "Saat: 23/24");
}

TEST(Evaluation, GapCount) {
    Fixture f;
    const int d = f.AddDers("D");
    const int t = f.AddOgretmen("T");
    const int u = f.AddOgretmen("U");
    // Hours 2, 3 and 7 of day 1 leave 4, 5 and 6 empty between lessons: three gaps. The free hours
    // before 2 and after 7 do not count.
    for (const int hour : {2, 3, 7})
        f.AddBlock(f.AddSod(d, f.AddSinif("C" + std::to_string(hour)), t), 1, 1, hour);
    // One lesson a day, at hours 2, 4 and 6, gives no gap, since hours are compared within a day
    // only.
    for (int day = 1; day <= 3; ++day)
        f.AddBlock(f.AddSod(d, f.AddSinif("D" + std::to_string(day)), u), 1, day, 2 * day);
    f.Load();
    EXPECT_EQ(f.E().CountKarniyarik(), 3);
    EXPECT_EQ(f.S().ogretmenArray[t].karniyarikByHafta[0], 3);
    EXPECT_EQ(f.S().ogretmenArray[u].karniyarikByHafta[0], 0);
    EXPECT_EQ(f.window.caption, "3");
}

TEST(Evaluation, RestoringTheCurrentStatePutsEveryBlockBack) {
    Twelve f;
    store::PlanStore& s = f.S();
    for (int b = 1; b <= 6; ++b)
        ASSERT_EQ(f.E().PlaceBlock(b, b, 2), 1);
    f.E().SaveBestSolution();
    f.E().RestoreBestSolution();
    for (int b = 1; b <= 6; ++b) {
        EXPECT_EQ(s.blocks[b].YERLESTIMI, 1);
        EXPECT_EQ(s.blocks[b].GUN_ID, b);
        EXPECT_EQ(s.blocks[b].SAAT_ID, 2);
    }
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Evaluation, RestoreLeavesPinnedBlocksAndDoesNotDoubleThem) {
    Twelve f;
    store::PlanStore& s = f.S();
    ASSERT_EQ(f.E().PlaceBlock(1, 1, 1), 1);
    f.E().SaveBestSolution();
    ASSERT_EQ(f.E().UnplaceBlock(1, 1, 1), 1);
    // The block now sits elsewhere than in the saved best. Once pinned it must stay on day 5, and
    // its saved cell (1, 1) must stay empty, or the block would be in the grid twice.
    ASSERT_EQ(f.E().PlaceBlock(1, 5, 4), 1);
    s.blocks[1].CAKILDIMI = 1;
    f.E().RestoreBestSolution();
    EXPECT_EQ(s.blocks[1].GUN_ID, 5);
    EXPECT_EQ(s.sinifArray[1].cellBlock[store::CellIndex(1, 1)], 0);
    EXPECT_EQ(f.CheckConsistency(), "");
}

// Lengths and slots as a damaged file may hold them: counted and tested without overflow.
TEST(Evaluation, HostileLengthsAreSummedWithoutOverflow) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int row = f.AddSod(d, c, t);
    // The total is 2 * 2147483647 + 1 = 4294967295, past the signed 32-bit range, so the sum needs
    // a wider type.
    f.AddBlock(row, std::numeric_limits<std::int32_t>::max());
    f.AddBlock(row, std::numeric_limits<std::int32_t>::max());
    f.AddBlock(row, 1);
    f.Load();
    f.S().isRunning = 1;
    EXPECT_EQ(f.E().EvaluateSolution(), 3);
    EXPECT_EQ(f.window.Label15, "Saat: 4294967295/4294967295");
    // The store's 32-bit count of unplaced hours holds the largest there is.
    EXPECT_EQ(f.S().unplacedSaat, std::numeric_limits<std::int32_t>::max());
    ASSERT_EQ(f.E().PlaceBlock(3, 1, 1), 1);
    EXPECT_EQ(f.E().EvaluateSolution(), 2);
    EXPECT_EQ(f.window.Label15, "Saat: 4294967294/4294967295");
}

} // namespace
} // namespace enginetest
