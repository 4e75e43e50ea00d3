/*
 * Checks where dialogs, message boxes and problem windows appear: over the window that opens them,
 * inside the screen and wide enough for their title. Each test opens windows through a
 * ModalScript, whose script runs while the dialog is showing; geometry and transient parents are
 * read there and mostly compared after the call returns. Opening one window from within another's
 * script reproduces nested modal windows.
 */
#include "support/qt_helpers.h"
#include "ui/qt/problem_windows.h"
#include "ui/qt/qt_messages.h"
#include "ui/qt/title_room.h"
#include "ui/qt/window_placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QRect Room() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A widget has no window handle until its native window has been created, so null can mean either
// that or no transient parent.
QWindow* TransientParentOf(const QWidget& window) {
    return window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
}

// Integer centres round for even and odd sizes, so a small gap is let through. It is the sum over
// both axes: (1, 1) passes and (2, 1) does not.
bool CentredOn(const QWidget& window, const QWidget& opener) {
    const QPoint gap = window.frameGeometry().center() - opener.frameGeometry().center();
    return gap.manhattanLength() <= 2;
}

// A main window and two dialogs it owns, as the program makes them once at start-up.
class Placement : public testing::Test {
protected:
    void SetUp() override {
        main.setObjectName("Main");
        main.setGeometry(Room().left() + 40, Room().top() + 30, 500, 400);
        main.show();
        for (QDialog* dialog : {&first, &second}) {
            dialog->resize(200, 120);
            new QLabel("İÖÜĞŞÇ", dialog);
        }
        first.setObjectName("First");
        second.setObjectName("Second");
    }

    // main is declared first and so destroyed last. The dialogs leave their parent before it goes;
    // in the other order main would delete children that are members, not heap objects.
    QWidget main;
    QDialog first{&main};
    QDialog second{&main};
};

TEST_F(Placement, ADialogIsTransientForTheModalWindowThatOpensItAndCentredOnIt) {
    // The editor's dialogs open over the editor, not over the main window that owns them.
    first.resize(400, 300);
    QWindow* secondsParent = nullptr;
    bool secondCentred = false;
    // The script is entered twice: opening first runs it, and its call for second runs it again,
    // nested, while first is still showing. The placement of second is therefore read with its
    // opener on screen.
    testing_support::ModalScript script([&](QDialog& dialog) {
        if (&dialog == &first) {
            ui::showModal(second);
        } else {
            secondsParent = TransientParentOf(second);
            secondCentred = CentredOn(second, first);
        }
    });
    ui::showModal(first);
    EXPECT_EQ(TransientParentOf(first), main.windowHandle());
    EXPECT_EQ(secondsParent, first.windowHandle());
    EXPECT_TRUE(secondCentred);
    EXPECT_EQ(script.shown, (std::vector<QString>{"First", "Second"}));

    // At the next opening from the main window it is transient for that one again.
    testing_support::ModalScript again([&](QDialog&) {
        secondsParent = TransientParentOf(second);
        secondCentred = CentredOn(second, main);
    });
    ui::showModal(second);
    EXPECT_EQ(secondsParent, main.windowHandle());
    EXPECT_TRUE(secondCentred);
}

TEST_F(Placement, AWindowStaysInsideTheScreenWhateverItsOpenerAndSize) {
    const QRect room = Room();
    // In the first case the opener's centre is about 81 pixels from the right edge, so a 300 wide
    // dialog centred on it would stick out by about 70 and has to be moved. In the last case
    // moving cannot help: the dialog is 300 wider and 200 taller than the room, so it has to
    // shrink.
    const struct {
        QRect opener;
        QSize dialog;
    } cases[] = {
        {{room.right() - 150, room.bottom() - 100, 140, 90}, {300, 200}}, // opener in a corner
        {{room.left(), room.top(), 100, 80}, {300, 200}},                 // the other corner
        {{room.left() + 10, room.top() + 10, 200, 150},
         {room.width() + 300, room.height() + 200}}, // larger than the screen
    };
    for (const auto& c : cases) {
        main.setGeometry(c.opener);
        first.resize(c.dialog);
        QRect shown;
        // frameGeometry includes the window frame, so the title bar must fit on the screen as well
        // as the contents.
        testing_support::ModalScript script(
            [&](QDialog& dialog) { shown = dialog.frameGeometry(); });
        ui::showModal(first);
        EXPECT_TRUE(room.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    }
}

TEST_F(Placement, ADialogIsWideEnoughForItsWholeTitle) {
    first.setWindowTitle("SINIFLARA SANVEKLARDA VERDIGINIZ DERS SAATLERI");
    // A fixed size sets both the minimum and maximum width to 150, so a plain resize could not
    // make room for the title.
    first.setFixedSize(150, 100);
    int width = 0;
    testing_support::ModalScript script([&](QDialog& dialog) { width = dialog.width(); });
    ui::showModal(first);
    EXPECT_GE(width, ui::qt::TitleBarWidth(first));
}

TEST_F(Placement, AMessageBoxIsTitledTransientCentredAndWideEnoughForItsTitle) {
    ui::qt::QtMessages boxes;
    ui::ScopedMessageHandler scope(&boxes);
    for (const std::string caption : {"", "Veritabanı Hatası"}) {
        QString title;
        int width = 0;
        int room = 0;
        QWindow* parent = nullptr;
        bool centred = false;
        testing_support::ModalScript script([&](QDialog& box) {
            // The same script serves both windows: for first it opens the message box and returns,
            // so the values below come from the box alone.
            if (&box == &first) {
                ui::message("Ad", caption);
                return;
            }
            title = box.windowTitle();
            width = box.width();
            // Measured while the box exists, since only the script has access to it.
            room = ui::qt::TitleBarWidth(box);
            parent = TransientParentOf(box);
            centred = CentredOn(box, first);
        });
        ui::showModal(first);
        EXPECT_EQ(title, caption.empty() ? "SANVEK" : QString::fromStdString(caption));
        EXPECT_GE(width, room);
        EXPECT_EQ(parent, first.windowHandle());
        EXPECT_TRUE(centred);
    }
}

TEST_F(Placement, AProblemWindowIsTitledLikeEveryBoxAndOpensOverTheModalWindow) {
    ui::qt::QtProblemWindows windows;
    QWidget* problems = nullptr;
    QWindow* parent = nullptr;
    bool centred = false;
    testing_support::ModalScript script([&](QDialog&) {
        ui::ProblemWindow& window = windows.MakeProblemWindow();
        window.AddLine("9-A: 3 saat eksik");
        window.Show();
        // The interface is not itself a widget type, so the cast crosses to the QWidget side of
        // the same object.
        problems = dynamic_cast<QWidget*>(&window);
        parent = TransientParentOf(*problems);
        centred = CentredOn(*problems, first);
    });
    // The problem window is opened with Show and does not pass through the script. It is made
    // inside first's script so that first is the open modal window at that moment.
    first.resize(600, 500);
    ui::showModal(first);
    ASSERT_NE(problems, nullptr);
    EXPECT_EQ(problems->windowTitle(), "SANVEK");
    EXPECT_EQ(parent, first.windowHandle());
    EXPECT_TRUE(centred);
}

} // namespace
