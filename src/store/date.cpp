/*
 * Converts between calendar dates, day serials and ISO text, all through the chrono calendar.
 * DateFromYmd and YmdFromDate are each other's inverse around one epoch, and the text and clock
 * functions build on them. DateFromYmd does not check its input, so parts read from outside go
 * through IsValidYmd first, as DateFromIso does.
 */
#include "store/date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace store {
namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};

} // namespace

bool IsValidYmd(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    // The ranges above let 31 through for every month; ok() settles month lengths and leap years:
    // 29 February passes in 2024 and fails in 2023.
    return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}
        .ok();
}

Date DateFromYmd(int y, int m, int d) {
    const sys_days days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
    // 31 December 1899 gives 1 and 1 January 1900 gives 2; earlier dates are negative.
    return static_cast<Date>((days - kEpoch).count());
}

Ymd YmdFromDate(Date date) {
    const year_month_day ymd{kEpoch + days{date}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string DateToIso(Date date) {
    const Ymd ymd = YmdFromDate(date);
    char text[16];
    // Day 0 is written as 1899-12-30, which DateFromIso reads back as 0, just like the empty text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", ymd.year, ymd.month, ymd.day);
    return text;
}

std::optional<Date> DateFromIso(const std::string& text) {
    if (text.empty())
        return Date{0};
    int y = 0, m = 0, d = 0;
    // Stays 0 when the text ends after the day. A third digit of the day lands here and is
    // refused: 2024-05-061 leaves '1'.
    char tail = 0;
    // Accept a time part after the date, as some tools write one.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) < 3)
        return std::nullopt;
    if (tail != 0 && tail != ' ' && tail != 'T')
        return std::nullopt;
    if (!IsValidYmd(y, m, d))
        return std::nullopt;
    return DateFromYmd(y, m, d);
}

Date Today() {
    const std::time_t now = std::time(nullptr);
    // tm counts years from 1900 and months from 0, hence the two additions below; the day is that
    // of the local time zone.
    std::tm local{};
    localtime_r(&now, &local);
    return DateFromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace store
