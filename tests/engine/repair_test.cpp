#include "fixture.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// Closes every hour of the teacher except (day, hour).
void OpenOnly(Fixture& f, int t, int day, int hour) {
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 16; ++h)
            if (d != day || h != hour)
                f.Close(t, d, h);
}

// a's only slot (1, 1) is held by i, a block of a's teacher in another class.
struct Occupied : Fixture {
    int a, i, c1, c2, t1;
    explicit Occupied(int c2LastHour) {
        const int d = AddDers("D");
        c1 = AddSinif("A", 0, 0);
        c2 = AddSinif("B", 0, 0);
        SetWindow(c1, 1, 1, 1);
        SetWindow(c2, 1, 1, c2LastHour);
        t1 = AddOgretmen("T1");
        a = AddBlock(AddSod(d, c1, t1), 1);
        i = AddBlock(AddSod(d, c2, t1), 1, 1, 1);
        Load();
        S().isRunning = 1;
    }
};

TEST(Repair, NeighbourMoveRelocatesABlockWithAlternatives) {
    Occupied f(3);
    EXPECT_EQ(f.E().TryNeighbourMove(f.a), 1);
    EXPECT_EQ(f.S().blocks[f.a].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[f.i].GUN_ID, 1);
    EXPECT_EQ(f.S().blocks[f.i].SAAT_ID, 2);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Repair, NeighbourMoveLeavesABlockWithItsOwnSlotOnly) {
    Occupied f(1);
    EXPECT_EQ(f.E().TryNeighbourMove(f.a), 0);
    EXPECT_EQ(f.S().blocks[f.a].YERLESTIMI, 0);
    EXPECT_EQ(f.S().blocks[f.i].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[f.i].SAAT_ID, 1);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Repair, NeighbourMoveStopsAfterTheFirstNeighbourOnRequest) {
    Occupied f(1);
    f.S().stopRequested = 1;
    EXPECT_EQ(f.E().TryNeighbourMove(f.a), 0);
    EXPECT_EQ(f.S().blocks[f.i].SAAT_ID, 1);
}

TEST(Repair, TeacherMoveChainsThroughTheNeighboursNeighbour) {
    // i (a's teacher) holds a's only slot and could move to (1, 2) only if j leaves it;
    // j takes the first place that lets i in: the hour i left.
    Fixture f;
    const int d = f.AddDers("D");
    const int c1 = f.AddSinif("A", 0, 0);
    const int c2 = f.AddSinif("B", 0, 0);
    f.SetWindow(c1, 1, 1, 1);
    f.SetWindow(c2, 1, 1, 2);
    f.SetWindow(c2, 2, 1, 1);
    const int t1 = f.AddOgretmen("T1");
    const int t2 = f.AddOgretmen("T2");
    f.Close(t1, 2, 1);
    const int a = f.AddBlock(f.AddSod(d, c1, t1), 1);
    const int i = f.AddBlock(f.AddSod(d, c2, t1), 1, 1, 1);
    const int j = f.AddBlock(f.AddSod(d, c2, t2), 1, 1, 2);
    f.Load();
    f.S().isRunning = 1;
    EXPECT_EQ(f.E().TryNeighbourMove(a), 0);
    f.E().RepairByTeacherMove(a);
    EXPECT_EQ(f.window.Label14, "e3");
    EXPECT_EQ(f.S().blocks[a].SAAT_ID, 1);
    EXPECT_EQ(f.S().blocks[i].SAAT_ID, 2);
    EXPECT_EQ(f.S().blocks[j].GUN_ID, 1);
    EXPECT_EQ(f.S().blocks[j].SAAT_ID, 1);
    for (const int b : {a, i, j})
        EXPECT_EQ(f.S().blocks[b].YERLESTIMI, 1);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Repair, ClassMoveChainsThroughTheNeighboursTeacher) {
    // i (a's class) holds a's only slot; it could move to (1, 2) if its teacher's other
    // block j left it for day 2.
    Fixture f;
    const int d = f.AddDers("D");
    const int c1 = f.AddSinif("A", 0, 0);
    const int c2 = f.AddSinif("B", 0, 0);
    f.SetWindow(c1, 1, 1, 2);
    f.SetWindow(c2, 1, 2, 2);
    f.SetWindow(c2, 2, 1, 1);
    const int t1 = f.AddOgretmen("T1");
    const int t2 = f.AddOgretmen("T2");
    OpenOnly(f, t1, 1, 1);
    const int a = f.AddBlock(f.AddSod(d, c1, t1), 1);
    const int i = f.AddBlock(f.AddSod(d, c1, t2), 1, 1, 1);
    const int j = f.AddBlock(f.AddSod(d, c2, t2), 1, 1, 2);
    f.Load();
    f.S().isRunning = 1;
    EXPECT_EQ(f.E().TryNeighbourMove(a), 0);
    f.E().RepairByClassMove(a);
    EXPECT_EQ(f.window.Label14, "e2");
    EXPECT_EQ(f.S().blocks[a].SAAT_ID, 1);
    EXPECT_EQ(f.S().blocks[i].SAAT_ID, 2);
    EXPECT_EQ(f.S().blocks[j].GUN_ID, 2);
    for (const int b : {a, i, j})
        EXPECT_EQ(f.S().blocks[b].YERLESTIMI, 1);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Repair, TeacherMoveClosingStepGivesTheLastNeighboursPlace) {
    // Nothing can move on: a ends in the place of the last neighbour tried, which is
    // left unplaced for the following strategies.
    Occupied f(1);
    f.E().RepairByTeacherMove(f.a);
    EXPECT_EQ(f.S().blocks[f.a].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[f.i].YERLESTIMI, 0);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Repair, RandomSwapLiftsAClassNeighbourForTheBlock) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A", 0, 0);
    f.SetWindow(c, 1, 1, 1);
    const int a = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("T1")), 1);
    const int b = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("T2")), 1, 1, 1);
    f.Load();
    f.S().isRunning = 1;
    const double seed = f.S().shuffleSeed;
    f.E().RepairByRandomSwap(a);
    EXPECT_EQ(f.window.Label14, "e7");
    EXPECT_NE(f.S().shuffleSeed, seed);
    EXPECT_EQ(f.S().blocks[a].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[b].YERLESTIMI, 0);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Repair, KickLiftsOneClassBlockAndPlacesNothing) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int a = f.AddBlock(f.AddSod(d, c, t), 1);
    const int pinned = f.AddBlock(f.AddSod(d, c, t), 1, 1, 1);
    const int loose = f.AddBlock(f.AddSod(d, c, t), 1, 1, 2);
    f.S().blocks[pinned].CAKILDIMI = 1;
    f.Load();
    f.S().isRunning = 1;
    f.E().KickClassBlock(a);
    EXPECT_EQ(f.window.Label14, "e8");
    EXPECT_EQ(f.S().blocks[a].YERLESTIMI, 0);
    EXPECT_EQ(f.S().blocks[pinned].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[loose].YERLESTIMI, 0);
    // With nothing left to kick the block itself is placed.
    f.S().blocks[pinned].CAKILDIMI = 1;
    f.E().KickClassBlock(a);
    EXPECT_EQ(f.S().blocks[a].YERLESTIMI, 1);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Repair, SequenceAWithTheStopFlagOnlyEvaluates) {
    Occupied f(3);
    f.S().stopRequested = 1;
    f.S().bestUnplacedCount = 10000;
    f.S().bestUnplacedSaat = 10000;
    const int repaints = f.window.repaintCount;
    f.E().RunRepairSequenceA();
    EXPECT_EQ(f.S().blocks[f.a].YERLESTIMI, 0);
    EXPECT_EQ(f.S().blocks[f.i].SAAT_ID, 1);
    EXPECT_EQ(f.S().bestUnplacedCount, 1);
    EXPECT_EQ(f.window.Label14, "Şu anda kalan eleman sayisi:1");
    EXPECT_GT(f.window.repaintCount, repaints);
}

TEST(Repair, SequenceAPlacesTheBlock) {
    Occupied f(3);
    f.S().bestUnplacedCount = 10000;
    f.S().bestUnplacedSaat = 10000;
    f.E().RunRepairSequenceA();
    EXPECT_EQ(f.S().blocks[f.a].YERLESTIMI, 1);
    EXPECT_EQ(f.S().bestUnplacedCount, 0);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(Repair, RipUpRestoresTheBestOnlyWhenMoreThanFiveHoursWorse) {
    // One block that fits nowhere keeps one hour unplaced; a second class is moved
    // away from its best snapshot by hand so that a restore shows.
    for (const int bestSaat : {-5, -4}) {
        Fixture f;
        const int d = f.AddDers("D");
        const int c1 = f.AddSinif("A");
        const int c2 = f.AddSinif("B");
        const int t1 = f.AddOgretmen("T1");
        const int t2 = f.AddOgretmen("T2");
        OpenOnly(f, t1, 9, 9); // no hour of the week
        f.AddBlock(f.AddSod(d, c1, t1), 1);
        const int moved = f.AddBlock(f.AddSod(d, c2, t2), 1, 3, 3);
        f.Load();
        f.S().isRunning = 1;
        f.E().SaveBestSolution();
        ASSERT_EQ(f.E().UnplaceBlock(moved, 3, 3), 1);
        ASSERT_EQ(f.E().PlaceBlock(moved, 5, 5), 1);
        f.S().bestUnplacedCount = 0; // nothing becomes a new best
        f.S().bestUnplacedSaat = bestSaat;
        f.E().RipUpAroundUnplacedInOrder();
        EXPECT_EQ(f.S().unplacedSaat, 1);
        EXPECT_EQ(f.S().blocks[moved].GUN_ID, bestSaat == -5 ? 3 : 5) << bestSaat;
        EXPECT_EQ(f.CheckConsistency(), "");
    }
}

} // namespace
} // namespace enginetest
