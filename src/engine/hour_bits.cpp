/*
 * Turns a day row of 17 entries into a mask whose bit h is set when entry h is not 0, for hours
 * 1..16; the SSE2 path and the plain loop give the same bits.
 */
#include "engine/hour_bits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

std::uint32_t NonZeroHours(const std::int32_t* row) {
#if defined(__SSE2__)
    // Hours 1..16 compared four at a time and packed into one byte each.
    const __m128i zero = _mm_setzero_si128();
    auto isZero = [&](int first) {
        return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + first)),
                               zero);
    };
    // The comparison yields 0 or -1, and both survive the signed narrowing to 16 and 8 bits.
    const __m128i low = _mm_packs_epi32(isZero(1), isZero(5));
    const __m128i high = _mm_packs_epi32(isZero(9), isZero(13));
    const auto zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    // Bit 0 of zeros is hour 1, hence the shift: if only row[3] is set, zeros is 0xFFFB and the
    // result 0x0008.
    return (~zeros & 0xFFFFu) << 1;
#else
    std::uint32_t mask = 0;
    for (int h = 1; h <= store::kHoursPerDay; ++h)
        mask |= static_cast<std::uint32_t>(row[h] != 0) << h;
    return mask;
#endif
}

std::uint32_t NonZeroHours(const std::uint8_t* row) {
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

} // namespace engine
