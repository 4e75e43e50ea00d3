#include "config/outside_programs.h"
#include "support/temp_db.h"
#include "ui/messages.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

using config::OutsideProgram;
namespace fs = std::filesystem;

// A program that cannot be started is told with the reason, its path, and the setting of
// the settings file that holds the path; one that starts is told nothing.
TEST(OutsideProgram, AProgramThatCannotBeStartedIsToldWithItsPathAndSetting) {
    testing_support::TempDir dir;
    const std::string script = dir.File("calisir.sh");
    const std::string marker = dir.File("calisti");
    std::ofstream(script) << "#!/bin/sh\ntouch '" << marker << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    const std::string plain = dir.File("duz.sh");
    std::ofstream(plain) << "#!/bin/sh\n";
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    // Runnable by its mode, but no program at all: the system refuses it.
    const std::string garbage = dir.File("bozuk");
    std::ofstream(garbage) << "\x7f"
                           << "ELF bozuk";
    fs::permissions(garbage, fs::perms::owner_all);
    fs::create_directory(dir.File("klasor"));

    struct Case {
        OutsideProgram program;
        std::string path;
        std::string told; // empty: nothing is told
    };
    const Case cases[] = {
        {OutsideProgram::Rapor, dir.File("yok"),
         "Rapor programı başlatılamadı: dosya bulunamadı.\nYol: " + dir.File("yok")},
        {OutsideProgram::Yedek, plain,
         "Yedekleme programı başlatılamadı: dosya çalıştırılabilir değil.\nYol: " + plain},
        {OutsideProgram::UzakBaglanti, garbage,
         "Uzak bağlantı programı başlatılamadı: sistem programı çalıştıramadı.\nYol: " + garbage},
        {OutsideProgram::Yardimci, dir.File("klasor"),
         "Yardımcı program başlatılamadı: dosya bulunamadı.\nYol: " + dir.File("klasor")},
        {OutsideProgram::Rapor, "",
         "Rapor programı başlatılamadı: programın yolu yazılmamış.\nYol: (boş)"},
        // The companion is started unasked: an empty path says the centre has none.
        {OutsideProgram::Yardimci, "", ""},
        {OutsideProgram::Rapor, script, ""},
    };
    config::Settings settings(QString::fromStdString(dir.File("sanvek.ini")));
    for (const Case& c : cases) {
        ui::RecordingMessages messages;
        ui::ScopedMessageHandler scope(&messages);
        settings.WriteText(config::SettingName(c.program), c.path);
        const bool started = config::StartOutsideProgram(settings, c.program);
        if (c.told.empty()) {
            EXPECT_TRUE(started) << c.path;
            EXPECT_TRUE(messages.shown.empty()) << messages.Last();
            continue;
        }
        EXPECT_FALSE(started) << c.path;
        ASSERT_EQ(messages.shown.size(), 1u) << c.path;
        EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Error);
        EXPECT_EQ(messages.Last(), c.told + "\nBu yol, " + dir.File("sanvek.ini") +
                                       " dosyasındaki " + config::SettingName(c.program) +
                                       " ayarında yazılıdır.");
    }
    for (int i = 0; i < 100 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(fs::exists(marker));
}

} // namespace
