/*
 * Runs a dialog through one global hook when it is set, and through QDialog::exec when it is
 * empty.
 */
#include "ui/qt/modal.h"

#include <QDialog>

namespace ui {
namespace {

ModalHook gHook;

} // namespace

int showModal(QDialog& dialog) {
    return gHook ? gHook(dialog) : dialog.exec();
}

ModalHook SetModalHook(ModalHook hook) {
    ModalHook previous = std::move(gHook);
    gHook = std::move(hook);
    return previous;
}

} // namespace ui
