#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace store {

// A calendar date as a day serial: days since 30 December 1899 (day 0).
using Date = std::int32_t;

struct Ymd {
    int year = 1899;
    int month = 12;
    int day = 30;
};

Date DateFromYmd(int y, int m, int d);
Ymd YmdFromDate(Date date);
bool IsValidYmd(int y, int m, int d);

// "YYYY-MM-DD"; the empty text stands for day 0.
std::string DateToIso(Date date);
std::optional<Date> DateFromIso(const std::string& text);

Date Today();

} // namespace store
