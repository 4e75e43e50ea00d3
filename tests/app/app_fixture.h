#pragma once

#include "app/form1.h"
#include "config/secret_store.h"
#include "config/settings.h"
#include "support/qt_helpers.h"
#include "ui/messages.h"

#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A first start on a clean account: the configuration and data folders of the test run
// are emptied before each test.
class AppTest : public testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        std::filesystem::remove_all(ConfigDir(), ec);
        std::filesystem::remove_all(DataDir(), ec);
        scope = std::make_unique<ui::ScopedMessageHandler>(&messages);
        settings.emplace();
        // No companion program on the test account, so that a start tells nothing.
        settings->WriteText("YardimciProgramYolu", "");
    }
    void TearDown() override {
        form.reset();
        scope.reset();
    }

    static std::filesystem::path ConfigDir() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            .toStdString();
    }
    static std::filesystem::path DataDir() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    }
    static std::string DefaultDb() { return config::DefaultDatabasePath().toStdString(); }

    // Builds the main window; with start, also runs its creation and builds the windows.
    app::TForm1& Make(bool start = true) {
        form = std::make_unique<app::TForm1>(*settings, secrets, [this](const std::string& path) {
            prompts.push_back(path);
            return promptAnswer;
        });
        if (start && form->FormCreate())
            form->CreateWindows();
        return *form;
    }

    ui::RecordingMessages messages;
    std::unique_ptr<ui::ScopedMessageHandler> scope;
    std::optional<config::Settings> settings;
    config::MemorySecretStore secrets;
    std::vector<std::string> prompts;
    std::optional<std::string> promptAnswer;
    std::unique_ptr<app::TForm1> form;
};
