/*
 * Walks the window's focus chain and gives the focus to the first widget that IsField accepts.
 */
#include "ui/qt/first_field.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace ui::qt {
namespace {

bool IsField(QWidget& window, QWidget* w) {
    // isVisibleTo asks whether the widget would show once the window does, so the test also works
    // before the window is on screen.
    if (!window.isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
        !w->isVisibleTo(&window))
        return false;
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly())
        return false;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w); spin && spin->isReadOnly())
        return false;
    return true;
}

} // namespace

void FocusFirstField(QWidget& window) {
    // The focus chain is a ring, so coming back to the window means that no field was found.
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (IsField(window, w)) {
            w->setFocus(Qt::TabFocusReason);
            // The focus-in comes only when the window is activated, and not as by Tab.
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->selectAll();
            return;
        }
}

} // namespace ui::qt
