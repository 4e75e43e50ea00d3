#pragma once

#include "ui/controls.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace app {

// Whether a bar now at `shown` is handed `position`: only when that changes the percentage
// it shows. A position past the maximum is never handed.
bool MovesTheBar(int shown, int position, int maximum);

// The shared progress window of long database passes, behind db::SetProgressSink. The pass
// keeps the window thread, so the window lets pending paint and window events run (never
// user input) when it is shown and as it advances. The bar paints itself at once whenever
// it is handed a value, so it is handed the pass's position only when the window paints,
// and when it closes; a position that no paint took is handed once the window's events
// run again.
class TFormDBProgressBar : public QWidget, public ui::ProgressSink {
public:
    explicit TFormDBProgressBar(QWidget* parent = nullptr);

    void SetCaption(const std::string& caption) override;
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;
    void Show() override;
    void Close() override;
    bool IsShown() const override;
    void Repaint() override;

    QLabel* Label1;
    QProgressBar* ProgressBar1;

private:
    void HandPosition();
    void LetPaint();

    int position_ = 0;
    QElapsedTimer sincePainted_;
    QTimer* late_;
};

} // namespace app
