#include "ui/qt/title_room.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace ui::qt {

// Room beside the title for the window manager's icon and buttons.
constexpr int kTitleBarRoom = 200;

int TitleBarWidth(const QWidget& window) {
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
}

int TextLineHeight(const QFontMetrics& metrics) {
    const QRect ink = metrics.tightBoundingRect(QString::fromUtf8("İÖÜĞŞÇ"));
    const int over = std::max({0, -ink.top() - metrics.ascent(), ink.bottom() - metrics.descent()});
    return metrics.height() + 2 * over;
}

} // namespace ui::qt
