#pragma once

#include <optional>
#include <string>
#include <utility>

class QLineEdit;

namespace entry {

// The text a digits-only field keeps after the user changed it: the whole text is
// dropped when it is empty or its last character is not a digit.
std::string DigitsOnlyRule(const std::string& text);

// Input of the field turned to upper case by the Turkish rules (i to İ, ı to I). The
// maximum length (0 none) limits what the user types; a longer text the program puts
// there stays whole.
void UpperCaseInput(QLineEdit* edit, int maxLength = 0);
// The digits-only rule on every change the user makes to the field; texts the program
// puts there are left alone.
void DigitsOnlyInput(QLineEdit* edit);

} // namespace entry
