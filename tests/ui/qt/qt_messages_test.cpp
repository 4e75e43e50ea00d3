/*
 * Checks the message boxes by what they show and by the answer they give back. A scope routes the
 * ui calls to QtMessages, and a ModalScript takes the place of the modal loop, so each call
 * returns as soon as the script has looked at the box or pressed a button. The expectations on
 * captured values run after that return.
 */
#include "support/qt_helpers.h"
#include "ui/qt/qt_messages.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// The dialog must be a QMessageBox, since the cast is unchecked. Everything is copied out, so the
// result stays usable once the box is gone.
Seen Look(QDialog& dialog) {
    auto& box = static_cast<QMessageBox&>(dialog);
    Seen seen{box.windowTitle(), box.text(), box.icon(), {}};
    for (QAbstractButton* button : box.buttons())
        seen.buttons << button->text();
    return seen;
}

TEST(QtMessages, EachKindHasItsIconAndABoxWithoutCaptionReadsTheProgramName) {
    ui::qt::QtMessages boxes;
    ui::ScopedMessageHandler scope(&boxes);
    const struct {
        void (*show)(const std::string&, const std::string&);
        QMessageBox::Icon icon;
    } cases[] = {
        {ui::message, QMessageBox::Information},
        {ui::warning, QMessageBox::Warning},
        {ui::error, QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        Seen seen;
        testing_support::ModalScript script([&](QDialog& box) { seen = Look(box); });
        // Default arguments do not apply through a function pointer, so the empty caption is
        // passed explicitly.
        c.show("Bir metin", {});
        EXPECT_EQ(seen.title, "SANVEK");
        EXPECT_EQ(seen.text, "Bir metin");
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, QStringList{"Tamam"});
    }
    Seen seen;
    testing_support::ModalScript script([&](QDialog& box) { seen = Look(box); });
    ui::message("Eski biçim", "Uyarı");
    EXPECT_EQ(seen.title, "Uyarı");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
}

TEST(QtMessages, QuestionsAnswerByTheButtonPressedAndNoWhenClosed) {
    ui::qt::QtMessages boxes;
    ui::ScopedMessageHandler scope(&boxes);
    {
        testing_support::ModalScript script([](QDialog& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            EXPECT_EQ(box.windowTitle(), "SANVEK");
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            // The click closes the box, so ModalScript finds it no longer visible and leaves its
            // result alone instead of rejecting it.
            for (QAbstractButton* button : box.buttons())
                if (button->text() == "Evet")
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        EXPECT_EQ(ui::ask("Silinsin mi?", ui::AskKind::YesNo), ui::Answer::Yes);
    }
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        testing_support::ModalScript script([&](QDialog& box) { icon = Look(box).icon; });
        // The explicit icon replaces the question mark that the call above shows without one.
        ui::ask("Silinsin mi?", ui::AskKind::OkCancel, {}, ui::AskIcon::Information);
        EXPECT_EQ(icon, QMessageBox::Information);
    }
    // With no script each box is rejected at once, as when the user closes it. That counts as the
    // refusing answer of its kind: No for YesNo, Cancel for OkCancel.
    testing_support::ModalScript closed;
    EXPECT_EQ(ui::ask("Silinsin mi?", ui::AskKind::YesNo), ui::Answer::No);
    EXPECT_EQ(ui::ask("Devam?", ui::AskKind::OkCancel), ui::Answer::Cancel);
}

} // namespace
