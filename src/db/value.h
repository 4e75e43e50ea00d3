#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace db {

// One column value as SQLite hands it over.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

// Bound statement parameters, in order of the ? marks.
using Params = std::vector<Value>;

// Column values of a row to write, by column name.
using Row = std::vector<std::pair<std::string, Value>>;

inline Value Int(std::int64_t v) {
    return Value(v);
}
inline Value Text(std::string v) {
    return Value(std::move(v));
}
inline Value Bool(bool v) {
    return Value(std::int64_t{v ? 1 : 0});
}

std::int64_t ValueAsInt64(const Value& v);
// An integer column as the program's 32-bit number. A stored value that does not fit, or a
// real that is no whole number, is refused with a db::Error naming the column and the value
// as stored (and the file, when given), never cut to 32 bits or rounded: a cut key would
// point at another row.
std::int32_t ValueAsInt32(const Value& v, const std::string& column = {},
                          const std::string& path = {});
std::string ValueAsText(const Value& v);
double ValueAsDouble(const Value& v);

} // namespace db
