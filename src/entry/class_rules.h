#pragma once

#include "entry/rgb.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// What the class staff and class-teacher-lesson windows decide, apart from their widgets.
namespace entry {

// The staff paste: nothing without a remembered class or onto the remembered class
// itself; a remembered class but none shown asks for one.
enum class StaffPaste { Nothing, AskForClass, Paste };
StaffPaste StaffPasteOf(int copySource, int shown);

// The rows of a class are copied only from a remembered class onto another shown class.
bool SodCopyAllowed(int copySource, int shown);

// The hours of a group of rows by period 0..5, as the entry dialog holds them.
using PeriodFields = std::array<std::string, 6>;
struct GroupRow {
    int hafta = 0;
    int tds = 0;
};
struct PeriodHours {
    PeriodFields fields;
    int sum = 0;
};
// Each row of a period up to the period's last week (and at most period 5) puts its hours
// into that period's field, a later row replacing an earlier one's text; every such row's
// hours count in the sum.
PeriodHours PeriodHoursOf(const std::vector<GroupRow>& rows, int haftaSayisi);
// The sum of the fields 0..weeks (at most 0..5) that hold digits only.
int SumPeriodHours(const PeriodFields& fields, int haftaSayisi);

// The entry dialog's checks; each failing one sets the code, so the last failure counts:
// 2 no class, 3 the period hours do not add up to the total, 4 (when adding) the class has
// the lesson already. 0 when all pass.
int SodGroupErrorCode(bool sinifKnown, int periodSum, int total, bool adding, bool duplicate);
std::string SodGroupMessage(int code);

// The panel of the lesson hours: green when its text equals the capacity's, else red.
inline constexpr Rgb kTotalsEqualColour{0, 128, 0};
inline constexpr Rgb kTotalsDifferColour{255, 0, 0};
Rgb TotalsColour(const std::string& capacity, const std::string& lessons);

} // namespace entry
