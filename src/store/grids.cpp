/*
 * Brings the grids back to their state before any placement and counts the hours a class offers.
 * Both functions walk days from 1 to DayCount and cut a class's window to hours 1..16 in the same
 * way, so the hours counted are the hours ResetGrids marks free. Teacher open hours and the demand
 * grids are left as they are.
 */
#include "store/grids.h"

#include <algorithm>

namespace store {

void ResetGrids(PlanStore& store, TeacherFree teacherFree) {
    const int days = store.DayCount();
    for (int t = 1; t <= store.OgretmenCount(); ++t) {
        ogretmen& teacher = store.ogretmenArray[t];
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= kHoursPerDay; ++h) {
                const int cell = CellIndex(d, h);
                teacher.cellId[cell] = 0;
                teacher.cellBlock[cell] = 0;
                teacher.cellFree[cell] =
                    teacherFree == TeacherFree::AllHours ? 1 : teacher.cellOpen[cell];
            }
    }
    for (int c = 1; c <= store.SinifCount(); ++c) {
        sinif& cls = store.sinifArray[c];
        for (int d = 1; d <= days; ++d) {
            for (int h = 1; h <= kHoursPerDay; ++h) {
                const int cell = CellIndex(d, h);
                cls.cellId[cell] = 0;
                cls.cellBlock[cell] = 0;
                cls.cellFree[cell] = 0;
            }
            cls.hasHours[d] = 0;
            // Arrival 3 and departure 20 give hours 3..16. A window of 0 and 0 gives first 1 and
            // last 0, so the loop does not run and hasHours stays 0.
            const int first = std::max(cls.Giris(d), 1);
            const int last = std::min(cls.Cikis(d), kHoursPerDay);
            for (int h = first; h <= last; ++h) {
                cls.cellFree[CellIndex(d, h)] = 1;
                cls.hasHours[d] = 1;
            }
        }
    }
}

void CountClassHours(PlanStore& store, int sinifPos) {
    sinif& cls = store.sinifArray[sinifPos];
    // Cleared first, so that a repeated call does not add to the earlier count.
    cls.haftaSaat.fill(0);
    cls.toplamSaat = 0;
    // Each hour counts once, whatever the number of weeks.
    for (int d = 1; d <= store.DayCount(); ++d) {
        const int first = std::max(cls.Giris(d), 1);
        const int last = std::min(cls.Cikis(d), kHoursPerDay);
        for (int h = first; h <= last; ++h) {
            ++cls.toplamSaat;
            // Element 0 is unused: day 8 is in week 1 counted from 0 and goes to element 2.
            ++cls.haftaSaat[WeekOfDay(d) + 1];
        }
    }
}

} // namespace store
