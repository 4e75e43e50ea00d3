#pragma once

#include "store/numbering.h"

#include <cstdint>
#include <string>
#include <vector>

namespace db {

// Characters of one week's closed-hour text: seven days of sixteen hours.
inline constexpr int kKapaliSaatLength = store::kDaysPerWeek * store::kHoursPerDay; // 112
// Digits of one week's lesson-hour text: the week's cells plus the first hour of the next day.
inline constexpr int kHaftaTextLength = kKapaliSaatLength + 1; // 113

// Week n (1..6) of a teacher's closed hours into cellOpen of days 7(n-1)+1 .. 7n.
// "1" is open; any other character and every position past the end is closed.
void DecodeKapaliSaat(const std::string& text, int week, store::CellGrid<std::uint8_t>& cellOpen);
// The 112 characters of week n: "1" where the cell is open, "0" elsewhere.
std::string EncodeKapaliSaat(const store::CellGrid<std::uint8_t>& cellOpen, int week);

// True when a week text holds at least 113 characters and the first 113 are digits.
bool IsValidHaftaText(const std::string& text);
// The six week texts over allowedHours: digit m of week n is day 7(n-1)+1+m/16, hour 1+m%16;
// "0" forbids, any other digit allows. The digits run m outside and the weeks inside, so the
// last digit of week n decides the first cell of week n+1. A week whose text is not valid
// allows every hour of its seven days and the other weeks apply; the weeks left out (1..6)
// are returned.
std::vector<int> ApplyHaftaTexts(const std::string (&texts)[store::kMaxWeeks],
                                 store::CellGrid<std::uint8_t>& allowedHours);
// The same reading into cells with each digit's value, for the dialog that shows them: a
// week left out gets 1 in every hour of its seven days, so that it can be seen and set
// again.
std::vector<int> DecodeHaftaDigits(const std::string (&texts)[store::kMaxWeeks],
                                   store::CellGrid<std::int32_t>& cells);
// Week numbers as the messages list them: "2.", "1. ve 3.", "1., 3. ve 6.".
std::string WeekListText(const std::vector<int>& weeks);
// The 113 digits of week n (1..6): the decimal text of each cell in digit order.
std::string EncodeHaftaDigits(const store::CellGrid<std::int32_t>& cells, int week);

} // namespace db
