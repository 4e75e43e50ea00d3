/*
 * Forwards wait calls to the installed indicator, or to one that does nothing, so callers need no
 * check.
 */
#include "ui/wait_indicator.h"

namespace ui {
namespace {

class NoIndicator : public WaitIndicator {
public:
    void BeginWait() override {}
    void EndWait() override {}
};

NoIndicator gNone;
WaitIndicator* gIndicator = &gNone;

} // namespace

WaitIndicator* SetWaitIndicator(WaitIndicator* indicator) {
    // nullptr stands for the default, so the result can be passed back to restore it.
    WaitIndicator* previous = gIndicator == &gNone ? nullptr : gIndicator;
    gIndicator = indicator ? indicator : &gNone;
    return previous;
}

void BeginWait() {
    gIndicator->BeginWait();
}

void EndWait() {
    gIndicator->EndWait();
}

} // namespace ui
