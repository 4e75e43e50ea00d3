/*
 * Converts between the week texts stored in the database, one character per hour, and the grids of
 * cells by day and hour. Weeks count from 1, and their days run on through the grid, so each week
 * starts kDaysPerWeek days after the one before. The open-hour texts know only '0' and '1', while
 * the lesson-hour texts hold digits and are checked for damage before use. Both readers of
 * lesson-hour texts share ReadHaftaTexts and differ only in the value they give a digit.
 */
#include "db/hour_texts.h"

namespace db {

using store::CellIndex;
using store::kDaysPerWeek;
using store::kHoursPerDay;

void DecodeKapaliSaat(const std::string& text, int week, store::CellGrid<std::uint8_t>& cellOpen) {
    for (int d = 1; d <= kDaysPerWeek; ++d)
        for (int h = 1; h <= kHoursPerDay; ++h) {
            // Hours run fastest: day 1 fills the first kHoursPerDay characters, and hour 1 of day
            // 2 follows at position kHoursPerDay.
            const std::size_t pos = static_cast<std::size_t>((d - 1) * kHoursPerDay + h - 1);
            // A text that is too short, or a character other than '1', counts as closed; an empty
            // text closes the whole week.
            const bool open = pos < text.size() && text[pos] == '1';
            cellOpen[CellIndex(kDaysPerWeek * (week - 1) + d, h)] = open ? 1 : 0;
        }
}

std::string EncodeKapaliSaat(const store::CellGrid<std::uint8_t>& cellOpen, int week) {
    std::string text;
    text.reserve(kKapaliSaatLength);
    for (int d = kDaysPerWeek * (week - 1) + 1; d <= kDaysPerWeek * week; ++d)
        for (int h = 1; h <= kHoursPerDay; ++h)
            text += cellOpen[CellIndex(d, h)] == 1 ? '1' : '0';
    return text;
}

namespace {

// The cell of digit m (0..112) of week n (1..6).
int HaftaDigitCell(int week, int m) {
    // Division gives the day and the remainder the hour, both counted from 0 and then shifted by
    // 1. For week 2 and digit 0 this is day 8, hour 1.
    return CellIndex(kDaysPerWeek * (week - 1) + 1 + m / kHoursPerDay, 1 + m % kHoursPerDay);
}

} // namespace

bool IsValidHaftaText(const std::string& text) {
    // Checked first so that the loop stays inside the text. A longer text passes, and its surplus
    // characters are ignored.
    if (text.size() < static_cast<std::size_t>(kHaftaTextLength))
        return false;
    for (int m = 0; m < kHaftaTextLength; ++m)
        if (text[m] < '0' || text[m] > '9')
            return false;
    return true;
}

namespace {

// The one reading of a lesson-hour row, for the loaders and the dialog alike: each digit of
// a valid week text gives its cell value(digit); a week whose text is damaged gives every
// hour of its seven days 1, and the weeks left out are returned.
template <class Cell, class ValueOf>
std::vector<int> ReadHaftaTexts(const std::string (&texts)[store::kMaxWeeks],
                                store::CellGrid<Cell>& cells, ValueOf value) {
    std::vector<int> damaged;
    bool valid[store::kMaxWeeks];
    for (int n = 1; n <= store::kMaxWeeks; ++n) {
        // Each week is judged alone, so one damaged text does not spoil the others. The returned
        // week numbers come out in ascending order.
        valid[n - 1] = IsValidHaftaText(texts[n - 1]);
        if (!valid[n - 1])
            damaged.push_back(n);
    }
    for (int m = 0; m < kHaftaTextLength; ++m)
        for (int n = 1; n <= store::kMaxWeeks; ++n)
            if (valid[n - 1])
                cells[HaftaDigitCell(n, m)] = value(texts[n - 1][m]);
    // Runs after the digits, so that no digit of a valid week can overwrite the 1s of a damaged
    // one.
    for (const int n : damaged)
        for (int m = 0; m < kKapaliSaatLength; ++m)
            cells[HaftaDigitCell(n, m)] = 1;
    return damaged;
}

} // namespace

std::vector<int> ApplyHaftaTexts(const std::string (&texts)[store::kMaxWeeks],
                                 store::CellGrid<std::uint8_t>& allowedHours) {
    return ReadHaftaTexts(texts, allowedHours,
                          [](char digit) -> std::uint8_t { return digit != '0' ? 1 : 0; });
}

std::vector<int> DecodeHaftaDigits(const std::string (&texts)[store::kMaxWeeks],
                                   store::CellGrid<std::int32_t>& cells) {
    return ReadHaftaTexts(texts, cells, [](char digit) -> std::int32_t { return digit - '0'; });
}

// Joins the numbers as Turkish ordinals: 1, 3 and 5 give "1., 3. ve 5.", a single 2 gives "2.",
// and an empty list gives an empty text.
std::string WeekListText(const std::vector<int>& weeks) {
    std::string list;
    for (std::size_t i = 0; i < weeks.size(); ++i)
        list += (i == 0                  ? ""
                 : i + 1 == weeks.size() ? " ve "
                                         : ", ") +
                std::to_string(weeks[i]) + ".";
    return list;
}

std::string EncodeHaftaDigits(const store::CellGrid<std::int32_t>& cells, int week) {
    std::string text;
    text.reserve(kHaftaTextLength);
    for (int m = 0; m < kHaftaTextLength; ++m)
        text += std::to_string(cells[HaftaDigitCell(week, m)]);
    return text;
}

} // namespace db
