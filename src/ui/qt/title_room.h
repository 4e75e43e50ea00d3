#pragma once

class QWidget;

namespace ui::qt {

// The width a window needs to show its whole title beside the window manager's icon and
// buttons.
int TitleBarWidth(const QWidget& window);

} // namespace ui::qt
