/*
 * Maps each outside program to its configured path, starts it detached and turns a failed start
 * into a text for the user. TryStartOutsideProgram does the work and hands the text back, an empty
 * string meaning there is nothing to tell; StartOutsideProgram shows that text and reduces it to a
 * bool. A new enum value needs a case in both NamesOf and ConfiguredPath, or it ends with empty
 * names and an empty path.
 */
#include "config/outside_programs.h"

#include "ui/messages.h"

#include <filesystem>

namespace config {
namespace {

struct Names {
    const char* title;
    const char* setting;
};

Names NamesOf(OutsideProgram program) {
    switch (program) {
    case OutsideProgram::Yardimci:
        return {"Yardımcı program", "YardimciProgramYolu"};
    case OutsideProgram::Yedek:
        return {"Yedekleme programı", "YedekProgramYolu"};
    case OutsideProgram::Rapor:
        return {"Rapor programı", "RaporProgramYolu"};
    case OutsideProgram::UzakBaglanti:
        return {"Uzak bağlantı programı", "UzakBaglantiProgramYolu"};
    }
    // Reached only by a value outside the cases; empty strings rather than null, because
    // StartFailureText builds a std::string from the title.
    return {"", ""};
}

const char* Reason(ui::qt::StartResult result) {
    switch (result) {
    case ui::qt::StartResult::NoPath:
        return "programın yolu yazılmamış.";
    case ui::qt::StartResult::Missing:
        return "dosya bulunamadı.";
    case ui::qt::StartResult::NotExecutable:
        return "dosya çalıştırılabilir değil.";
    // NotStarted takes the general text below the switch. Started has no reason of its own:
    // TryStartOutsideProgram returns before asking for one.
    case ui::qt::StartResult::NotStarted:
    case ui::qt::StartResult::Started:
        break;
    }
    return "sistem programı çalıştıramadı.";
}

std::string ConfiguredPath(Settings& settings, OutsideProgram program) {
    switch (program) {
    case OutsideProgram::Yardimci:
        return settings.YardimciProgramYolu();
    case OutsideProgram::Yedek:
        return settings.YedekProgramYolu();
    case OutsideProgram::Rapor:
        return settings.RaporProgramYolu();
    case OutsideProgram::UzakBaglanti:
        return settings.UzakBaglantiProgramYolu();
    }
    return {};
}

} // namespace

const char* SettingName(OutsideProgram program) {
    return NamesOf(program).setting;
}

std::string StartFailureText(OutsideProgram program, const std::string& path,
                             ui::qt::StartResult result, const std::string& settingsFile) {
    return std::string(NamesOf(program).title) + " başlatılamadı: " + Reason(result) +
           "\nYol: " + (path.empty() ? "(boş)" : path) + "\nBu yol, " + settingsFile +
           " dosyasındaki " + SettingName(program) + " ayarında yazılıdır.";
}

std::string TryStartOutsideProgram(Settings& settings, OutsideProgram program) {
    // Read once, so that the path tested, started and named in the message is the same.
    const std::string path = ConfiguredPath(settings, program);
    // The companion is optional: a centre without one leaves its setting empty or as it
    // came, and starts without a word about it.
    if (program == OutsideProgram::Yardimci &&
        (path.empty() || (path == DefaultYardimciProgramYolu() && !std::filesystem::exists(path))))
        return {};
    // A companion that exists at its default place but cannot be run still gets here, and its
    // failure is told.
    const ui::qt::StartResult result = ui::qt::StartDetached(path);
    if (result == ui::qt::StartResult::Started)
        return {};
    return StartFailureText(program, path, result, settings.FileName().toStdString());
}

bool StartOutsideProgram(Settings& settings, OutsideProgram program) {
    const std::string failure = TryStartOutsideProgram(settings, program);
    if (failure.empty())
        return true;
    ui::error(failure);
    return false;
}

} // namespace config
