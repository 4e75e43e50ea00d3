#pragma once

#include <QLineEdit>

namespace entry {

// The hour normaliser: the five-character text "hh:mm" with every blank read as "0",
// so an empty text reads "00:00" and " 8:30" reads "08:30".
QString NormaliseHourText(const QString& text);

// A clock-time edit "hh:mm" that types over its digits in place: the first hour digit is
// optional (a blank), the others are required digits, the colon stays. Every change runs
// the normaliser, keeping the caret where it was. Typing over a selection (the whole time,
// as Tab leaves it) starts at its first digit, and a click past the last digit puts the
// caret before the first, so that the field takes typing however it was reached.
class HourEdit : public QLineEdit {
public:
    explicit HourEdit(QWidget* parent = nullptr);
    // While false (the window is being built) the normaliser does nothing.
    bool normalising = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Put(int position, QChar c);
    void Normalise();
    bool writing_ = false;
};

} // namespace entry
