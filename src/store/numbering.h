#pragma once

#include <array>
#include <cstdint>

namespace store {

// Day rows 0..44 and hour columns 0..16; row 0 and column 0 stay empty.
inline constexpr int kGridDays = 45;
inline constexpr int kGridHours = 17;
inline constexpr int kGridCells = kGridDays * kGridHours;
// A block's blocked-counter grid has 50 rows of 17.
inline constexpr int kBlockedDays = 50;
inline constexpr int kBlockedCells = kBlockedDays * kGridHours;

inline constexpr int kMaxWeeks = 6;
inline constexpr int kDaysPerWeek = 7;
inline constexpr int kMaxDays = kMaxWeeks * kDaysPerWeek; // 42
inline constexpr int kHoursPerDay = 16;

// Seven days for every week of a count read from outside: a damaged count saturates at the
// limits of the number instead of overflowing it.
constexpr int DaysOfWeeks(int weeks) {
    const std::int64_t days = std::int64_t{kDaysPerWeek} * weeks;
    return days > INT32_MAX ? INT32_MAX : days < INT32_MIN ? INT32_MIN : static_cast<int>(days);
}

template <class T> using CellGrid = std::array<T, kGridCells>;
template <class T> using BlockedGrid = std::array<T, kBlockedCells>;

constexpr int CellIndex(int day, int hour) {
    return day * kGridHours + hour;
}

// Week of a day, counted from 0.
constexpr int WeekOfDay(int day) {
    return (day - 1) / kDaysPerWeek;
}

// Weekday of a day: 1 Monday .. 7 Sunday. Day 1 is always a Monday.
constexpr int WeekdayOfDay(int day) {
    const int w = day % kDaysPerWeek;
    return w == 0 ? kDaysPerWeek : w;
}

// Day number of weekday 1..7 of week 0..5.
constexpr int DayOf(int week, int weekday) {
    return week * kDaysPerWeek + weekday;
}

constexpr bool IsValidWeekCount(int weeks) {
    return weeks >= 1 && weeks <= kMaxWeeks;
}

} // namespace store
