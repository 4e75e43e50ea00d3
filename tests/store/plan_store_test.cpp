/*
 * Checks what a newly built PlanStore holds and how large its arrays are, then the arithmetic
 * between days, weeks and grid cells, and the conversion of dates to serial numbers. The tests
 * share no state: those that read a store's contents build their own on the heap, since its arrays
 * run to thousands of elements.
 */
#include "store/date.h"
#include "store/numbering.h"
#include "store/plan_store.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace store;

TEST(PlanStore, FreshStoreIsEmptyWithDefaults) {
    auto s = std::make_unique<PlanStore>();
    EXPECT_EQ(s->dersCount, 0);
    EXPECT_EQ(s->sinifCount, 0);
    EXPECT_EQ(s->ogretmenCount, 0);
    EXPECT_EQ(s->sodCount, 0);
    EXPECT_EQ(s->blockCount, 0);
    EXPECT_EQ(s->kisitlamaData.dailyMaxSaat, 15);
    // Hours and columns count from 1 here; row 0 and column 0 exist but stay empty strings, as the
    // two checks after the loop show.
    for (int h = 1; h <= 16; ++h)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(s->saatTable[h][c], "  :  ");
    EXPECT_EQ(s->saatTable[0][1], "");
    EXPECT_EQ(s->saatTable[1][0], "");
    EXPECT_EQ(s->kisitlamaData.gelmeliPairs.pairs[1][0], -1);
    EXPECT_EQ(s->kisitlamaData.gelmeliPairs.count, 0);
}

TEST(PlanStore, LargeArraysStartZeroed) {
    auto s = std::make_unique<PlanStore>();
    // The maximum itself is a valid index, so these reads touch the highest slot that 1-based code
    // may use.
    const AtamaBlock& last = s->blocks[kMaxBlocks];
    EXPECT_EQ(last.INDEX, 0);
    EXPECT_EQ(s->candidates[kMaxBlocks][kMaxCandidates].saat, 0);
    EXPECT_EQ(s->sodRows[kMaxSod].blockCount, 0);
    EXPECT_EQ(s->sinifArray[kMaxSinif].cellFree[CellIndex(44, 16)], 0);
    EXPECT_EQ(s->ogretmenArray[kMaxOgretmen].cellOpen[CellIndex(1, 1)], 0);
}

TEST(PlanStore, CapacitiesHoldTheStatedElements) {
    EXPECT_EQ(SodRowArray::size(), 10000u);
    EXPECT_EQ(BlockArray::size(), 20000u);
    EXPECT_EQ(sizeof(SodRow::blocks) / sizeof(std::int32_t), 200u);
    // Two must-follow steps of 42 days and 16 hours each, beyond the 799 slots a list needs.
    EXPECT_GE(CandidateList().size(), 800u);
}

struct DayCase {
    int day, week, weekday;
};

TEST(Numbering, WeekAndWeekdayOfDay) {
    // Weeks count from 0 but days and weekdays from 1: day 8 gives week (8 - 1) / 7 = 1 and
    // weekday (8 - 1) % 7 + 1 = 1.
    const DayCase cases[] = {{1, 0, 1}, {7, 0, 7}, {8, 1, 1}, {14, 1, 7}, {42, 5, 7}, {36, 5, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(WeekOfDay(c.day), c.week) << "day " << c.day;
        EXPECT_EQ(WeekdayOfDay(c.day), c.weekday) << "day " << c.day;
        EXPECT_EQ(DayOf(c.week, c.weekday), c.day);
    }
}

TEST(Numbering, CellIndex) {
    // Consecutive values of the first argument lie 17 cells apart: 3 * 17 + 16 = 67 and 44 * 17 +
    // 16 = 764, the last cell of the grid.
    EXPECT_EQ(CellIndex(3, 16), 67);
    EXPECT_EQ(CellIndex(44, 16), 764);
    EXPECT_EQ(CellIndex(44, 16), kGridCells - 1);
}

TEST(Date, SerialsMatchTheCalendar) {
    EXPECT_EQ(DateFromYmd(1899, 12, 30), 0);
    EXPECT_EQ(DateFromYmd(1900, 1, 1), 2);
    EXPECT_EQ(DateFromYmd(2026, 12, 21), 46377);
    const Ymd back = YmdFromDate(46377);
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 12);
    EXPECT_EQ(back.day, 21);
}

TEST(Date, IsoTextRoundTripsAndRejectsNonsense) {
    EXPECT_EQ(DateToIso(DateFromYmd(2024, 2, 29)), "2024-02-29");
    EXPECT_EQ(DateFromIso("2024-02-29"), DateFromYmd(2024, 2, 29));
    EXPECT_EQ(DateFromIso("2024-02-29 00:00:00"), DateFromYmd(2024, 2, 29));
    // Empty text is a valid date of serial 0, unlike the malformed texts below, which give no
    // value.
    EXPECT_EQ(DateFromIso(""), Date{0});
    EXPECT_FALSE(DateFromIso("2023-02-29").has_value());
    EXPECT_FALSE(DateFromIso("yarın").has_value());
    EXPECT_FALSE(DateFromIso("2024-13-01").has_value());
}

} // namespace
