/*
 * Stateless helpers that turn week counts, dates, cells and flags into the rows, texts and
 * refusals of the lesson-hour dialog; FillHiddenWeeks alone changes its argument.
 */
#include "entry/lesson_hour_rules.h"

#include "db/hour_texts.h"

#include <cstdio>

namespace entry {

int ShownWeeks(int haftaSayisi) {
    // Any count but the maximum gives five, also 0 or 4.
    return haftaSayisi == store::kMaxWeeks ? store::kMaxWeeks : 5;
}

// The weekday comes from the row number, not from the date, so the two agree only when start is a
// Monday: row 1 gives "Pzts", row 7 "Pazar".
std::string DayRowText(store::Date start, int row) {
    const store::Ymd d = store::YmdFromDate(start + row - 1);
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", d.day, d.month, d.year);
    return std::string(date) + "   " + kGunKisaAdlari[row % 7];
}

void FillHiddenWeeks(HourCells& cells, int shownWeeks) {
    // With 5 weeks shown and 7 days a week this is 28, so days 36 to 42 copy days 29 to 35.
    const int last = (shownWeeks - 1) * store::kDaysPerWeek;
    for (int week = shownWeeks; week < store::kMaxWeeks; ++week)
        for (int d = 1; d <= store::kDaysPerWeek; ++d)
            for (int h = 1; h <= store::kHoursPerDay; ++h)
                cells[store::CellIndex(week * store::kDaysPerWeek + d, h)] =
                    cells[store::CellIndex(last + d, h)];
}

std::string DamagedWeeksMessage(const std::vector<int>& weeks) {
    if (weeks.empty())
        return {};
    return "Bu dersin saat kısıtlamasında " + db::WeekListText(weeks) +
           " hafta bozuk kaydedilmiş. " + (weeks.size() == 1 ? "O haftanın" : "Bu haftaların") +
           " bütün saatleri serbest gösteriliyor; düzeltip \"Tamam\" ile kaydediniz.";
}

std::optional<std::string> ConstraintRefusal(bool hasLesson, bool adding, bool lessonHasOne) {
    if (!hasLesson)
        return "Hata";
    // Only adding is refused here; a lesson whose constraint is edited has one already.
    if (adding && lessonHasOne)
        return "Mevcut";
    return std::nullopt;
}

} // namespace entry
