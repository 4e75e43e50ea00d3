#pragma once

#include <string>

namespace db {

// Lower case with the Turkish rules (I→ı, İ→i), for case-insensitive comparison.
std::string TurkishFold(const std::string& utf8);

// True when text begins with prefix, ignoring case by the Turkish rules.
bool BeginsWithFolded(const std::string& text, const std::string& prefix);

} // namespace db
