#pragma once

#include "ui/controls.h"

#include <string>

namespace db {

// The progress protocol of long database passes over the shared progress window.
// Without an installed window the protocol keeps its count and shows nothing.
void SetProgressSink(ui::ProgressSink* sink);

// Position 0, the maximum and the caption set; with a maximum above 0 the window is
// closed and shown again in front. With 0 or less it stays as it was.
void ShowDbProgress(int maximum, const std::string& caption);
// Position + 1 and a repaint; the window closes when the position reaches the maximum.
void StepDbProgress();
// Closes the window of a pass that ended before its maximum (after an error).
void EndDbProgress();

// Runs a pass that shows the window: when it throws, the window is closed before the error
// goes on, so that no failed pass leaves it on the screen.
template <typename Pass> decltype(auto) RunDbProgressPass(Pass&& pass) {
    try {
        return pass();
    } catch (...) {
        EndDbProgress();
        throw;
    }
}

} // namespace db
