/*
 * Sends progress calls through the db functions to a real progress window and checks when it
 * shows, counts and closes. The window is registered as the process-wide sink for each test, so
 * the tests never call it directly to advance it.
 */
#include "app/db_progress_bar.h"
#include "db/progress.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

class ProgressWindow : public testing::Test {
protected:
    void SetUp() override { db::SetProgressSink(&window); }
    // TearDown runs before the fixture's members are destroyed, so the sink never points to a dead
    // window.
    void TearDown() override { db::SetProgressSink(nullptr); }
    app::TFormDBProgressBar window;
};

TEST_F(ProgressWindow, TitleAndControls) {
    EXPECT_EQ(window.windowTitle(), "Lütfen Bekleyiniz...");
    EXPECT_EQ(window.findChild<QLabel*>("Label1"), window.Label1);
    EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1"), window.ProgressBar1);
    EXPECT_EQ(window.ProgressBar1->maximum(), 100);
    // The alignment also carries vertical flags, so only the horizontal one is compared.
    EXPECT_EQ(window.Label1->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(ProgressWindow, ZeroMaximumLeavesItHiddenAndStepsDoNotShowIt) {
    // A maximum of 0 means there is nothing to count.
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
    // The third step reaches the maximum of 3, and that alone closes the window.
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

} // namespace
