/*
 * Chooses the window a new one opens over, then fits, centres and attaches it there. The placing
 * works on the outer rectangle, frame included, and turns the result back into client geometry at
 * the end. It can run directly, before showing, or from an event filter that waits for the
 * window's next show event and then makes the same call. The filter holds both windows through
 * QPointer, so either may be destroyed before that event comes.
 */
#include "ui/qt/window_placement.h"

#include "ui/qt/modal.h"
#include "ui/qt/title_room.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui::qt {
namespace {

bool CanOpen(const QWidget* opener, const QWidget* window) {
    return opener && opener != window && opener->isVisible() &&
           !(opener->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

// The frame a window manager puts around the window; before the first showing, the one
// around the opener is the best guess.
QMargins FrameOf(const QWidget& window, const QWidget* opener) {
    const QMargins own(window.geometry().left() - window.frameGeometry().left(),
                       window.geometry().top() - window.frameGeometry().top(),
                       window.frameGeometry().right() - window.geometry().right(),
                       window.frameGeometry().bottom() - window.geometry().bottom());
    // Null margins mean no frame is known yet, so the opener's frame stands in when there is one.
    if (!own.isNull() || !opener)
        return own;
    return {opener->geometry().left() - opener->frameGeometry().left(),
            opener->geometry().top() - opener->frameGeometry().top(),
            opener->frameGeometry().right() - opener->geometry().right(),
            opener->frameGeometry().bottom() - opener->geometry().bottom()};
}

int Clamped(int start, int length, int roomStart, int roomLength) {
    // With a room of 0 to 1920 and a length of 400, a start of 1700 becomes 1520. When the length
    // exceeds the room, the outer max wins and the start edge stays visible.
    return std::max(roomStart, std::min(start, roomStart + roomLength - length));
}

} // namespace

QWidget* OpenerOf(const QWidget* window) {
    if (QWidget* modal = InnermostModal(window))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); CanOpen(active, window))
        return active;
    if (window && window->parentWidget())
        return window->parentWidget()->window();
    return nullptr;
}

void PlaceOver(QWidget& window, QWidget* opener) {
    QWidget* owner = opener ? opener->window() : nullptr;
    // A window cannot be centred on itself or be its own transient parent; it is then placed as if
    // it had no opener.
    if (owner == &window)
        owner = nullptr;
    // Style, fonts and pending layout changes must take effect first, since the sizes below are
    // measured from them.
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    // A size set explicitly before this call is kept.
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();

    const QScreen* screen = owner ? owner->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        const QMargins frame = FrameOf(window, owner);
        const QSize inside = room.marginsRemoved(frame).size();
        if (window.width() > inside.width() || window.height() > inside.height())
            window.resize(window.size().boundedTo(inside));
        // Wide enough for the whole title beside the window manager's buttons.
        const int titled = std::min(TitleBarWidth(window), inside.width());
        if (window.width() < titled) {
            // resize() is held to the maximum width, so a window of fixed width needs its limit
            // raised first.
            window.setMaximumWidth(std::max(window.maximumWidth(), titled));
            window.resize(titled, window.height());
        }
        QRect framed(QPoint(), window.size().grownBy(frame));
        framed.moveCenter(owner ? owner->frameGeometry().center() : room.center());
        // The client's own geometry: whether a move counts the frame depends on whether the
        // window was ever framed.
        const QPoint corner(Clamped(framed.left(), framed.width(), room.left(), room.width()),
                            Clamped(framed.top(), framed.height(), room.top(), room.height()));
        window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
    }

    if (owner && owner->windowHandle()) {
        // Asking for the id creates the native window; until then windowHandle() may be null.
        window.winId();
        if (QWindow* handle = window.windowHandle())
            handle->setTransientParent(owner->windowHandle());
    }
}

PlaceWhenShown::PlaceWhenShown(QWidget& window, QWidget* opener)
    : window_(&window), opener_(opener) {
    window.installEventFilter(this);
}

PlaceWhenShown::~PlaceWhenShown() {
    if (window_)
        window_->removeEventFilter(this);
}

bool PlaceWhenShown::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window, and must not move it.
    if (watched != window_ || event->type() != QEvent::Show || event->spontaneous())
        return false;
    // One placing per object: later shows leave the window where it is.
    window_->removeEventFilter(this);
    // The window's own handler first; QObject::event is public where QWidget's is not.
    static_cast<QObject*>(window_.data())->event(event);
    PlaceOver(*window_, opener_);
    // The window has already handled the event above; returning true keeps Qt from delivering it
    // again.
    return true;
}

} // namespace ui::qt
