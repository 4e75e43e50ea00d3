#pragma once

#include "app/main_menu.h"

#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace app {

// The picture lies at kPictureOrigin of the window's client area.
inline constexpr QPoint kPictureOrigin{0, 23};
inline constexpr QSize kPictureSize{783, 628};
inline constexpr QSize kClientSize{786, 662};

// The picture's background gradient over area.
void PaintMenuBackground(QPainter& p, const QRect& area);

// Draws the menu picture: every entry's caption painted under its hot spot.
QImage DrawMenuPicture();

} // namespace app
