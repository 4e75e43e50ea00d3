#pragma once

#include <string>

namespace ui::qt {

// Opens the file at path as the desktop opens it: a program is started detached, another
// file goes to its default application. Nothing waits and a missing file is ignored.
void OpenOutsideProgram(const std::string& path);

} // namespace ui::qt
