/*
 * Lets the user pick one class from a list narrowed by a text filter. Execute waits in showModal
 * while typing refills the list; Pick reads the chosen class into held_, which Execute returns.
 */
#include "entry/form20_class_picker.h"

#include "ui/qt/modal.h"

#include <QLabel>
#include <QLineEdit>
#include <tuple>

namespace entry {

TForm20::TForm20(db::cTabloOperatorFactory& factory, QWidget* parent)
    : PickerWindow("Form20", "Sinif Seçiniz", {"Sinif", "Alan", "Sinif"}, parent),
      factory_(factory) {
    std::tie(Label1, Edit1) = AddFilter("Label1", "Süzgeç", "Edit1", false);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { FillList(); });
}

db::TSinifRecordResult TForm20::Execute() {
    // Drops the previous run's choice, so closing without a pick returns found 0.
    held_.found = 0;
    Edit1->setFocus();
    ui::showModal(*this);
    return held_;
}

void TForm20::showEvent(QShowEvent* event) {
    PickerWindow::showEvent(event);
    FillList();
}

// Classes by level, then field; every fill runs its own query.
void TForm20::FillList() {
    factory_.sinifOperator->FillListViewFiltered(List(), "SUBE_ID, ALAN_ID",
                                                 Edit1->text().toStdString());
    ListFilled();
}

bool TForm20::Pick(std::int64_t index) {
    held_ = factory_.sinifOperator->GetByIndex(static_cast<int>(index));
    if (held_.found)
        return true;
    // The class has left the table since the list was filled, so the list is renewed.
    FillList();
    return false;
}

} // namespace entry
