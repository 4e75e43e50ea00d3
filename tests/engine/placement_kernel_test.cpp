/*
 * Tests the engine's placing and lifting of blocks and the rules that allow or refuse a slot.
 * CanPlaceBlock only answers, while PlaceBlock and UnplaceBlock change the block, the class and
 * teacher grids and the counters kept for other blocks. Many tests therefore take all counters
 * before a change and compare them after it is undone. The week rules, rebuilding the grids, slots
 * beyond the grid and the display during a run are tested too. Each test adds its data, calls
 * Load, and only then uses the engine.
 */
#include "fixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace enginetest {
namespace {

using store::CellIndex;

// Joins the counters of all blocks in block order, so one comparison of two results shows whether
// any counter differs.
std::vector<std::int32_t> AllCounters(Fixture& f) {
    std::vector<std::int32_t> out;
    for (int b = 1; b <= f.S().blockCount; ++b) {
        const std::vector<std::int32_t> counters = f.Counters(b);
        out.insert(out.end(), counters.begin(), counters.end());
    }
    return out;
}

// Two classes sharing a teacher, a sibling row with several blocks and pairs of all types.
struct Busy : Fixture {
    // Blocks 1 and 2 (two hours and one) are siblings in rowA, block 3 belongs to rowB of the same
    // class, and block 4 (three hours) to rowC of the other class. Tests use these numbers
    // directly, so the order of the AddBlock calls must stay.
    int A, B, C, t1, t2, c1, c2, rowA, rowB, rowC;
    Busy() {
        A = AddDers("MAT");
        B = AddDers("FIZ");
        C = AddDers("KIM");
        c1 = AddSinif("9A", 1, 16);
        c2 = AddSinif("9B", 1, 16);
        t1 = AddOgretmen("Ali");
        t2 = AddOgretmen("Ayse");
        rowA = AddSod(A, c1, t1);
        rowB = AddSod(B, c1, t2);
        rowC = AddSod(C, c2, t1);
        AddBlock(rowA, 2);
        AddBlock(rowA, 1);
        AddBlock(rowB, 1);
        AddBlock(rowC, 3);
        // Lessons A and B may not touch, A and C may not share a day, and B must come before A.
        // Placing one block thus changes counters of others through each type of rule.
        AddPair(S().kisitlamaData.gelemezPairs, A, B);
        AddPair(S().kisitlamaData.farkliGunPairs, A, C);
        AddPair(S().kisitlamaData.gelmeliPairs, B, A);
        Load();
    }
};

TEST(PlacementKernel, PlaceMarksBothGridsAndLiftRestoresEveryCounter) {
    Busy f;
    store::PlanStore& s = f.S();
    const auto before = AllCounters(f);
    ASSERT_EQ(f.E().PlaceBlock(1, 3, 7), 1);
    for (int h : {7, 8}) {
        // The grids hold different things: a teacher's cell has the key of the class, a class's
        // cell the key of the lesson, and cellBlock the number of the block.
        EXPECT_EQ(s.ogretmenArray[f.t1].cellId[CellIndex(3, h)], s.sinifArray[f.c1].INDEX);
        EXPECT_EQ(s.sinifArray[f.c1].cellId[CellIndex(3, h)], s.dersArray[f.A].INDEX);
        EXPECT_EQ(s.sinifArray[f.c1].cellBlock[CellIndex(3, h)], 1);
        EXPECT_EQ(s.ogretmenArray[f.t1].cellFree[CellIndex(3, h)], 0);
    }
    // The two-hour block covers 7 and 8, so hour 9 must stay empty.
    EXPECT_EQ(s.sinifArray[f.c1].cellId[CellIndex(3, 9)], 0);
    EXPECT_NE(AllCounters(f), before);
    ASSERT_EQ(f.E().PlaceBlock(3, 5, 2), 1);
    // Block 1 is lifted first although block 3 was placed after it, so the counters must come back
    // whatever the order of the lifts.
    ASSERT_EQ(f.E().UnplaceBlock(1, 3, 7), 1);
    ASSERT_EQ(f.E().UnplaceBlock(3, 5, 2), 1);
    EXPECT_EQ(AllCounters(f), before);
    for (int h : {7, 8}) {
        EXPECT_EQ(s.ogretmenArray[f.t1].cellId[CellIndex(3, h)], 0);
        EXPECT_EQ(s.sinifArray[f.c1].cellFree[CellIndex(3, h)], 1);
    }
    EXPECT_EQ(s.blocks[1].GUN_ID, 3); // the lift keeps the old slot
    EXPECT_EQ(s.blocks[1].YERLESTIMI, 0);
}

TEST(PlacementKernel, DailyMaximumCountsTheTeachersBusyHours) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c1 = f.AddSinif("A");
    const int c2 = f.AddSinif("B");
    const int t = f.AddOgretmen("T");
    f.AddBlock(f.AddSod(d, c1, t), 3, 2, 1);
    f.AddBlock(f.AddSod(d, c1, t), 2, 2, 6);
    const int row = f.AddSod(d, c2, t);
    const int one = f.AddBlock(row, 1);
    const int two = f.AddBlock(row, 2);
    // The teacher already has 3 + 2 = 5 hours on day 2. Two more make 7 and are refused, while one
    // more makes 6 and just fits. The busy hours are in class c1 and the tested blocks in c2, so
    // it is the teacher's day that counts.
    f.S().kisitlamaData.dailyMaxSaat = 6;
    f.Load();
    EXPECT_EQ(f.E().CanPlaceBlock(two, 2, 10), 0);
    EXPECT_EQ(f.E().CanPlaceBlock(one, 2, 10), 1);
    EXPECT_EQ(f.E().CanPlaceBlock(two, 3, 10), 1);
}

TEST(PlacementKernel, ClosedHourRefusesEveryCoveringStartAndCountsTenThousand) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int b = f.AddBlock(f.AddSod(d, c, t), 2);
    const int other = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("U")), 1, 1, 9);
    f.Close(t, 1, 9);
    f.Load();
    EXPECT_EQ(f.E().CanPlaceBlock(b, 2, 8), 1);
    // Closed after Load, yet CanPlaceBlock must see it at once.
    f.Close(t, 2, 9);
    // The two-hour block covers hour 9 when it starts at 8 or 9; starts at 7 and 10 cover 7 to 8
    // and 10 to 11.
    EXPECT_EQ(f.E().CanPlaceBlock(b, 2, 8), 0);
    EXPECT_EQ(f.E().CanPlaceBlock(b, 2, 9), 0);
    EXPECT_EQ(f.E().CanPlaceBlock(b, 2, 10), 1);
    EXPECT_EQ(f.E().CanPlaceBlock(b, 2, 7), 1);
    f.E().RebuildGrids();
    // 10000 for the closure plus 1 for the class's block placed at that hour.
    EXPECT_EQ(f.E().Blocked(b, 1, 9), 10001);
    EXPECT_EQ(f.E().Blocked(b, 2, 9), 10000);
    // Blocked looks at a single hour: 8 itself is free, although a two-hour block cannot start
    // there.
    EXPECT_EQ(f.E().Blocked(b, 2, 8), 0);
    EXPECT_EQ(f.S().blocks[other].YERLESTIMI, 1);
}

TEST(PlacementKernel, LessonHourPermissionIsTestedAtTheFirstHourOnly) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int b = f.AddBlock(f.AddSod(d, c, t), 2);
    store::ders& lesson = f.S().dersArray[d];
    lesson.hasSaatKisitlamasi = 1;
    lesson.allowedHours[CellIndex(1, 4)] = 0;
    f.Load();
    EXPECT_EQ(f.E().CanPlaceBlock(b, 1, 3), 1); // covers the forbidden hour 4
    EXPECT_EQ(f.E().CanPlaceBlock(b, 1, 4), 0);
    ASSERT_EQ(f.E().PlaceBlock(b, 1, 3), 1);
    // A block that could be placed can still be refused when lifted: the call returns 0 and the
    // block stays placed, so callers must look at the result.
    EXPECT_EQ(f.E().UnplaceBlock(b, 1, 3), 0);
    EXPECT_EQ(f.S().blocks[b].YERLESTIMI, 1);
}

TEST(PlacementKernel, UnplaceDuringARunChecksTheSlotAndOutsideLiftsTheOwnSlot) {
    Busy f;
    store::PlanStore& s = f.S();
    const auto before = AllCounters(f);
    ASSERT_EQ(f.E().PlaceBlock(1, 2, 5), 1);
    s.isRunning = 1;
    // During a run the day and hour must both be the block's own, or nothing is lifted.
    EXPECT_EQ(f.E().UnplaceBlock(1, 2, 6), 0);
    EXPECT_EQ(f.E().UnplaceBlock(1, 3, 5), 0);
    EXPECT_EQ(s.blocks[1].YERLESTIMI, 1);
    s.isRunning = 0;
    // Outside a run the given slot is ignored: the block leaves day 2, hour 5, although day 3,
    // hour 9 was named.
    EXPECT_EQ(f.E().UnplaceBlock(1, 3, 9), 1);
    EXPECT_EQ(AllCounters(f), before);
    EXPECT_EQ(s.sinifArray[f.c1].cellBlock[CellIndex(2, 5)], 0);
    // A block that holds nothing gives nothing back.
    EXPECT_EQ(f.E().UnplaceBlock(1, 2, 5), 0);
    EXPECT_EQ(AllCounters(f), before);
}

TEST(PlacementKernel, SplittableSiblingsMayOnlySitRightBesideOnThatDay) {
    Fixture f;
    const int d = f.AddDers("D", 3, true);
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int row = f.AddSod(d, c, t);
    const int b1 = f.AddBlock(row, 1);
    const int b2 = f.AddBlock(row, 1);
    f.AddBlock(row, 1);
    f.Load();
    ASSERT_EQ(f.E().PlaceBlock(b1, 2, 5), 1);
    // Around a one-hour block at 5 only hours 4 and 6 are right beside it, so the other 14 hours
    // of the day are refused.
    for (int h = 1; h <= 16; ++h)
        EXPECT_EQ(f.E().CanPlaceBlock(b2, 2, h), h == 4 || h == 6 ? 1 : 0) << h;
    EXPECT_EQ(f.E().CanPlaceBlock(b2, 3, 1), 1);
}

TEST(PlacementKernel, NonSplittableSiblingsTakeAnotherDay) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int row = f.AddSod(d, c, t);
    const int b1 = f.AddBlock(row, 1);
    const int b2 = f.AddBlock(row, 1);
    f.Load();
    ASSERT_EQ(f.E().PlaceBlock(b1, 2, 5), 1);
    // Unlike a splittable lesson, this one may not have a sibling even right beside it, so the
    // whole day is closed to b2.
    for (int h = 1; h <= 16; ++h)
        EXPECT_EQ(f.E().CanPlaceBlock(b2, 2, h), 0) << h;
}

TEST(PlacementKernel, PairRulesMatchEveryLessonOfTheShortName) {
    Fixture f;
    const int x1 = f.AddDers("ING");
    const int x2 = f.AddDers("ING"); // a second lesson with the same short name
    const int y = f.AddDers("TAR");
    const int z = f.AddDers("COG");
    const int c = f.AddSinif("A");
    // A teacher for each lesson, so no refusal below can come from a busy teacher.
    const int t1 = f.AddOgretmen("T1");
    const int t2 = f.AddOgretmen("T2");
    const int t3 = f.AddOgretmen("T3");
    const int t4 = f.AddOgretmen("T4");
    const int bx1 = f.AddBlock(f.AddSod(x1, c, t1), 1);
    const int bx2 = f.AddBlock(f.AddSod(x2, c, t2), 1);
    const int by = f.AddBlock(f.AddSod(y, c, t3), 1);
    const int bz = f.AddBlock(f.AddSod(z, c, t4), 2);
    f.AddPair(f.S().kisitlamaData.farkliGunPairs, x1, y);
    f.AddPair(f.S().kisitlamaData.gelemezPairs, z, x2);
    f.Load();
    // The result is 2 for a pair that needs different days, 1 for a pair that may not touch, and 0
    // for none. The rule was entered for x1 but holds for x2 through the shared short name, and
    // the order of the arguments does not matter here.
    EXPECT_EQ(f.E().FindDersPairRelation(bx2, by), 2);
    EXPECT_EQ(f.E().FindDersPairRelation(by, bx1), 2);
    EXPECT_EQ(f.E().FindDersPairRelation(bx1, bz), 1);
    EXPECT_EQ(f.E().FindDersPairRelation(by, bz), 0);

    ASSERT_EQ(f.E().PlaceBlock(by, 1, 8), 1);
    EXPECT_EQ(f.E().CanPlaceBlock(bx2, 1, 2), 0); // not on the same day
    EXPECT_EQ(f.E().CanPlaceBlock(bx2, 2, 2), 1);
    ASSERT_EQ(f.E().PlaceBlock(bz, 2, 4), 1);     // hours 4 and 5
    EXPECT_EQ(f.E().CanPlaceBlock(bx1, 2, 3), 0); // right before
    EXPECT_EQ(f.E().CanPlaceBlock(bx1, 2, 6), 0); // right after
    // Hour 6 now lies between the two lessons, so they no longer touch.
    EXPECT_EQ(f.E().CanPlaceBlock(bx1, 2, 7), 1);
}

TEST(PlacementKernel, MustFollowPairBlocksTheWrongSide) {
    Fixture f;
    const int a = f.AddDers("A");
    const int b = f.AddDers("B");
    const int c = f.AddSinif("S");
    const int ba = f.AddBlock(f.AddSod(a, c, f.AddOgretmen("T1")), 1);
    const int bb = f.AddBlock(f.AddSod(b, c, f.AddOgretmen("T2")), 1);
    f.AddPair(f.S().kisitlamaData.gelmeliPairs, a, b); // A then B
    f.Load();
    // At hour 9 the class is busy anyway, so the refusal at hour 12, where class and teacher are
    // free, is the one that shows the pair rule.
    ASSERT_EQ(f.E().PlaceBlock(bb, 1, 9), 1);
    // Placing B raises A at hours 9..16 of the day.
    EXPECT_EQ(f.E().CanPlaceBlock(ba, 1, 9), 0);
    EXPECT_EQ(f.E().CanPlaceBlock(ba, 1, 12), 0);
    EXPECT_EQ(f.E().CanPlaceBlock(ba, 1, 8), 1);
}

// The week sums of the examples: one row with blocks already placed in some weeks.
struct Weeks : Fixture {
    // The member free is the number of the last block, the only unplaced one; the tests ask where
    // it may go.
    int lesson, row, free;
    Weeks(int tds, int min, int max, std::vector<int> placedDays) : Fixture(2) {
        lesson = AddDers("D", tds);
        S().dersArray[lesson].HAFTALIK_MIN = min;
        S().dersArray[lesson].HAFTALIK_MAX = max;
        // Starts without hours so that weekends stay closed and the weekly total is exactly 5 * 4
        // = 20.
        const int c = AddSinif("A", 0, 0);
        // 20 class hours a week: hours 1..4 on the five weekdays of both weeks.
        for (int d = 1; d <= 14; ++d)
            if (store::WeekdayOfDay(d) <= 5)
                SetWindow(c, d, 1, 4);
        row = AddSod(lesson, c, AddOgretmen("T"));
        // Each listed day gets a one-hour block stored as placed at hour 1. Days 1 to 7 count for
        // the first week and 8 to 14 for the second.
        for (int day : placedDays)
            AddBlock(row, 1, day, 1);
        free = AddBlock(row, 1);
        Load();
    }
};

TEST(WeekRules, EqualWeeks) {
    // The first week holds two hours and the second none, so another hour is refused on day 3 and
    // allowed on day 9.
    Weeks f(4, 2, 3, {1, 2});
    EXPECT_EQ(f.E().CheckWeekEqual(f.free, 9), 1);
    EXPECT_EQ(f.E().CheckWeekEqual(f.free, 3), 0);
    // CheckWeekEqual answers whether or not the switch is set, but CanPlaceBlock asks it only when
    // CheckBox2 is on.
    f.editor.CheckBox2 = true;
    EXPECT_EQ(f.E().CanPlaceBlock(f.free, 3, 1), 0);
    EXPECT_EQ(f.E().CanPlaceBlock(f.free, 9, 1), 1);
    // While a week is being loaded the rule is left out, so day 3 is accepted again.
    f.editor.isLoadingWeek = 1;
    EXPECT_EQ(f.E().CanPlaceBlock(f.free, 3, 1), 1);
}

TEST(WeekRules, WeightOneHasNoMinimumAboveQuotaOneAndAllowsQuotaPlusTwo) {
    // TDS 4 over 20 + 20 class hours: quota 2 in each week, at most 4 of the row per week.
    struct Case {
        std::vector<int> placed;
        int day;
        int expected;
    };
    // The quota is 4 * 20 / 40 = 2, so a week may reach 4 hours. With three placed the free block
    // makes 4 and passes; with four it would make 5 and is refused, except on day 9, where the
    // second week is still empty. The last case shows that an empty plan has no minimum to wait
    // for.
    const Case cases[] = {
        {{1, 2, 3}, 4, 1}, {{1, 2, 3, 4}, 5, 0}, {{1, 2, 3, 4}, 9, 1}, {{}, 1, 1}};
    for (const Case& c : cases) {
        Weeks f(4, 0, 10, c.placed);
        EXPECT_EQ(f.E().CheckWeekWeight1(f.free, c.day), c.expected) << c.placed.size();
    }
}

TEST(WeekRules, WeightOneMinimumForcesTheEmptyWeekFirst) {
    // TDS 2 over 20 + 20: quota 1, so each week needs one hour before any takes more.
    Weeks f(2, 0, 10, {1});
    EXPECT_EQ(f.E().CheckWeekWeight1(f.free, 2), 0);
    EXPECT_EQ(f.E().CheckWeekWeight1(f.free, 9), 1);
}

TEST(WeekRules, WeightTwoAllowsQuotaPlusTolerance) {
    Weeks two(4, 0, 10, {1, 2});
    // The quota is again 2, but the tolerance is only 1: a third hour in the week passes and a
    // fourth does not.
    EXPECT_EQ(two.E().CheckWeekWeight2(two.free, 3), 1);
    Weeks three(4, 0, 10, {1, 2, 3});
    EXPECT_EQ(three.E().CheckWeekWeight2(three.free, 4), 0);
    three.editor.suiCheckBox1 = true;
    EXPECT_EQ(three.E().CanPlaceBlock(three.free, 4, 1), 0);
    // Day 8 opens the second week, which has no hours yet.
    EXPECT_EQ(three.E().CanPlaceBlock(three.free, 8, 1), 1);
}

TEST(WeekRules, ClassWithoutHoursRefusesBothWeightRules) {
    Weeks f(4, 0, 10, {});
    // Set after Load, which works out the class hours. The quota is a share of these hours, so
    // with a total of 0 there is none to compute and both rules must answer 0.
    f.S().sinifArray[1].toplamSaat = 0;
    EXPECT_EQ(f.E().CheckWeekWeight1(f.free, 1), 0);
    EXPECT_EQ(f.E().CheckWeekWeight2(f.free, 1), 0);
}

TEST(PlacementKernel, RebuildUnflagsABlockThatCannotGoBackAndKeepsCountersExact) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int row = f.AddSod(d, c, t);
    const int first = f.AddBlock(row, 1, 1, 3);
    const int clash = f.AddBlock(row, 1, 1, 5); // same day as its sibling: refused
    f.Load();
    EXPECT_EQ(f.S().blocks[clash].YERLESTIMI, 1); // the week load keeps the flag
    // The rebuild puts the placed blocks back under the normal rules. The first block takes day 1,
    // so its sibling is refused and loses its flag.
    f.E().RebuildGrids();
    EXPECT_EQ(f.S().blocks[first].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[clash].YERLESTIMI, 0);
    EXPECT_EQ(f.CheckConsistency(), "");
    const auto before = AllCounters(f);
    // The block lost its place in the rebuild and holds no cells. Lifting it again must change no
    // counter, or other blocks would seem freer than they are.
    EXPECT_EQ(f.E().ForceUnplaceBlock(clash, 1, 5), 0);
    EXPECT_EQ(AllCounters(f), before);
    ASSERT_EQ(f.E().ForceUnplaceBlock(first, 1, 3), 1);
    // With the first block gone nothing is left on day 1, so any count other than 0 would be a
    // leftover of the rebuild.
    for (int h = 1; h <= 16; ++h)
        EXPECT_EQ(f.E().Blocked(clash, 1, h), 0);
}

TEST(PlacementKernel, APlacedBlockIsNeverPlacedASecondTime) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int b = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("T")), 1);
    f.Load();
    ASSERT_EQ(f.E().PlaceBlock(b, 1, 3), 1);
    EXPECT_EQ(f.E().PlaceBlock(b, 2, 3), 0);
    // The refused call must leave no trace: the new cell stays empty and the block keeps its first
    // day.
    EXPECT_EQ(f.S().sinifArray[c].cellBlock[CellIndex(2, 3)], 0);
    EXPECT_EQ(f.S().blocks[b].GUN_ID, 1);
}

TEST(PlacementKernel, WeekCountOutsideTheRangeTouchesOnlyExistingDays) {
    for (const int weeks : {0, 9, -1}) {
        Fixture f(1);
        const int d = f.AddDers("D");
        const int c = f.AddSinif("A");
        const int b = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("T")), 1);
        // Set after the class is added; its windows cover all the weeks the store can hold, so
        // only the week count limits the search.
        f.S().SetWeekCount(weeks);
        f.editor.CheckBox2 = true;
        f.Load();
        f.E().RebuildGrids();
        f.E().FindCandidateSlots(b);
        // With 9 weeks the search stops at the 42 days of the grid, and a one-hour block can start
        // at each of the 16 hours, which gives 672 slots. With 0 or -1 weeks there is no day to
        // search.
        EXPECT_EQ(f.S().blocks[b].candidateCount, weeks > 0 ? 42 * 16 : 0) << weeks;
        // Day 43 and hour 17 are the first values past the grid.
        EXPECT_EQ(f.E().PlaceBlock(b, 43, 1), 0);
        EXPECT_EQ(f.E().PlaceBlock(b, 1, 17), 0);
        EXPECT_EQ(f.E().CountKarniyarik(), 0);
    }
}

TEST(PlacementKernel, RunTimeIsShownOnEveryFourthPlacementCall) {
    Busy f;
    store::PlanStore& s = f.S();
    s.isRunning = 1;
    s.placeCallCount = 0;
    // A fixed clock makes the text predictable: from 01:00:00 to 01:05:09 is 00:05:09.
    f.E().SetClock([] { return store::ClockTime{5, 1, 0, 9}; });
    s.runStartTime = store::ClockTime{0, 1, 0, 0};
    for (int k = 0; k < 3; ++k)
        f.E().PlaceBlock(4, 1, 20); // refused calls count too
    EXPECT_TRUE(f.window.Label10.empty());
    // The fourth call writes the time, moves the two position fields to the block's teacher and
    // class, and sets the counter back to 0.
    f.E().PlaceBlock(4, 1, 20);
    EXPECT_EQ(f.window.Label10, "Süre:00:05:09");
    EXPECT_EQ(f.editor.UpDown1Position, f.t1);
    EXPECT_EQ(f.editor.UpDown2Position, f.c2);
    EXPECT_EQ(s.placeCallCount, 0);
}

TEST(ElapsedTime, Table) {
    struct Case {
        store::ClockTime start, now;
        const char* text;
    };
    // ClockTime is minutes, hours, hundredths, seconds.
    const Case cases[] = {
        {{59, 23, 0, 50}, {0, 0, 0, 5}, "00:00:15"},
        {{0, 10, 0, 0}, {5, 11, 99, 9}, "01:05:09"},
        {{30, 12, 0, 0}, {30, 12, 50, 0}, "00:00:00"},
    };
    // The first case runs over midnight, from 23:59:50 to 00:00:05, and must give 15 seconds. The
    // other two show that hundredths are dropped, not rounded up.
    for (const Case& c : cases)
        EXPECT_EQ(engine::ElapsedText(c.start, c.now), c.text);
}

// Days, hours and lengths at the ends of their range, as a damaged file may hold them:
// refused without arithmetic past them.
TEST(PlacementKernel, SlotsAndLengthsAtTheEndsOfTheirRangeAreRefused) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int row = f.AddSod(d, c, t);
    const int b = f.AddBlock(row, 2);
    const int sibling = f.AddBlock(row, kMax, kMin, kMax); // stored placed, far off the grid
    f.Load();
    // The pair {1, kMax - 1} matters most: the hour itself is valid as a number, but adding the
    // block's length of 2 would overflow.
    for (const auto& [day, hour] : std::vector<std::pair<int, int>>{
             {1, kMax}, {1, kMin}, {kMax, 1}, {kMin, 1}, {1, kMax - 1}, {kMax, kMax}})
        EXPECT_EQ(f.E().CanPlaceBlock(b, day, hour), 0) << day << "/" << hour;
    EXPECT_EQ(f.E().PlaceBlock(b, 1, kMax), 0);
    // The stored sibling is no week's hours, under every week rule.
    for (int rule = 0; rule < 3; ++rule) {
        // Exactly one of the three week rules is on in each pass, so each is tested by itself.
        f.editor.CheckBox2 = rule == 0;
        f.editor.CheckBox3 = rule == 1;
        f.editor.suiCheckBox1 = rule == 2;
        EXPECT_EQ(f.E().CanPlaceBlock(b, 1, 1), 1) << rule;
    }
    EXPECT_EQ(f.E().CanPlaceBlock(sibling, 1, 1), 0);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(PlacementKernel, PumpsForEachMatchingCandidate) {
    Busy f;
    f.E().FindCandidateSlots(4);
    const store::Slot first = f.S().candidates[4][1];
    // Hour 20 is off the grid and matches no candidate, so the refused call must not pump.
    f.E().PlaceBlock(4, 1, 20);
    EXPECT_EQ(f.pump.count, 0);
    // Candidates are counted from 1. Placing at a listed slot matches one entry and pumps once.
    f.E().PlaceBlock(4, first.gun, first.saat);
    EXPECT_EQ(f.pump.count, 1);
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

TEST(PlacementKernel, AStoreWithOtherCountsIsIndexedAgainBeforeUse) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int first = f.AddBlock(f.AddSod(d, c, t), 1);
    f.Load();
    // A second block copied in after the load, without a new index.
    const int row = f.AddSod(d, c, f.AddOgretmen("U"));
    const int second = f.AddBlock(row, 1);
    store::AtamaBlock& block = f.S().blocks[second];
    // These positions and the row's block list are what Load would otherwise fill in. Only the
    // engine's own index is left behind the store, with one row, one teacher and one block too
    // few.
    block.sodPos = row;
    block.sinifPos = c;
    block.ogretmenPos = 2;
    block.dersPos = d;
    f.S().sodRows[row].blocks[++f.S().sodRows[row].blockCount] = second;
    ASSERT_EQ(f.E().PlaceBlock(first, 1, 4), 1);
    // The two blocks have different teachers, so the refusal can come only from the shared class.
    EXPECT_EQ(f.E().CanPlaceBlock(second, 1, 4), 0); // the class is busy there
    ASSERT_EQ(f.E().PlaceBlock(second, 1, 5), 1);
    // The same in the other direction: the block known since the load must see the cell taken by
    // the one added later.
    EXPECT_EQ(f.E().CanPlaceBlock(first, 1, 5), 0);
}

} // namespace
} // namespace enginetest
