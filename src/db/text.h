#pragma once

#include <string>

namespace db {

// Appends one code point in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Lower case with the Turkish rules (I→ı, İ→i), for case-insensitive comparison.
std::string TurkishFold(const std::string& utf8);

// Orders two texts as a Turkish reader would: alphabet order (ç after c, ğ after g, ı before
// i, ö after o, ş after s, ü after u), case ignored; texts equal that way fall back to
// their bytes, so the order is total. Negative, zero or positive.
int TurkishCompare(const std::string& a, const std::string& b);

// The name of the collation every connection registers for TurkishCompare.
inline constexpr const char* kTurkishCollation = "TURKCE";

// True when text begins with prefix, ignoring case by the Turkish rules.
bool BeginsWithFolded(const std::string& text, const std::string& prefix);

} // namespace db
