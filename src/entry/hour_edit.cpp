/*
 * Keeps a clock text at five characters while the user types over it. Key presses are turned into
 * single-character writes by Put, whose setText fires textChanged, and Normalise then turns blanks
 * into zeros. Since setText moves the caret to the end, each caller sets the caret after writing.
 * The form is kept but not the range: "99:99" passes.
 */
#include "entry/hour_edit.h"

#include <QKeyEvent>

namespace entry {
namespace {

constexpr int kLength = 5;
constexpr int kColon = 2;

} // namespace

QString NormaliseHourText(const QString& text) {
    QString t = text.left(kLength).leftJustified(kLength, ' ');
    // The colon is placed before blanks become zeros, or an empty text would end as "00000". A
    // lone "7" becomes "70:00".
    if (t[kColon] == ' ' || t[kColon] == '_')
        t[kColon] = ':';
    t.replace(' ', '0');
    t.replace('_', '0');
    return t;
}

HourEdit::HourEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kLength);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignCenter);
    setText(NormaliseHourText(QString()));
    connect(this, &QLineEdit::textChanged, this, [this] { Normalise(); });
}

void HourEdit::Normalise() {
    if (writing_ || !normalising)
        return;
    const int caret = cursorPosition();
    // The setText below fires textChanged again; the flag stops that second call from recursing.
    writing_ = true;
    setText(NormaliseHourText(text()));
    setCursorPosition(caret);
    writing_ = false;
}

// The position must be a digit's, not the colon's. A blank put here shows as "0" once the
// normaliser has run.
void HourEdit::Put(int position, QChar c) {
    QString t = text().leftJustified(kLength, ' ');
    t[kColon] = ':';
    t[position] = c;
    setText(t);
}

void HourEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (!hasSelectedText() && cursorPosition() >= kLength)
        setCursorPosition(0);
}

void HourEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    int pos = cursorPosition();
    const bool digit = typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9';
    // With "12:30" all selected, typing 9 first gives "00:00", then "90:00" with the caret at 1.
    if (hasSelectedText() && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                              digit || typed == " ")) {
        // Typed over, the selected digits are blanked and typing goes on at the first.
        pos = selectionStart();
        const int end = selectionEnd();
        QString t = text().leftJustified(kLength, ' ');
        for (int i = pos; i < end && i < kLength; ++i)
            if (i != kColon)
                t[i] = ' ';
        setText(t);
        setCursorPosition(pos);
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
            return;
    }
    if (event->key() == Qt::Key_Backspace) {
        // From just after the colon, Backspace steps over it: "12:30" with the caret at 3 becomes
        // "10:30" with the caret at 1.
        if (pos == kColon + 1)
            --pos;
        if (pos > 0) {
            Put(pos - 1, ' ');
            setCursorPosition(pos - 1);
        }
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        if (pos == kColon)
            ++pos;
        if (pos < kLength)
            Put(pos, ' ');
        setCursorPosition(pos);
        return;
    }
    // These would shift or replace characters without going through Put, so they are swallowed;
    // copying still reaches QLineEdit.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return;
    if (typed.size() == 1 && typed[0].isPrint()) {
        const QChar c = typed[0];
        if (c == ':') {
            if (pos <= kColon + 1)
                setCursorPosition(kColon + 1);
            return;
        }
        if (pos == kColon)
            ++pos;
        // Only the first hour digit may stay blank; nothing else is typed over.
        if (pos >= kLength || !(digit || (c == ' ' && pos == 0)))
            return;
        Put(pos, c);
        // After the second hour digit the caret skips the colon, from 1 to 3, so four digits can
        // be typed in a row.
        setCursorPosition(pos + 1 == kColon ? kColon + 1 : pos + 1);
        return;
    }
    // What remains, such as arrows, Home and select all, keeps its usual QLineEdit behaviour.
    QLineEdit::keyPressEvent(event);
}

} // namespace entry
