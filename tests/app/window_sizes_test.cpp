/*
 * Measures windows that are created but not shown: their least size against a small screen, and
 * the flags and limits of two fixed-size ones. Styles are polished and layouts activated first,
 * since an unshown window's hints and limits are not settled before that.
 */
#include "app/db_progress_bar.h"
#include "app_fixture.h"
#include "engine/qt/form19_run.h"

#include <QLayout>
#include <QWidget>

namespace {

// The smallest screen every window must fit whole, with room for the window manager's
// title bar and borders.
constexpr QSize kSmallScreen(1280, 800);
// Leaves a window at most 1280 - 12 = 1268 by 800 - 36 = 764.
constexpr QSize kFrame(2 * 6, 36);

class WindowSizes : public AppTest {};

TEST_F(WindowSizes, EveryWindowMadeAtStartFitsASmallScreen) {
    app::TForm1& form = Make();
    int windows = 0;
    // Ordinary controls are found too and skipped below; the main form is not its own child and is
    // not measured.
    for (QWidget* window : form.findChildren<QWidget*>()) {
        if (!window->isWindow())
            continue;
        ++windows;
        window->ensurePolished();
        if (QLayout* layout = window->layout())
            layout->activate();
        // Takes the larger of the set minimum and the layout's need, separately for width and
        // height.
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        EXPECT_LE(least.width() + kFrame.width(), kSmallScreen.width())
            << window->objectName().toStdString();
        EXPECT_LE(least.height() + kFrame.height(), kSmallScreen.height())
            << window->objectName().toStdString();
    }
    // Guards against a search that finds few windows and passes without checking much.
    EXPECT_GT(windows, 30);
}

// Window managers that ignore the flags' button hints still offer no maximise for a window
// of fixed size.
TEST_F(WindowSizes, TheRunAndProgressWindowsOfferNoTitleBarButtonsAndKeepOneSize) {
    app::TForm1& form = Make();
    for (QWidget* window : std::initializer_list<QWidget*>{static_cast<QWidget*>(form.Form19),
                                                           form.FormDBProgressBar}) {
        ASSERT_NE(window, nullptr);
        window->ensurePolished();
        window->layout()->activate();
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << window->objectName().toStdString();
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint))
            << window->objectName().toStdString();
        EXPECT_EQ(window->minimumSize(), window->maximumSize())
            << window->objectName().toStdString();
    }
}

} // namespace
