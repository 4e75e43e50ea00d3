#pragma once

#include <functional>

class QDialog;

// Modal dialogs through one replaceable hook: the program runs them for real, a test
// installs a script that acts on the shown dialog and closes it.
namespace ui {

// Returns the dialog's result code.
using ModalHook = std::function<int(QDialog&)>;

int showModal(QDialog& dialog);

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
