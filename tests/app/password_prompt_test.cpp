/*
 * Checks the password dialog in two ways: through AskPasswordOnScreen, with a script typing and
 * confirming or cancelling, and as a directly built dialog whose texts and widths are measured.
 * The script must exist before the call, which returns only when the dialog has closed.
 */
#include "config/password_prompt.h"
#include "support/qt_helpers.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const std::string kPath = "/home/kullanici/.local/share/W3917/data/sanvek.db";

TEST(PasswordPrompt, TheTypedPasswordComesBackOnlyOnTamam) {
    {
        testing_support::ModalScript script([](QDialog& dialog) {
            auto& prompt = static_cast<config::PasswordDialog&>(dialog);
            EXPECT_EQ(prompt.Edit1->echoMode(), QLineEdit::Password);
            QTest::keyClicks(prompt.Edit1, "gizli sifre");
            // Return in the edit field has to act as Tamam.
            QTest::keyClick(prompt.Edit1, Qt::Key_Return);
        });
        EXPECT_EQ(config::AskPasswordOnScreen(kPath), "gizli sifre");
    }
    testing_support::ModalScript cancel([](QDialog& dialog) {
        auto& prompt = static_cast<config::PasswordDialog&>(dialog);
        QTest::keyClicks(prompt.Edit1, "yarim");
        QTest::mouseClick(prompt.BitBtn2, Qt::LeftButton);
    });
    // Cancelling drops the typed text and gives no value at all, which differs from an empty
    // password.
    EXPECT_EQ(config::AskPasswordOnScreen(kPath), std::nullopt);
}

// Like every other dialog: plain buttons, and room for the title beside the window
// manager's buttons and for the whole path.
TEST(PasswordPrompt, PlainButtonsAndRoomForTheTitleAndThePath) {
    // The short path leaves the title to decide the width; the long one makes the label need more
    // room.
    for (const std::string& path : {std::string("a.db"), kPath}) {
        config::PasswordDialog dialog(path);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Veritabanı Şifresi");
        EXPECT_EQ(dialog.BitBtn1->text(), "Tamam");
        EXPECT_EQ(dialog.BitBtn2->text(), "Vazgeç");
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
        // The 150 pixels beyond the title's text are the room for the window manager's buttons.
        EXPECT_GE(dialog.width(),
                  dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 150);
        EXPECT_GE(dialog.Label1->width(), dialog.Label1->sizeHint().width());
        EXPECT_NE(dialog.Label1->text().toStdString().find(path), std::string::npos);
    }
}

} // namespace
