/*
 * Converts a stored column value to an integer, a real number or text, whichever type it was
 * stored as. Each conversion tests the variant's alternatives in turn, and a null value falls
 * through to 0 or the empty text. ValueAsInt32 goes through ValueAsInt64 and throws when the
 * result does not fit.
 */
#include "db/value.h"

#include "db/error.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace db {

std::int64_t ValueAsInt64(const Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    // Halves round away from zero, so 2.5 gives 3. NaN and the infinities give 0 because llround
    // has no defined result for them.
    if (const auto* d = std::get_if<double>(&v))
        return std::isfinite(*d) ? static_cast<std::int64_t>(std::llround(*d)) : 0;
    if (const auto* s = std::get_if<std::string>(&v)) {
        std::int64_t out = 0;
        const char* begin = s->data();
        while (begin < s->data() + s->size() && *begin == ' ')
            ++begin;
        // The result code is ignored on purpose of the default: "12abc" gives 12, while text
        // without a leading number, or one past 64 bits, leaves out at 0.
        std::from_chars(begin, s->data() + s->size(), out);
        return out;
    }
    return 0;
}

std::int32_t ValueAsInt32(const Value& v, const std::string& column, const std::string& path) {
    const std::int64_t n = ValueAsInt64(v);
    // The range is tested on the 64-bit number, before the cast could lose bits.
    if (n >= std::numeric_limits<std::int32_t>::min() &&
        n <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(n);
    std::string text = "Veritabanında 32 bite sığmayan bir sayı var: " +
                       (column.empty() ? std::string() : column + " = ") + std::to_string(n);
    if (!path.empty())
        text += "\n" + path;
    throw Error(text + "\nDeğer kesilip başka bir kayda bağlanmasın diye işlem durduruldu.");
}

std::string ValueAsText(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) {
        char text[32];
        // Fifteen significant digits print 0.1 as "0.1", and even with sign and exponent the text
        // fits in 32 bytes.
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
        // Text that does not start with a number leaves out at 0.
        std::sscanf(s->c_str(), "%lf", &out);
        return out;
    }
    return 0;
}

} // namespace db
