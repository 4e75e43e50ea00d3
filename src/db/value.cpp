/*
 * Converts the column values SQLite hands over into numbers and text. The 64-bit, double and text
 * readers accept whatever kind they get and fall back to zero or empty text for null. ValueAsInt32
 * is the strict one: it checks a real first, converts through ValueAsInt64, and throws through
 * Refuse when the number has a fraction or needs more than 32 bits.
 */
#include "db/value.h"

#include "db/error.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace db {

// Reals round half away from zero, so 2.5 gives 3; NaN and infinity give 0.
std::int64_t ValueAsInt64(const Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return std::isfinite(*d) ? static_cast<std::int64_t>(std::llround(*d)) : 0;
    if (const auto* s = std::get_if<std::string>(&v)) {
        std::int64_t out = 0;
        const char* begin = s->data();
        // from_chars skips no blanks itself. It stops at the first non-digit, so " 42a" gives 42,
        // and with no number or an overflow it leaves out at 0.
        while (begin < s->data() + s->size() && *begin == ' ')
            ++begin;
        std::from_chars(begin, s->data() + s->size(), out);
        return out;
    }
    return 0;
}

namespace {

// A number SQLite hands over as a real is a whole number only when it has no fraction and
// lies within 64 bits (2^63 itself is one past them).
bool IsWholeNumber(double d) {
    return std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 &&
           d < 9223372036854775808.0;
}

[[noreturn]] void Refuse(const std::string& what, const std::string& column,
                         const std::string& value, const std::string& path,
                         const std::string& why) {
    std::string text =
        "Veritabanında " + what + ": " + (column.empty() ? std::string() : column + " = ") + value;
    if (!path.empty())
        text += "\n" + path;
    throw Error(text + "\n" + why);
}

} // namespace

std::int32_t ValueAsInt32(const Value& v, const std::string& column, const std::string& path) {
    // Tested before the conversion, because ValueAsInt64 would round 2.5 to 3 unnoticed; 3.0
    // passes.
    if (const auto* d = std::get_if<double>(&v); d && !IsWholeNumber(*d))
        Refuse("tam sayı olmayan bir değer var", column, ValueAsText(v), path,
               "Değer tam sayıya çevrilip yanlış okunmasın diye işlem durduruldu.");
    const std::int64_t n = ValueAsInt64(v);
    if (n >= std::numeric_limits<std::int32_t>::min() &&
        n <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(n);
    // 4294967297, for example, would read as key 1 once cut to 32 bits.
    Refuse("32 bite sığmayan bir sayı var", column, std::to_string(n), path,
           "Değer kesilip başka bir kayda bağlanmasın diye işlem durduruldu.");
}

std::string ValueAsText(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) {
        char text[32];
        // Fifteen digits print 0.1 as 0.1 and 3.0 as 3.
        std::snprintf(text, sizeof text, "%.15g", *d);
        return text;
    }
    return {};
}

double ValueAsDouble(const Value& v) {
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (const auto* s = std::get_if<std::string>(&v)) {
        double out = 0;
        // Text without a leading number leaves out at 0.
        std::sscanf(s->c_str(), "%lf", &out);
        return out;
    }
    return 0;
}

} // namespace db
