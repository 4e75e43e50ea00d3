#include "app/db_progress_bar.h"

#include "ui/qt/window_placement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace app {
namespace {

// How long a pass waits for the window manager to put the window on screen.
constexpr qint64 kMapWaitMs = 1000;
// Steps come far more often than the eye sees them.
constexpr qint64 kPaintEveryMs = 25;

// The percentage a bar from 0 to `maximum` shows at `value` ("%p%"), worked out as the bar
// does; -1 where it shows none (no maximum, or no value).
int ShownPercent(int value, int maximum) {
    if (maximum <= 0 || value < 0)
        return -1;
    return static_cast<int>(static_cast<qint64>(value) * 100 / maximum);
}

} // namespace

bool MovesTheBar(int shown, int position, int maximum) {
    if (position == shown || position > maximum)
        return false;
    return maximum <= 0 || ShownPercent(position, maximum) != ShownPercent(shown, maximum);
}

TFormDBProgressBar::TFormDBProgressBar(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowDoesNotAcceptFocus),
      Label1(new QLabel(this)), ProgressBar1(new QProgressBar(this)), late_(new QTimer(this)) {
    setObjectName("FormDBProgressBar");
    setWindowTitle("Lütfen Bekleyiniz...");
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(true);
    ProgressBar1->setFormat("%p%");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    setFixedSize(380, 96);
    late_->setSingleShot(true);
    late_->setInterval(kPaintEveryMs);
    connect(late_, &QTimer::timeout, this, [this] { HandPosition(); });
}

void TFormDBProgressBar::SetCaption(const std::string& caption) {
    Label1->setText(QString::fromStdString(caption));
}

void TFormDBProgressBar::SetMaximum(int maximum) {
    // A negative maximum becomes 0. Qt shows a bar whose minimum and maximum are both 0 as a busy
    // indicator without a percentage.
    ProgressBar1->setRange(0, std::max(0, maximum));
}

void TFormDBProgressBar::SetPosition(int position) {
    position_ = position;
}

// Handing the bar a value works out its style, text and geometry and repaints it at once,
// which costs far more than a step of a pass.
void TFormDBProgressBar::HandPosition() {
    if (MovesTheBar(ProgressBar1->value(), position_, ProgressBar1->maximum()))
        ProgressBar1->setValue(position_);
}

void TFormDBProgressBar::Show() {
    HandPosition();
    ui::qt::PlaceOver(*this, ui::qt::OpenerOf(this));
    show();
    raise();
    // Painting does nothing until the window manager has mapped and exposed the window.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kMapWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
    sincePainted_.invalidate();
    LetPaint();
}

// Hidden first: the bar then takes the pass's last position without painting it.
void TFormDBProgressBar::Close() {
    late_->stop();
    hide();
    HandPosition();
}

bool TFormDBProgressBar::IsShown() const {
    return isVisible();
}

// A pass that stops between paints without closing the window still shows where it
// stopped once the window's events run.
void TFormDBProgressBar::Repaint() {
    if (!sincePainted_.isValid() || sincePainted_.elapsed() >= kPaintEveryMs)
        LetPaint();
    else if (!late_->isActive() &&
             MovesTheBar(ProgressBar1->value(), position_, ProgressBar1->maximum()))
        late_->start();
}

void TFormDBProgressBar::LetPaint() {
    late_->stop();
    HandPosition();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePainted_.start();
}

} // namespace app
