#pragma once

#include "store/numbering.h"

#include <cstdint>

// The hours of one day as bits: bit h stands for hour h (1..16). The placement test and the
// candidate listing work on whole days this way.
namespace engine {

// Hours first..last; none when first > last.
constexpr std::uint32_t HourBits(int first, int last) {
    return first > last ? 0u : (2u << last) - (1u << first);
}

inline constexpr std::uint32_t kWholeDay = HourBits(1, store::kHoursPerDay);

// An hour worked out from values of the file, kept within 0..17 so that it can stand at
// either end of HourBits.
constexpr int ClampHour(std::int64_t hour) {
    return hour < 0                         ? 0
           : hour > store::kHoursPerDay + 1 ? store::kHoursPerDay + 1
                                            : static_cast<int>(hour);
}

// Bit h moved to bit h + by (later hours for by > 0); hours moved off the day are gone.
constexpr std::uint32_t ShiftHours(std::uint32_t hours, std::int64_t by) {
    if (by <= -32 || by >= 32)
        return 0;
    return by >= 0 ? hours << by : hours >> -by;
}

// Hours 1..16 of a day row (entries 0..16) whose entry is not 0.
std::uint32_t NonZeroHours(const std::int32_t* row);
std::uint32_t NonZeroHours(const std::uint8_t* row);

// The first hours of a block of `length` hours all of whose hours are in `cells`.
constexpr std::uint32_t StartsWithin(std::uint32_t cells, int length) {
    std::uint32_t starts = cells & HourBits(1, store::kHoursPerDay + 1 - length);
    for (int k = 1; k < length; ++k)
        starts &= cells >> k;
    return starts;
}

} // namespace engine
