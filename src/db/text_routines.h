#pragma once

#include "ui/controls.h"

#include <optional>
#include <string>

namespace db {

// The folder of the running program, without a trailing separator.
std::string GetApplicationDir();
// "start - end"; the empty text when both are "0".
std::string FormatHourRange(const std::string& start, const std::string& end);
// 1 when the text is not empty and holds only the digits 0..9.
int IsDigitsOnly(const std::string& text);
// A whole number in decimal, blanks around it and a sign allowed; nothing for any other
// text or a number past the int range.
std::optional<int> ParseInteger(const std::string& text);
// Items "1" .. weeks, item 0 selected (none when weeks is 0).
void FillHaftaRadioGroup(ui::RadioGroup& group, int haftaSayisi);

} // namespace db
