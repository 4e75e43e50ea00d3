// Main of the Qt test binaries: the offscreen platform and private configuration and data
// folders, set before the application object exists.
#include "support/temp_db.h"
#include "ui/qt/application.h"

#include <QByteArray>
#include <filesystem>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing_support::TempDir root;
    const std::filesystem::path runtime = root.Path() / "run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root.Path() / "config").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root.Path() / "data").string()));
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    ui::qt::Application application(argc, argv);
    application.setOrganizationName("W3917");
    application.setApplicationName("sanvek");
    return RUN_ALL_TESTS();
}
