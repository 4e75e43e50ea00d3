/*
 * Sets the starting values that are not zero or empty: unused pairs hold -1, clock texts are blank
 * times, and the daily maximum is 15.
 */
#include "store/plan_store.h"

namespace store {

PairGroup::PairGroup() {
    for (auto& pair : pairs) {
        pair[0] = -1;
        pair[1] = -1;
    }
}

PlanStore::PlanStore() {
    for (int h = 1; h <= kHoursPerDay; ++h)
        for (int c = 1; c <= 4; ++c)
            saatTable[h][c] = kEmptyClockText;
    if (kisitlamaData.dailyMaxSaat == 0)
        kisitlamaData.dailyMaxSaat = 15;
}

} // namespace store
