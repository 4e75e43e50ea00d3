#pragma once

class QApplication;
class QStyle;

namespace app {

// The program's one look: the Fusion style, push buttons with room beside their texts, and
// a fixed light palette.
void ApplyStyle(QApplication& application);

// The style alone, for the caller to own.
QStyle* CreateStyle();

} // namespace app
