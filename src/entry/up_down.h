#pragma once

#include <QWidget>
#include <climits>
#include <functional>

class QToolButton;

namespace entry {

// A pair of arrows over a counter. A press moves the counter by one and then runs
// onStep; a press that would take the counter out of its range does nothing. The
// arrow keys press the arrows while the control has the focus.
class UpDown : public QWidget {
public:
    explicit UpDown(const char* objectName, QWidget* parent = nullptr);

    int Position() const { return position_; }
    void SetPosition(int position) { position_ = position; }
    void SetRange(int minimum, int maximum);
    void Press(bool up);

    std::function<void(bool up)> onStep;
    QToolButton* upButton;
    QToolButton* downButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int position_ = 0;
    int minimum_ = INT_MIN;
    int maximum_ = INT_MAX;
};

} // namespace entry
