/*
 * Paints the main menu's background picture in code, so no image file is needed. DrawMenuPicture
 * works from back to front: background, title, column panels, logo, then the captions, with later
 * shapes covering earlier ones. The captions and their places come from MenuEntries(), the table
 * that also creates the hot spots, which keeps the painted text under the areas that react.
 * PaintMenuBackground is shared with the main window, which uses it to colour the strip beside the
 * picture.
 */
#include "app/menu_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace app {
namespace {

const QColor kDeep(16, 42, 79);
const QColor kNight(9, 26, 52);
const QColor kGold(232, 178, 62);
const QColor kPaper(246, 248, 252);
const QColor kInk(20, 44, 82);

// Tries pixel sizes from largest downwards and stops at the first where the text fits the box in
// both width and height. With largest 15 it tests 15, 14 and so on to 9; when even 9 is too big,
// the font stays at 9 and the text may overrun. An empty text has no width, so just the height
// counts.
QFont FittingFont(const QString& text, const QSize& box, int largest, bool bold) {
    QFont font("DejaVu Sans");
    font.setBold(bold);
    for (int px = largest; px > 8; --px) {
        font.setPixelSize(px);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height())
            break;
    }
    return font;
}

void DrawBackground(QPainter& p, const QRect& all) {
    PaintMenuBackground(p, all);
    // A faint timetable grid behind everything.
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    for (int x = 0; x < all.width(); x += 24)
        p.drawLine(x, 0, x, all.height());
    for (int y = 0; y < all.height(); y += 24)
        p.drawLine(0, y, all.width(), y);
}

void DrawTitle(QPainter& p, const QRect& all) {
    const QRect band(0, 14, all.width(), 120);
    QFont title("DejaVu Serif");
    title.setBold(true);
    title.setPixelSize(54);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    // The dark copy, shifted by 2 and 3 pixels, is drawn first so that it shows as a shadow behind
    // the light one.
    p.drawText(band.translated(2, 3), Qt::AlignHCenter | Qt::AlignTop, "SANVEK");
    p.setPen(kPaper);
    p.drawText(band, Qt::AlignHCenter | Qt::AlignTop, "SANVEK");

    QFont sub("DejaVu Sans");
    sub.setPixelSize(17);
    p.setFont(sub);
    p.setPen(kGold);
    p.drawText(QRect(0, 80, all.width(), 26), Qt::AlignCenter,
               "Dershane Ders Programı Hazırlama Sistemi");
    p.setPen(QPen(kGold, 2));
    p.drawLine(all.width() / 2 - 210, 116, all.width() / 2 + 210, 116);

    QFont group("DejaVu Sans");
    group.setBold(true);
    group.setPixelSize(13);
    p.setFont(group);
    p.setPen(QColor(190, 206, 230));
    p.drawText(QRect(30, 140, 240, 22), Qt::AlignCenter, "TANIMLAR");
    p.drawText(QRect(526, 140, 230, 22), Qt::AlignCenter, "PLANLAMA");
}

void DrawColumnPanel(QPainter& p, const QRect& r) {
    QPainterPath path;
    path.addRoundedRect(r, 14, 14);
    p.fillPath(path, QColor(255, 255, 255, 22));
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.drawPath(path);
}

// The logo: a timetable sheet with a clock over its corner.
void DrawLogo(QPainter& p, const QPoint& centre) {
    // The sheet reaches 96 pixels above the centre and 80 below, so it sits 8 pixels high and
    // leaves room for the clock that hangs over its lower corner.
    const QRect sheet(centre.x() - 92, centre.y() - 96, 184, 176);
    QPainterPath shadow;
    shadow.addRoundedRect(sheet.translated(5, 7), 12, 12);
    p.fillPath(shadow, QColor(0, 0, 0, 80));
    QPainterPath page;
    page.addRoundedRect(sheet, 12, 12);
    p.fillPath(page, kPaper);
    const QRect head(sheet.left(), sheet.top(), sheet.width(), 34);
    QPainterPath headPath;
    headPath.addRoundedRect(head, 12, 12);
    // The plain rectangle starts 16 pixels down and covers the lower rounded corners, so the red
    // head is round at the top and square where it meets the page. simplified() merges the two
    // shapes; without it the default odd-even fill would leave their overlap unpainted.
    headPath.addRect(head.adjusted(0, 16, 0, 0));
    p.fillPath(headPath.simplified(), QColor(196, 58, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    // The holes stand at 28, 60, 92, 124 and 156 pixels, which leaves 28 of the sheet's 184 on
    // either side.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPoint(sheet.left() + 28 + i * 32, sheet.top() + 8), 4, 4);

    const QColor cells[] = {QColor(86, 156, 214), QColor(106, 190, 120), kGold,
                            QColor(228, 120, 90), QColor(150, 120, 200)};
    const int cols = 5, rows = 5, cw = 30, ch = 22;
    // The cells start 45 pixels below the sheet's top. Five rows of 22 with four gaps of 4 take
    // 126, which ends at 171 and leaves 5 of the sheet's 176.
    const int left = sheet.left() + 17, top = head.bottom() + 12;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QRect cell(left + c * (cw + 2), top + r * (ch + 4), cw, ch);
            // A fixed formula instead of random numbers, so the picture comes out the same at each
            // start. In row 0 it gives 0, 3, 2, 1 and 0, so the first and last cells stay grey.
            // The colour index r + c gives the filled cells on a diagonal the same colour.
            const bool filled = (r * 7 + c * 3) % 4 != 0;
            p.setBrush(filled ? cells[(r + c) % 5] : QColor(222, 228, 238));
            p.drawRoundedRect(cell, 3, 3);
        }

    const QPoint hub(sheet.right() - 6, sheet.bottom() - 4);
    QRadialGradient face(hub, 44);
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(214, 222, 236));
    p.setBrush(face);
    p.setPen(QPen(kInk, 4));
    p.drawEllipse(hub, 40, 40);
    p.setPen(QPen(kInk, 2));
    for (int i = 0; i < 12; ++i) {
        // The saved state is restored after each tick; otherwise the moves and rotations would add
        // up from one tick to the next.
        p.save();
        p.translate(hub);
        p.rotate(i * 30);
        p.drawLine(0, -33, 0, -28);
        p.restore();
    }
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hub, hub + QPoint(0, -24));
    p.setPen(QPen(QColor(196, 58, 52), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hub, hub + QPoint(18, 8));
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawEllipse(hub, 4, 4);

    QFont year("DejaVu Sans");
    year.setBold(true);
    year.setPixelSize(20);
    p.setFont(year);
    p.setPen(kPaper);
    p.drawText(QRect(centre.x() - 120, sheet.bottom() + 44, 240, 28), Qt::AlignCenter,
               "SANVEK 2023");
}

QRect CaptionBox(const QRect& r) {
    // The marker's centre is 11 pixels in with a radius of 4, so it ends at 15 and the text starts
    // 6 pixels later. Font fitting and drawing both use this box; a rectangle of 207 by 27 leaves
    // 181 by 23 for the caption.
    return r.adjusted(21, 2, -5, -2);
}

void DrawEntry(QPainter& p, const QRect& r, const QString& caption, const QFont& font) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    QLinearGradient fill(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(214, 224, 241));
    p.setBrush(QBrush(fill));
    p.setPen(QPen(kGold, 1.5));
    p.drawPath(shape);
    // A small marker at the left end, the caption in the space after it.
    p.setPen(Qt::NoPen);
    p.setBrush(kDeep);
    p.drawEllipse(QPoint(r.left() + 11, r.center().y() + 1), 4, 4);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(CaptionBox(r), Qt::AlignVCenter | Qt::AlignLeft, caption);
}

// The exit entry: a power sign above its caption.
void DrawExit(QPainter& p, const QRect& r, const QString& caption) {
    // The circle spans 2 to 42 pixels below the top. In the exit entry's 65-pixel height the
    // caption starts at 44, just under it.
    const QPoint c(r.center().x(), r.top() + 22);
    p.setBrush(QColor(196, 58, 52));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.drawEllipse(c, 20, 20);
    p.setPen(QPen(kPaper, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at 120
    // degrees and running 300 ends at 60, which leaves a gap at the top for the upright stroke.
    p.drawArc(QRect(c.x() - 10, c.y() - 9, 20, 20), 120 * 16, 300 * 16);
    p.drawLine(c + QPoint(0, -12), c + QPoint(0, -1));
    const QRect text(r.left(), r.bottom() - 20, r.width(), 20);
    p.setFont(FittingFont(caption, text.size(), 14, true));
    p.setPen(kPaper);
    p.drawText(text, Qt::AlignCenter, caption);
}

} // namespace

void PaintMenuBackground(QPainter& p, const QRect& area) {
    QLinearGradient sky(QPointF(0, area.top()), QPointF(0, area.bottom()));
    sky.setColorAt(0, QColor(28, 66, 118));
    sky.setColorAt(0.55, kDeep);
    sky.setColorAt(1, kNight);
    p.fillRect(area, QBrush(sky));
}

QImage DrawMenuPicture() {
    QImage image(kPictureSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect all(QPoint(0, 0), kPictureSize);
    DrawBackground(p, all);
    DrawTitle(p, all);
    DrawColumnPanel(p, QRect(28, 166, 248, 420));
    DrawColumnPanel(p, QRect(526, 166, 230, 420));
    DrawLogo(p, QPoint(all.width() / 2, 330));
    // One caption size for all entries: the largest at which every caption fits.
    QFont font = FittingFont(QString(), QSize(1000, 1000), 15, true);
    for (const MenuEntry& entry : MenuEntries()) {
        // The exit caption is sized by DrawExit in a box of its own. Counted here, its 49-pixel
        // rectangle would leave 23 pixels for the text and could shrink the other captions.
        if (QString(entry.name) == "Label1")
            continue;
        const QFont fits =
            FittingFont(QString::fromUtf8(entry.caption), CaptionBox(entry.rect).size(), 15, true);
        // Keeps the smallest size found: entries that fit at 15, 13 and 14 are all drawn at 13.
        if (fits.pixelSize() < font.pixelSize())
            font = fits;
    }
    for (const MenuEntry& entry : MenuEntries()) {
        // The table holds window coordinates, while the picture's own origin is 0, 0, so the
        // picture's offset in the window is taken off.
        const QRect r = entry.rect.translated(-kPictureOrigin);
        const QString caption = QString::fromUtf8(entry.caption);
        if (QString(entry.name) == "Label1")
            DrawExit(p, r, caption);
        else
            DrawEntry(p, r, caption, font);
    }
    return image;
}

} // namespace app
