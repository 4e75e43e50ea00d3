#pragma once

#include "config/settings.h"
#include "store/plan_store.h"
#include "support/qt_helpers.h"
#include "support/temp_db.h"
#include "ui/messages.h"

#include <gtest/gtest.h>
#include <memory>

// A planning database, a store and a settings file of their own for one dialog test.
class EntryTest : public testing::Test {
protected:
    EntryTest()
        : store(std::make_unique<store::PlanStore>()),
          settings(QString::fromStdString(db.dir.File("sanvek.ini"))), scope(&messages) {}

    std::int64_t Count(const std::string& table) {
        return db::ValueAsInt64(db.connection.Scalar("SELECT count(*) FROM \"" + table + "\""));
    }

    testing_support::TempDb db;
    std::unique_ptr<store::PlanStore> store;
    config::Settings settings;
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope;
};
