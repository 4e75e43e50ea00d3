#include "db/error.h"
#include "ui/messages.h"
#include "ui/qt/modal.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An exception leaving an event handler is shown with its text; the handler stops there
// and the program goes on handling events.
TEST(DefaultErrorHandler, ShowsTheTextAndKeepsRunning) {
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    QPushButton button("Dene");
    int after = 0, clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (clicks == 1)
            throw db::Error("Veritabanı hatası: deneme");
        if (clicks == 2)
            throw 42;
        ++after;
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last(), "Veritabanı hatası: deneme");
    EXPECT_EQ(messages.shown.back().kind, ui::MessageKind::Error);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.Last(), "");
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST(ModalHook, ReplacesTheModalLoopAndIsRestoredAtScopeEnd) {
    QDialog dialog;
    {
        ui::ScopedModalHook hook([](QDialog& d) {
            d.setObjectName("seen");
            return 7;
        });
        EXPECT_EQ(ui::showModal(dialog), 7);
    }
    EXPECT_EQ(dialog.objectName(), "seen");
    // Outside the scope the real loop would run: a hook installed again proves the previous
    // one (none) was put back.
    EXPECT_FALSE(ui::SetModalHook({}));
}

} // namespace
