#include "db/hour_texts.h"

#include <gtest/gtest.h>

namespace {

using Cells = store::CellGrid<std::int32_t>;

int Cell(const Cells& cells, int day, int hour) {
    return cells[store::CellIndex(day, hour)];
}

struct Texts {
    std::string weeks[6];
    Texts() {
        for (auto& w : weeks)
            w = std::string(113, '0');
    }
};

TEST(HaftaDigits, EachDigitLandsOnItsDayAndHourWithItsValue) {
    Texts t;
    t.weeks[0][0] = '1';   // day 1, hour 1
    t.weeks[0][17] = '5';  // day 2, hour 2
    t.weeks[2][111] = '1'; // day 21, hour 16
    t.weeks[5][16] = '1';  // day 37, hour 1
    Cells cells{};
    EXPECT_TRUE(db::DecodeHaftaDigits(t.weeks, cells).empty());
    EXPECT_EQ(Cell(cells, 1, 1), 1);
    EXPECT_EQ(Cell(cells, 2, 2), 5);
    EXPECT_EQ(Cell(cells, 21, 16), 1);
    EXPECT_EQ(Cell(cells, 37, 1), 1);
    EXPECT_EQ(Cell(cells, 1, 2), 0);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(db::EncodeHaftaDigits(cells, n), t.weeks[n - 1]) << n;
}

// The last digit of week n falls on the first cell of week n+1 and is read after it.
TEST(HaftaDigits, TheLastDigitOfAWeekDecidesTheFirstCellOfTheNext) {
    Texts t;
    t.weeks[1][0] = '1';
    t.weeks[0][112] = '0';
    Cells cells{};
    db::DecodeHaftaDigits(t.weeks, cells);
    EXPECT_EQ(Cell(cells, 8, 1), 0);
    t.weeks[1][0] = '0';
    t.weeks[0][112] = '1';
    db::DecodeHaftaDigits(t.weeks, cells);
    EXPECT_EQ(Cell(cells, 8, 1), 1);
    // Written back, both texts carry the shared cell.
    EXPECT_EQ(db::EncodeHaftaDigits(cells, 1)[112], '1');
    EXPECT_EQ(db::EncodeHaftaDigits(cells, 2)[0], '1');
    // The sixth week's last digit is day 43, hour 1.
    cells[store::CellIndex(43, 1)] = 1;
    EXPECT_EQ(db::EncodeHaftaDigits(cells, 6)[112], '1');
}

TEST(HaftaDigits, ADamagedWeekIsReportedAndShownAllAllowed) {
    struct Case {
        int week;
        std::string text;
    };
    const Case cases[] = {
        {1, std::string(112, '0')},
        {3, std::string(56, '0') + "x" + std::string(56, '0')},
        {6, ""},
        {2, std::string(112, '0') + " "},
    };
    for (const Case& c : cases) {
        Texts t;
        t.weeks[c.week - 1] = c.text;
        Cells cells{};
        EXPECT_EQ(db::DecodeHaftaDigits(t.weeks, cells), std::vector<int>{c.week}) << c.week;
        const int first = 7 * (c.week - 1) + 1;
        for (int day = first; day < first + 7; ++day)
            for (int hour = 1; hour <= 16; ++hour)
                ASSERT_EQ(Cell(cells, day, hour), 1) << c.week << " " << day << " " << hour;
        // The healthy weeks keep their digits, the next week's first cell included.
        for (int day = 1; day <= 42; ++day) {
            if (day >= first && day < first + 7)
                continue;
            for (int hour = 1; hour <= 16; ++hour)
                ASSERT_EQ(Cell(cells, day, hour), 0) << c.week << " " << day << " " << hour;
        }
    }
    // A longer text is read by its first 113 digits.
    Texts t;
    t.weeks[0] = std::string(113, '1') + "zz";
    Cells cells{};
    EXPECT_TRUE(db::DecodeHaftaDigits(t.weeks, cells).empty());
}

} // namespace
