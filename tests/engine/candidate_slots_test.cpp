/*
 * Checks the start slots the engine lists for a block, as pairs of day and hour, under class
 * windows, busy teachers and lessons that must follow one another. Each test builds a small
 * timetable in the fixture, loads it, and has Candidates run the search and copy the list out.
 * Placements and pairs are set before Load.
 */
#include "fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace enginetest {
namespace {

// Runs the search again on each call, then reads the block's list, which is 1-based and read up to
// candidateCount.
std::vector<std::pair<int, int>> Candidates(Fixture& f, int b) {
    f.E().FindCandidateSlots(b);
    const store::AtamaBlock& block = f.S().blocks[b];
    std::vector<std::pair<int, int>> out;
    for (int k = 1; k <= block.candidateCount; ++k)
        out.emplace_back(f.S().candidates[b][k].gun, f.S().candidates[b][k].saat);
    return out;
}

TEST(CandidateSlots, FollowTheClassWindowDayByDay) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A", 0, 0);
    f.SetWindow(c, 2, 3, 8);
    f.SetWindow(c, 5, 15, 16);
    const int b = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("T")), 2);
    f.Load();
    // The two-hour block must end inside the window: hours 3 to 8 give starts 3 to 7, and 15 to 16
    // gives 15 alone.
    const std::vector<std::pair<int, int>> expected = {{2, 3}, {2, 4}, {2, 5},
                                                       {2, 6}, {2, 7}, {5, 15}};
    EXPECT_EQ(Candidates(f, b), expected);
    EXPECT_EQ(f.S().blocks[b].candidateGunCount, 2);
}

TEST(CandidateSlots, TeacherBusyElsewhereIsNotFree) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c1 = f.AddSinif("A", 0, 0);
    f.SetWindow(c1, 1, 1, 3);
    const int c2 = f.AddSinif("B");
    const int t = f.AddOgretmen("T");
    const int b = f.AddBlock(f.AddSod(d, c1, t), 1);
    // Same teacher, other class, placed at day 1 hour 2, which takes the middle of the three
    // window hours.
    f.AddBlock(f.AddSod(d, c2, t), 1, 1, 2);
    f.Load();
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 3}};
    EXPECT_EQ(Candidates(f, b), expected);
}

// Lesson A has a two-hour block and B a one-hour block in the same class, each with its own
// teacher. Load is left to the tests, so that they can place a block first.
struct Follow : Fixture {
    int a, b, cls, ba, bb;
    explicit Follow(int weeks = 1) : Fixture(weeks) {
        a = AddDers("A");
        b = AddDers("B");
        cls = AddSinif("S");
        ba = AddBlock(AddSod(a, cls, AddOgretmen("T1")), 2);
        bb = AddBlock(AddSod(b, cls, AddOgretmen("T2")), 1);
        AddPair(S().kisitlamaData.gelmeliPairs, a, b); // A then B
    }
};

TEST(CandidateSlots, MustBeFollowedLeavesRoomForThePartnerAndNeverEndsAtSixteen) {
    Follow f;
    f.Load();
    const auto c = Candidates(f, f.ba);
    ASSERT_FALSE(c.empty());
    // A start at 13 fills 13 and 14 and leaves hour 15 for B. One week gives 7 x 13 = 91 slots.
    for (const auto& [day, hour] : c)
        EXPECT_LE(hour, 13) << day;
    EXPECT_EQ(c.size(), 7u * 13u);
}

TEST(CandidateSlots, MustBeFollowedByAPlacedPartnerSitsRightBeforeIt) {
    Follow f;
    f.S().blocks[f.bb].YERLESTIMI = 1;
    f.S().blocks[f.bb].GUN_ID = 4;
    f.S().blocks[f.bb].SAAT_ID = 9;
    f.Load();
    // B sits at hour 9, so the two hours of A must be 7 and 8.
    const std::vector<std::pair<int, int>> expected = {{4, 7}};
    EXPECT_EQ(Candidates(f, f.ba), expected);
    EXPECT_EQ(f.S().blocks[f.ba].candidateGunCount, 1);
}

TEST(CandidateSlots, ComesLastNeedsThePartnerRightBefore) {
    Follow f;
    f.S().blocks[f.ba].YERLESTIMI = 1;
    f.S().blocks[f.ba].GUN_ID = 2;
    f.S().blocks[f.ba].SAAT_ID = 5;
    f.Load();
    // A fills hours 5 and 6 of day 2, so B can only start at 7.
    const std::vector<std::pair<int, int>> expected = {{2, 7}};
    EXPECT_EQ(Candidates(f, f.bb), expected);
}

TEST(CandidateSlots, PartnerWithoutABlockInTheClassGivesTheWindow) {
    Fixture f;
    const int a = f.AddDers("A");
    const int b = f.AddDers("B");
    const int c1 = f.AddSinif("S", 0, 0);
    f.SetWindow(c1, 1, 1, 2);
    const int c2 = f.AddSinif("R");
    const int ba = f.AddBlock(f.AddSod(a, c1, f.AddOgretmen("T1")), 1);
    f.AddBlock(f.AddSod(b, c2, f.AddOgretmen("T2")), 1); // B only in another class
    f.AddPair(f.S().kisitlamaData.gelmeliPairs, a, b);
    f.Load();
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}};
    EXPECT_EQ(Candidates(f, ba), expected);
}

TEST(CandidateSlots, BothMustFollowStepsKeepEveryEntry) {
    // A sits between C and B; with both partners unplaced, six weeks of full days give
    // 42 x 14 entries for "A then B" and 42 x 15 for "C then A": more than 799.
    Fixture f(6);
    const int a = f.AddDers("A");
    const int b = f.AddDers("B");
    const int c = f.AddDers("C");
    const int cls = f.AddSinif("S");
    const int ba = f.AddBlock(f.AddSod(a, cls, f.AddOgretmen("T1")), 1);
    f.AddBlock(f.AddSod(b, cls, f.AddOgretmen("T2")), 1);
    f.AddBlock(f.AddSod(c, cls, f.AddOgretmen("T3")), 1);
    f.AddPair(f.S().kisitlamaData.gelmeliPairs, a, b);
    f.AddPair(f.S().kisitlamaData.gelmeliPairs, c, a);
    f.Load();
    const auto list = Candidates(f, ba);
    ASSERT_EQ(list.size(), 42u * 14u + 42u * 15u);
    // Each pair rule adds its own run of slots, so one that suits both, such as day 1 hour 2, is
    // listed twice. The first run holds 588 entries, hence index 587 for its last. The days are
    // still counted once, 42 and not 84.
    EXPECT_EQ(list[42 * 14 - 1], std::make_pair(42, 14));
    EXPECT_EQ(list[42 * 14], std::make_pair(1, 2)); // the second step starts again at day 1
    EXPECT_EQ(list.back(), std::make_pair(42, 16));
    EXPECT_EQ(f.S().blocks[ba].candidateGunCount, 42);
}

TEST(CandidateSlots, EveryCandidatePassesThePlacementTest) {
    Follow f(2);
    f.editor.CheckBox3 = true;
    f.Close(1, 3, 5);
    f.Load();
    // This goes in one direction only: no listed slot may be refused. Which slots belong in the
    // list is settled by the tests above.
    for (const int b : {f.ba, f.bb})
        for (const auto& [day, hour] : Candidates(f, b))
            EXPECT_EQ(f.E().CanPlaceBlock(b, day, hour), 1) << day << "/" << hour;
}

} // namespace
} // namespace enginetest
