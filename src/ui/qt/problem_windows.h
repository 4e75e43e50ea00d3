#pragma once

#include "ui/problem_window.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QPlainTextEdit;

namespace ui::qt {

// A plain window listing problems one per line, over the window that found them.
class QtProblemWindow : public QWidget, public ProblemWindow {
public:
    QtProblemWindow();
    void AddLine(const std::string& line) override;
    void Show() override;

    QPlainTextEdit* Memo1;
};

// Makes the problem windows on screen; each one goes when the user closes it.
class QtProblemWindows : public ProblemWindowMaker {
public:
    ~QtProblemWindows() override;
    ProblemWindow& MakeProblemWindow() override;

private:
    std::vector<QPointer<QtProblemWindow>> windows_;
};

} // namespace ui::qt
