#include "ui/qt/title_room.h"

#include <QWidget>

namespace ui::qt {

// Room beside the title for the window manager's icon and buttons.
constexpr int kTitleBarRoom = 200;

int TitleBarWidth(const QWidget& window) {
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
}

} // namespace ui::qt
