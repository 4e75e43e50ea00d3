#pragma once

#include "store/plan_store.h"

#include <string>

namespace engine {

// The time of day now, as the run-time display reads it.
store::ClockTime CurrentClockTime();

// hh:mm:ss from start to now, ignoring hundredths; a run past midnight still reads right
// and one longer than a day starts again from 00:00:00.
std::string ElapsedText(const store::ClockTime& start, const store::ClockTime& now);

} // namespace engine
