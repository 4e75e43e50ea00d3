#pragma once

#include <functional>

class QDialog;
class QWidget;

// Modal dialogs through one replaceable hook: the program runs them for real, a test
// installs a script that acts on the shown dialog and closes it.
namespace ui {

// Returns the dialog's result code.
using ModalHook = std::function<int(QDialog&)>;

// Places the dialog over the window that opens it (transient for it, centred on it, inside
// the screen), then runs it.
int showModal(QDialog& dialog);

// The innermost dialog that showModal is running and that is on screen, other than except.
QWidget* InnermostModal(const QWidget* except);

// Installs a hook and returns the one it replaces; an empty hook restores QDialog::exec.
ModalHook SetModalHook(ModalHook hook);

class ScopedModalHook {
public:
    explicit ScopedModalHook(ModalHook hook) : previous_(SetModalHook(std::move(hook))) {}
    ~ScopedModalHook() { SetModalHook(std::move(previous_)); }
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;

private:
    ModalHook previous_;
};

} // namespace ui
