#include "app/db_progress_bar.h"
#include "db/progress.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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
    // The bar takes the position when the window next paints.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.ProgressBar1->value() == 2; }, 5000));
    db::StepDbProgress();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.ProgressBar1->value(), 3);
    // Further steps leave it closed.
    db::StepDbProgress();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.ProgressBar1->value(), 3);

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

// The percentage text of a bar from 0 to `maximum` at `position`; none without a maximum.
QString PercentText(int position, int maximum) {
    if (maximum <= 0)
        return QString();
    return QString::number(static_cast<qint64>(std::min(position, maximum)) * 100 / maximum) + "%";
}

TEST(ProgressBarSteps, TheBarIsHandedAPositionOnlyWhenItsPercentageChanges) {
    struct Case {
        int shown, position, maximum;
        bool handed;
    } cases[] = {
        {0, 1, 1000, false},
        {0, 9, 1000, false},
        {9, 10, 1000, true},
        {999, 1000, 1000, true},
        {2, 3, 3, true},
        {0, 1, 3, true},
        {3, 4, 3, false},
        {1000, 0, 1000, true},
        {0, 0, 5, false},
        {-1, 0, 5, true},
        {0, 0, 0, false},
        {0, 1, 0, false},
        {20000, 20001, 2000000000, false},
        {19999999, 20000000, 2000000000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::MovesTheBar(c.shown, c.position, c.maximum), c.handed)
            << c.shown << " -> " << c.position << " of " << c.maximum;
}

// Records the text of the bar whenever it is painted, with the step of the pass then.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QProgressBar* bar) : bar_(bar) { bar_->installEventFilter(this); }
    ~PaintedTexts() override { bar_->removeEventFilter(this); }
    int step = 0;
    std::vector<std::pair<int, QString>> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seen.emplace_back(step, bar_->text());
        return false;
    }

private:
    QProgressBar* bar_;
};

// Passes one after another, each (maximum, steps), as fast as they can step; one that stops
// short of its maximum ends as after an error. Whenever the bar paints it shows the
// percentage of the step the pass has reached; it is handed a value only when that changes
// its percentage, and no more often than the window paints (once in its paint interval),
// however many percentages a pass goes through; and it ends holding the pass's last
// position.
TEST_F(ProgressWindow, ThePassHandsTheBarItsPositionWhenTheWindowPaintsAndWhenItCloses) {
    struct Pass {
        int maximum, steps;
    };
    const std::vector<std::vector<Pass>> cases = {
        {{16459, 16459}},
        {{1234, 1234}, {1234, 1234}},
        {{200, 100}, {3, 1}, {3, 3}},
        {{1000, 1000}, {1000, 15}, {7, 9}},
        {{500, 500}, {0, 2}, {150, 150}},
        {{40, 40}, {64000, 63999}, {64000, 64000}},
    };
    QStringList handed;
    QObject::connect(window.ProgressBar1, &QProgressBar::valueChanged,
                     [&] { handed << window.ProgressBar1->text(); });
    PaintedTexts painted(window.ProgressBar1);
    for (const auto& passes : cases) {
        for (const Pass& pass : passes) {
            SCOPED_TRACE(testing::Message() << pass.maximum << " / " << pass.steps);
            handed.clear();
            painted.seen.clear();
            painted.step = 0;
            QElapsedTimer took;
            took.start();
            db::ShowDbProgress(pass.maximum, "Bilgiler Güncelleniyor...");
            EXPECT_EQ(window.ProgressBar1->text(), PercentText(0, pass.maximum));
            for (int step = 1; step <= pass.steps; ++step) {
                painted.step = step;
                db::StepDbProgress();
            }
            if (pass.steps < pass.maximum)
                db::EndDbProgress();
            const qint64 ms = took.elapsed();
            EXPECT_FALSE(window.isVisible());
            if (pass.maximum > 0) {
                EXPECT_EQ(window.ProgressBar1->value(), std::min(pass.steps, pass.maximum));
            }
            for (const auto& [step, text] : painted.seen)
                ASSERT_EQ(text, PercentText(step, pass.maximum)) << "painted at step " << step;
            // The showing, the close, and one for each paint interval the pass lasted; a
            // slow machine only allows more.
            EXPECT_LE(handed.size(), std::min<qint64>(101, 3 + ms / 20)) << ms << " ms";
            for (qsizetype i = 1; i < handed.size(); ++i)
                ASSERT_NE(handed[i], handed[i - 1])
                    << "handed again at " << handed[i].toStdString();
        }
    }
}

// A pass that ends between two paints and leaves the window open (it stepped less than its
// maximum, without an error) still shows where it ended once the window's events run.
TEST_F(ProgressWindow, AWindowLeftOpenShowsThePositionThePassEndedAt) {
    db::ShowDbProgress(1000, "Kayitlar Kontrol Ediliyor...");
    for (int step = 0; step < 15; ++step)
        db::StepDbProgress();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.ProgressBar1->value() == 15; }, 5000));
    EXPECT_EQ(window.ProgressBar1->text(), "1%");
    EXPECT_TRUE(window.isVisible());
    db::EndDbProgress();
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
