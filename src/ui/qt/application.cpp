/*
 * Wraps Qt's event delivery in a catch-all, so an exception from an event handler ends in an error
 * box instead of unwinding into Qt's event loop.
 */
#include "ui/qt/application.h"

#include "ui/messages.h"

#include <exception>

namespace ui::qt {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

void ShowCurrentException() {
    try {
        // Rethrows the exception being handled to sort it by type; with none in flight this would
        // call std::terminate.
        throw;
    } catch (const std::exception& e) {
        ui::error(e.what());
    } catch (...) {
        // Anything else thrown carries no text of its own.
        ui::error(std::string());
    }
}

} // namespace ui::qt
