#pragma once

#include <QApplication>

namespace ui::qt {

// The application object. Its event delivery is the program's default error handler:
// an exception leaving an event handler is shown in a message box with its text, the
// handler stops there and the program keeps running.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the exception in flight the way the default error handler does; call it only
// inside a catch block.
void ShowCurrentException();

} // namespace ui::qt
