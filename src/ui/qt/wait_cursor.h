#pragma once

#include "ui/wait_indicator.h"

namespace ui::qt {

// The wait cursor over every window of the program while it waits.
class QtWaitCursor : public WaitIndicator {
public:
    void BeginWait() override;
    void EndWait() override;
};

} // namespace ui::qt
