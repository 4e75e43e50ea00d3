#pragma once

#include "fixture.h"

namespace enginetest {

struct InstanceOptions {
    unsigned seed = 1;
    int weeks = 1;
    int classes = 4;
    // Draw short names from a small pool so that pair rules reach several lessons (the
    // planted timetable may then break some of them).
    bool sharedNames = false;
    // Add lesson pairs of each type and lesson-hour constraints that the planted
    // timetable satisfies.
    bool constraints = true;
    // Share (percent) of blocks stored at their planted slot, and of those pinned.
    int placedPercent = 0;
    int pinnedPercent = 0;
};

// Fills the fixture around a planted complete timetable: class windows on weekday
// evenings and weekends, teachers with a few closed hours, rows of blocks of 1 to 3
// hours, so that a full placement exists and every class's hours equal its lessons'.
// Blocks are unplaced unless a share is stored placed; the fixture is not loaded.
void GenerateInstance(Fixture& f, const InstanceOptions& options);

} // namespace enginetest
