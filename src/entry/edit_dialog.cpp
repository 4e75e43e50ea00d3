/*
 * Carries one edit from opening to result. ShowAndSave keeps the caller's save while the modal
 * loop runs, Confirm calls it between the checks and the closing, and the OK flag set there
 * becomes ShowAndSave's return value.
 */
#include "entry/edit_dialog.h"

#include "db/text_routines.h"
#include "ui/messages.h"
#include "ui/qt/first_field.h"
#include "ui/qt/modal.h"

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

bool EditDialog::ShowAndSave(const std::function<void()>& save) {
    save_ = save;
    // The clearing sits in a destructor so that it also happens when showModal throws; otherwise
    // the callback, and whatever it captured, would outlive this call.
    struct Forget {
        std::function<void()>& save;
        ~Forget() { save = nullptr; }
    } forget{save_};
    ui::showModal(*this);
    return okResult_;
}

// A save that throws leaves the dialog open: its error is told, and what was typed may be
// confirmed again.
void EditDialog::Confirm() {
    okResult_ = false;
    if (!FormToRecord() || !CheckRecord())
        return;
    if (save_)
        save_();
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
    // A caption often ends in a colon, which would look odd inside the quotes: "Saat:" is told as
    // "Saat".
    if (name.endsWith(':'))
        name.chop(1);
    ui::warning(QString("\"%1\" alanına bir tam sayı yazınız.").arg(name.trimmed()).toStdString());
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace entry
