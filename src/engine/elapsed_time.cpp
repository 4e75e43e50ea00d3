/*
 * Reads the local wall clock into a ClockTime and turns two such times into a duration text,
 * keeping no state between calls.
 */
#include "engine/elapsed_time.h"

#include <chrono>
#include <ctime>

namespace engine {

store::ClockTime CurrentClockTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    store::ClockTime c;
    c.hours = static_cast<std::uint8_t>(local.tm_hour);
    c.minutes = static_cast<std::uint8_t>(local.tm_min);
    // tm_sec can be 60 in a leap second, which is held at 59.
    c.seconds = static_cast<std::uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    c.hundredths = static_cast<std::uint8_t>(ms / 10);
    return c;
}

namespace {

std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

} // namespace

std::string ElapsedText(const store::ClockTime& start, const store::ClockTime& now) {
    // Negative parts borrow from the next larger unit, so seconds must be settled first: 23:59:50
    // to 00:00:05 gives -45, -59, -23, then 00:00:15.
    int s = now.seconds - start.seconds;
    int m = now.minutes - start.minutes;
    int hh = now.hours - start.hours;
    if (s < 0) {
        s += 60;
        m -= 1;
    }
    if (m < 0) {
        m += 60;
        hh -= 1;
    }
    if (hh < 0)
        hh += 24;
    return TwoDigits(hh) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

} // namespace engine
