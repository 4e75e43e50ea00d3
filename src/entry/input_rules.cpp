#include "entry/input_rules.h"

#include <QLineEdit>
#include <QLocale>
#include <QValidator>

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

} // namespace

std::string DigitsOnlyRule(const std::string& text) {
    if (text.empty() || text.back() < '0' || text.back() > '9')
        return {};
    return text;
}

void UpperCaseInput(QLineEdit* edit, int maxLength) {
    edit->setValidator(new UpperCaseValidator(edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
}

void DigitsOnlyInput(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (DigitsOnlyRule(text.toStdString()).empty() && !text.isEmpty())
            edit->setText(QString());
    });
}

} // namespace entry
