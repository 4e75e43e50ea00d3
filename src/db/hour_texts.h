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

// True when each of the six week texts holds exactly 113 decimal digits.
bool IsValidHaftaTexts(const std::string (&texts)[store::kMaxWeeks]);
// The six week texts over allowedHours: digit m of week n is day 7(n-1)+1+m/16, hour 1+m%16;
// "0" forbids, any other digit allows. The digits run m outside and the weeks inside, so the
// last digit of week n decides the first cell of week n+1. The texts must be valid.
void ApplyHaftaTexts(const std::string (&texts)[store::kMaxWeeks],
                     store::CellGrid<std::uint8_t>& allowedHours);

// True when a week text holds at least 113 characters and the first 113 are digits.
bool IsValidHaftaText(const std::string& text);
// The six week texts into cells with each digit's value, in the order ApplyHaftaTexts
// takes them. A week whose text is not valid is left out and its seven days get 1 in
// every hour, so that it can be seen and set again; the weeks left out (1..6) are
// returned.
std::vector<int> DecodeHaftaDigits(const std::string (&texts)[store::kMaxWeeks],
                                   store::CellGrid<std::int32_t>& cells);
// The 113 digits of week n (1..6): the decimal text of each cell in digit order.
std::string EncodeHaftaDigits(const store::CellGrid<std::int32_t>& cells, int week);

} // namespace db
