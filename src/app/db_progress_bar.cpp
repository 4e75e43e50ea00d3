/*
 * Shows a caption and a percentage bar in a small fixed-size window, which a long pass drives
 * through the ui::ProgressSink calls.
 */
#include "app/db_progress_bar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

TFormDBProgressBar::TFormDBProgressBar(QWidget* parent)
    : QWidget(parent, Qt::Dialog), Label1(new QLabel(this)), ProgressBar1(new QProgressBar(this)) {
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
    // With a maximum of 50, a position of 51 leaves the bar where it was.
    if (position <= ProgressBar1->maximum())
        ProgressBar1->setValue(position);
}

void TFormDBProgressBar::Show() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void TFormDBProgressBar::Close() {
    hide();
}

bool TFormDBProgressBar::IsShown() const {
    return isVisible();
}

void TFormDBProgressBar::Repaint() {
    // Qt's repaint() paints at once instead of queueing the work, so the bar can move while a pass
    // keeps the event loop waiting.
    repaint();
}

} // namespace app
