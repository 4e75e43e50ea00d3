#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ui::qt {

// The window a new window opens over: the innermost modal window on screen, else the
// active window, else the window of the new one's owner. Never the new window itself.
QWidget* OpenerOf(const QWidget* window);

// Makes the window transient for the opener, no larger than the screen, and places it centred
// on the opener (on the screen without one), wholly inside the screen. Call before showing.
void PlaceOver(QWidget& window, QWidget* opener);

// Places the window over the opener as PlaceOver does when it is next shown: after its own
// show handler, which may still size it (a message box fits its text there), and before it
// is mapped. The placing ends when the returned object is destroyed.
class PlaceWhenShown : public QObject {
public:
    PlaceWhenShown(QWidget& window, QWidget* opener);
    ~PlaceWhenShown() override;
    PlaceWhenShown(const PlaceWhenShown&) = delete;
    PlaceWhenShown& operator=(const PlaceWhenShown&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> opener_;
};

} // namespace ui::qt
