#include "entry/input_rules.h"

#include <QLineEdit>
#include <QLocale>
#include <QValidator>
#include <algorithm>
#include <memory>

namespace entry {
namespace {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(input);
        return Acceptable;
    }
};

// The limit holds for what the user types or pastes, not for texts the program puts
// there: a stored text longer than the limit is shown and kept whole, and may be
// shortened, but never grows.
void LimitTypedLength(QLineEdit* edit, int maxLength) {
    auto shown = std::make_shared<QString>(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, shown] { *shown = edit->text(); });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, shown, maxLength](QString text) {
        const qsizetype room = std::max<qsizetype>(maxLength, shown->size());
        if (text.size() <= room)
            return;
        // What does not fit goes from the newly typed text, just before the caret.
        const qsizetype excess = text.size() - room;
        const qsizetype caret = std::max<qsizetype>(edit->cursorPosition() - excess, 0);
        text.remove(caret, excess);
        edit->setText(text);
        edit->setCursorPosition(static_cast<int>(caret));
    });
}

} // namespace

std::string DigitsOnlyRule(const std::string& text) {
    if (text.empty() || text.back() < '0' || text.back() > '9')
        return {};
    return text;
}

void UpperCaseInput(QLineEdit* edit, int maxLength) {
    edit->setValidator(new UpperCaseValidator(edit));
    if (maxLength > 0)
        LimitTypedLength(edit, maxLength);
}

void DigitsOnlyInput(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (DigitsOnlyRule(text.toStdString()).empty() && !text.isEmpty())
            edit->setText(QString());
    });
}

} // namespace entry
