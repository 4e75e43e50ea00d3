#pragma once

// Shown while the program waits on something outside it (a database file another program
// holds), so that a window that does not answer for a moment says why. The program
// installs a wait cursor; the default shows nothing.
namespace ui {

class WaitIndicator {
public:
    virtual ~WaitIndicator() = default;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

// Installs an indicator and returns the one it replaces; nullptr restores the default.
WaitIndicator* SetWaitIndicator(WaitIndicator* indicator);
void BeginWait();
void EndWait();

} // namespace ui
