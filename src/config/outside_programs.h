#pragma once

#include "config/settings.h"
#include "ui/qt/outside_program.h"

#include <string>

namespace config {

// The programs outside the system that it starts by their configured paths.
enum class OutsideProgram { Yardimci, Yedek, Rapor, UzakBaglanti };

// The name of the setting that holds the program's path ("RaporProgramYolu").
const char* SettingName(OutsideProgram program);

// What the user is told when the program could not be started: which program, why, the
// path, and the setting of the settings file that holds it.
std::string StartFailureText(OutsideProgram program, const std::string& path,
                             ui::qt::StartResult result, const std::string& settingsFile);

// Starts the program at its configured path; returns what the user is to be told when it
// cannot be started, or nothing. The companion started with the program is told only when
// it was configured: an empty setting, or nothing at its default place, means the centre
// has none.
std::string TryStartOutsideProgram(Settings& settings, OutsideProgram program);

// The same, telling the user at once; false when the user was told.
bool StartOutsideProgram(Settings& settings, OutsideProgram program);

} // namespace config
