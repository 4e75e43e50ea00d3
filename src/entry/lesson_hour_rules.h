#pragma once

#include "entry/rgb.h"
#include "store/date.h"
#include "store/numbering.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the lesson-hour constraint dialog decides, apart from its widgets.
namespace entry {

using HourCells = store::CellGrid<std::int32_t>;

// Weeks the grid shows: five, or six when the period has six.
int ShownWeeks(int haftaSayisi);
// Day rows the grid shows below its hour row.
inline int ShownDays(int haftaSayisi) {
    return ShownWeeks(haftaSayisi) * store::kDaysPerWeek;
}

// Short weekday names by day number mod 7, Sunday first.
inline constexpr const char* kGunKisaAdlari[7] = {"Pazar", "Pzts", "Salı", "Çrş",
                                                  "Prş",   "Cuma", "Ctesi"};
// The text of day row r (1..): the date of the period's day r as dd.mm.yyyy, three
// blanks, and the short name of its weekday.
std::string DayRowText(store::Date start, int row);

// A cell lets the lesson start there unless it holds 0.
inline bool CellAllowed(std::int32_t value) {
    return value != 0;
}
// A click turns 1 into 0 and 0 into 1; any other value stays.
inline std::int32_t ClickedCell(std::int32_t value) {
    return value == 1 ? 0 : value == 0 ? 1 : value;
}

// The cells of the weeks the grid does not show take the pattern of the last week it
// shows.
void FillHiddenWeeks(HourCells& cells, int shownWeeks);

// The message for weeks whose stored text was damaged; empty when there are none.
std::string DamagedWeeksMessage(const std::vector<int>& weeks);

// The refusal of "Tamam": "Hata" without a lesson, "Mevcut" when adding for a lesson that
// has a constraint; nothing when it may be stored.
std::optional<std::string> ConstraintRefusal(bool hasLesson, bool adding, bool lessonHasOne);

// Fill colours of allowed and forbidden cells, and of the day and hour headers.
inline constexpr Rgb kAllowedColour{85, 219, 247};
inline constexpr Rgb kForbiddenColour{213, 219, 215};
inline constexpr Rgb kHeaderColour{185, 209, 234};

} // namespace entry
