/*
 * Runs modal dialogs through the installed hook or QDialog::exec and keeps the running ones in
 * gRunning, outermost first, so that the innermost is found from the back.
 */
#include "ui/qt/modal.h"

#include "ui/qt/window_placement.h"

#include <QDialog>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace ui {
namespace {

ModalHook gHook;
std::vector<QPointer<QDialog>> gRunning;

struct Running {
    explicit Running(QDialog& dialog) { gRunning.emplace_back(&dialog); }
    // Nested dialogs end in reverse order of their start, so the last entry is this one, also when
    // an exception leaves the hook.
    ~Running() { gRunning.pop_back(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

} // namespace

int showModal(QDialog& dialog) {
    const qt::PlaceWhenShown placing(dialog, qt::OpenerOf(&dialog));
    const Running running(dialog);
    return gHook ? gHook(dialog) : dialog.exec();
}

QWidget* InnermostModal(const QWidget* except) {
    // An entry whose dialog was destroyed reads null and is passed over.
    const auto shown = std::find_if(gRunning.rbegin(), gRunning.rend(), [except](const auto& d) {
        return d && d != except && d->isVisible();
    });
    return shown == gRunning.rend() ? nullptr : shown->data();
}

ModalHook SetModalHook(ModalHook hook) {
    ModalHook previous = std::move(gHook);
    gHook = std::move(hook);
    return previous;
}

} // namespace ui
