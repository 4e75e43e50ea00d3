/*
 * Makes the problem windows and tracks them through guarded pointers: a window deletes itself when
 * closed, its QPointer turns null, and the maker deletes at its own end whichever are left.
 */
#include "ui/qt/problem_windows.h"

#include "ui/qt/qt_messages.h"
#include "ui/qt/window_placement.h"

#include <QPlainTextEdit>

namespace ui::qt {

QtProblemWindow::QtProblemWindow() : Memo1(new QPlainTextEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kProgramCaption);
    setGeometry(100, 100, 400, 500);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setGeometry(20, 20, 340, 420);
}

void QtProblemWindow::AddLine(const std::string& line) {
    Memo1->appendPlainText(QString::fromStdString(line));
}

void QtProblemWindow::Show() {
    PlaceOver(*this, OpenerOf(this));
    show();
    raise();
}

QtProblemWindows::~QtProblemWindows() {
    for (const QPointer<QtProblemWindow>& window : windows_)
        delete window.data();
}

ProblemWindow& QtProblemWindows::MakeProblemWindow() {
    // Entries of windows closed since the last call are dropped here, so the list does not grow
    // with each check.
    std::erase_if(windows_, [](const QPointer<QtProblemWindow>& w) { return w.isNull(); });
    windows_.push_back(new QtProblemWindow);
    return *windows_.back();
}

} // namespace ui::qt
