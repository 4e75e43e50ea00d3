#include "app/db_progress_bar.h"
#include "db/progress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace {

class ProgressWindow : public testing::Test {
protected:
    void SetUp() override { db::SetProgressSink(&window); }
    void TearDown() override { db::SetProgressSink(nullptr); }
    app::TFormDBProgressBar window;
};

TEST_F(ProgressWindow, TitleAndControls) {
    EXPECT_EQ(window.windowTitle(), "Lütfen Bekleyiniz...");
    EXPECT_EQ(window.findChild<QLabel*>("Label1"), window.Label1);
    EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1"), window.ProgressBar1);
    EXPECT_EQ(window.ProgressBar1->maximum(), 100);
    EXPECT_EQ(window.Label1->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(ProgressWindow, ZeroMaximumLeavesItHiddenAndStepsDoNotShowIt) {
    db::ShowDbProgress(0, "Bilgiler Kaydediliyor...");
    EXPECT_FALSE(window.isVisible());
    db::StepDbProgress();
    db::StepDbProgress();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindow, ShowsWithTheCaptionAndClosesItselfAtTheMaximum) {
    db::ShowDbProgress(3, "Tablolar Oluşturuluyor...");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Label1->text(), "Tablolar Oluşturuluyor...");
    EXPECT_EQ(window.ProgressBar1->maximum(), 3);
    EXPECT_EQ(window.ProgressBar1->value(), 0);
    db::StepDbProgress();
    db::StepDbProgress();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ProgressBar1->value(), 2);
    db::StepDbProgress();
    EXPECT_FALSE(window.isVisible());
    // Further steps leave it closed.
    db::StepDbProgress();
    EXPECT_FALSE(window.isVisible());

    // A new pass starts from 0 with its own caption.
    db::ShowDbProgress(2, "Bilgiler Güncelleniyor...");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ProgressBar1->value(), 0);
    EXPECT_EQ(window.Label1->text(), "Bilgiler Güncelleniyor...");
}

TEST_F(ProgressWindow, APassLetsTheWindowPaintItsCaptionAndValueAsItAdvances) {
    struct Seen {
        bool exposed = false;
        QString caption;
        int value = -1;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        seen.push_back({window.windowHandle() && window.windowHandle()->isExposed(),
                        window.Label1->text(), window.ProgressBar1->value()});
    };
    db::ShowDbProgress(3, "Tablolar Oluşturuluyor...");
    EXPECT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
    // A queued call runs only where the pass lets pending events run; one left over goes
    // with its context at the end of the test.
    QObject context;
    for (int step = 0; step < 2; ++step) {
        QMetaObject::invokeMethod(&context, look, Qt::QueuedConnection);
        QThread::msleep(30);
        db::StepDbProgress();
    }
    ASSERT_EQ(seen.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(seen[i].exposed);
        EXPECT_EQ(seen[i].caption, "Tablolar Oluşturuluyor...");
        EXPECT_EQ(seen[i].value, i + 1);
    }
    db::StepDbProgress();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindow, ASmallDialogWithoutMinimiseOrMaximiseOverTheWindowThatStartedTheWork) {
    QWidget opener;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    opener.setGeometry(room.left() + 20, room.top() + 10, 600, 420);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    db::ShowDbProgress(2, "Bilgiler Kaydediliyor...");
    EXPECT_EQ(window.windowHandle()->transientParent(), opener.windowHandle());
    const QPoint gap = window.frameGeometry().center() - opener.frameGeometry().center();
    EXPECT_LE(gap.manhattanLength(), 2);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_LE(window.width(), opener.width());
    db::StepDbProgress();
    db::StepDbProgress();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
