#pragma once

class QFontMetrics;
class QWidget;

namespace ui::qt {

// The width a window needs to show its whole title beside the window manager's icon and
// buttons.
int TitleBarWidth(const QWidget& window);

// The height a line of text needs in this font so that the dots and cedillas of Turkish
// capitals ("İÖÜĞŞÇ") are not cut: the dots reach above the font's ascent, and a text is
// centred in its row.
int TextLineHeight(const QFontMetrics& metrics);

} // namespace ui::qt
