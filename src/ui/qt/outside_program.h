#pragma once

#include <string>

namespace ui::qt {

enum class StartResult { Started, NoPath, Missing, NotExecutable, NotStarted };

// Starts the program at path detached, without arguments; nothing waits for it. Says why
// it could not be started: no path, no such file, a file that may not be run, or a start
// that the system refused.
StartResult StartDetached(const std::string& path);

} // namespace ui::qt
