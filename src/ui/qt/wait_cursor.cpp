#include "ui/qt/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui::qt {

// The window thread is held by the wait, so the cursor must change without the event
// loop: the platform takes an override cursor at once.
void QtWaitCursor::BeginWait() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtWaitCursor::EndWait() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ui::qt
