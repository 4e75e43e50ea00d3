#pragma once

class QApplication;

namespace app {

// The program's one look: the Fusion style with a fixed light palette.
void ApplyStyle(QApplication& application);

} // namespace app
