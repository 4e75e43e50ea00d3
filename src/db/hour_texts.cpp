#include "db/hour_texts.h"

namespace db {

using store::CellIndex;
using store::kDaysPerWeek;
using store::kHoursPerDay;

void DecodeKapaliSaat(const std::string& text, int week, store::CellGrid<std::uint8_t>& cellOpen) {
    for (int d = 1; d <= kDaysPerWeek; ++d)
        for (int h = 1; h <= kHoursPerDay; ++h) {
            const std::size_t pos = static_cast<std::size_t>((d - 1) * kHoursPerDay + h - 1);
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

bool IsValidHaftaTexts(const std::string (&texts)[store::kMaxWeeks]) {
    for (const std::string& text : texts) {
        if (text.size() < static_cast<std::size_t>(kHaftaTextLength))
            return false;
        for (int m = 0; m < kHaftaTextLength; ++m)
            if (text[m] < '0' || text[m] > '9')
                return false;
    }
    return true;
}

void ApplyHaftaTexts(const std::string (&texts)[store::kMaxWeeks],
                     store::CellGrid<std::uint8_t>& allowedHours) {
    for (int m = 0; m < kHaftaTextLength; ++m)
        for (int n = 1; n <= store::kMaxWeeks; ++n) {
            const int day = kDaysPerWeek * (n - 1) + 1 + m / kHoursPerDay;
            const int hour = 1 + m % kHoursPerDay;
            allowedHours[CellIndex(day, hour)] = texts[n - 1][m] != '0' ? 1 : 0;
        }
}

} // namespace db
