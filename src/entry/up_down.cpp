/*
 * A small spin control without a text field: mouse clicks on the two arrows and the Up and Down
 * keys all go through Press, the one place where the user's steps change the counter. The owner
 * sets range and position, and learns of a step through onStep.
 */
#include "entry/up_down.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

namespace entry {

namespace {

QToolButton* Arrow(Qt::ArrowType type, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setToolTip(tip);
    button->setFixedSize(22, 13);
    // The buttons take no focus, so the keys stay with the UpDown itself, whose keyPressEvent
    // handles them.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDown::UpDown(const char* objectName, QWidget* parent)
    : QWidget(parent), upButton(Arrow(Qt::UpArrow, "Sonraki", this)),
      downButton(Arrow(Qt::DownArrow, "Önceki", this)) {
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(upButton);
    layout->addWidget(downButton);
    connect(upButton, &QToolButton::clicked, this, [this] { Press(true); });
    connect(downButton, &QToolButton::clicked, this, [this] { Press(false); });
}

// The position is not pulled into the new range; from outside it, Press only steps back towards
// the range.
void UpDown::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void UpDown::Press(bool up) {
    // With a range of 1 to 5, up at 5 and down at 1 return here without onStep. The test before
    // the step also keeps the counter from overflowing at INT_MAX.
    if (up ? position_ >= maximum_ : position_ <= minimum_)
        return;
    // Moved before the callback, so onStep already reads the new Position().
    position_ += up ? 1 : -1;
    if (onStep)
        onStep(up);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Press(event->key() == Qt::Key_Up);
        return;
    }
    QWidget::keyPressEvent(event);
}

// A frame around the arrows while the keys reach them.
void UpDown::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The frame depends on hasFocus(), so a focus change needs a repaint.
    update();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace entry
