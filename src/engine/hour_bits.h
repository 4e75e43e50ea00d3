#pragma once

#include "store/numbering.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
inline std::uint32_t NonZeroHours(const std::int32_t* row) {
#if defined(__SSE2__)
    // Hours 1..16 compared four at a time and packed into one byte each.
    const __m128i zero = _mm_setzero_si128();
    auto isZero = [&](int first) {
        return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + first)),
                               zero);
    };
    const __m128i low = _mm_packs_epi32(isZero(1), isZero(5));
    const __m128i high = _mm_packs_epi32(isZero(9), isZero(13));
    const auto zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    return (~zeros & 0xFFFFu) << 1;
#else
    std::uint32_t mask = 0;
    for (int h = 1; h <= store::kHoursPerDay; ++h)
        mask |= static_cast<std::uint32_t>(row[h] != 0) << h;
    return mask;
#endif
}

inline std::uint32_t NonZeroHours(const std::uint8_t* row) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 1));
    const auto zeros =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
    return (~zeros & 0xFFFFu) << 1;
#else
    std::uint32_t mask = 0;
    for (int h = 1; h <= store::kHoursPerDay; ++h)
        mask |= static_cast<std::uint32_t>(row[h] != 0) << h;
    return mask;
#endif
}

// How many hours the bits hold.
constexpr int HourCount(std::uint32_t hours) {
    hours = hours - ((hours >> 1) & 0x55555555u);
    hours = (hours & 0x33333333u) + ((hours >> 2) & 0x33333333u);
    return static_cast<int>((((hours + (hours >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// The first hours of a block of `length` hours all of whose hours are in `cells`.
constexpr std::uint32_t StartsWithin(std::uint32_t cells, int length) {
    std::uint32_t starts = cells & HourBits(1, store::kHoursPerDay + 1 - length);
    for (int k = 1; k < length; ++k)
        starts &= cells >> k;
    return starts;
}

} // namespace engine
