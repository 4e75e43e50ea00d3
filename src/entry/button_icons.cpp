/*
 * Paints the two 24 by 24 icons in memory. Draw supplies a painter over a transparent pixmap, runs
 * the given paint function on it and wraps the result as an icon.
 */
#include "entry/button_icons.h"

#include <QPainter>
#include <QPixmap>

namespace entry {
namespace {

constexpr int kSize = 24;
const QColor kOutline(38, 62, 104);
const QColor kSheet(255, 255, 255);
const QColor kLines(120, 140, 170);
const QColor kBoard(196, 146, 82);

// A sheet of paper with a few lines of writing.
void Sheet(QPainter& p, const QRect& r) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kSheet);
    p.drawRect(r);
    p.setPen(QPen(kLines, 1));
    // For the first copy sheet, top 2 and height 15 give bottom 16, so the lines fall at y 6, 9
    // and 12.
    for (int y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(r.left() + 3, y, r.right() - 3, y);
}

QIcon Draw(void (*paint)(QPainter&)) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return QIcon(pixmap);
}

} // namespace

QIcon CopyIcon() {
    return Draw([](QPainter& p) {
        Sheet(p, QRect(3, 2, 12, 15));
        // Painted second, so it covers the corner where the sheets overlap.
        Sheet(p, QRect(9, 7, 12, 15));
    });
}

QIcon PasteIcon() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(kBoard);
        p.drawRoundedRect(QRect(3, 3, 14, 18), 2, 2);
        p.setBrush(QColor(160, 168, 182));
        p.drawRect(QRect(7, 1, 6, 4));
        Sheet(p, QRect(10, 9, 11, 13));
    });
}

} // namespace entry
