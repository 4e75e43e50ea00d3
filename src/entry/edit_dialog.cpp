#include "entry/edit_dialog.h"

#include "db/text_routines.h"
#include "ui/messages.h"
#include "ui/qt/first_field.h"

#include <QLineEdit>

namespace entry {

EditDialog::EditDialog(const char* objectName, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
}

void EditDialog::Prepare(EditMode mode) {
    okResult_ = false;
    mode_ = mode;
}

void EditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::qt::FocusFirstField(*this);
}

void EditDialog::Confirm() {
    okResult_ = false;
    if (!FormToRecord() || !CheckRecord())
        return;
    okResult_ = true;
    accept();
}

void EditDialog::Cancel() {
    okResult_ = false;
    reject();
}

bool ReadNumberField(QLineEdit* edit, const QString& label, std::int32_t& value) {
    if (const auto number = db::ParseInteger(edit->text().toStdString())) {
        value = *number;
        return true;
    }
    QString name = label.trimmed();
    if (name.endsWith(':'))
        name.chop(1);
    ui::warning(QString("\"%1\" alanına bir tam sayı yazınız.").arg(name.trimmed()).toStdString());
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace entry
