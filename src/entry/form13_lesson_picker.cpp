#include "entry/form13_lesson_picker.h"

#include "ui/qt/modal.h"

#include <QLabel>
#include <QLineEdit>
#include <tuple>

namespace entry {

TForm13::TForm13(db::cTabloOperatorFactory& factory, QWidget* parent)
    : PickerWindow("Form13", "Ders Seçiniz", {"Ders Adi", "Kisa Adi", "HDS"}, parent),
      factory_(factory) {
    std::tie(Label1, Edit1) = AddFilter("Label1", "Süzgeç", "Edit1", true);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
}

db::TDersRecordResult TForm13::SelectDers() {
    held_.found = 0;
    factory_.dersOperator->FillListViewFiltered(List(), "INDEX", Edit1->text().toStdString(),
                                                false);
    ListFilled();
    // The typed filter then narrows the whole table as it is stored, without a new query.
    factory_.dersOperator->OpenTable();
    Edit1->clear();
    Edit1->setFocus();
    ui::showModal(*this);
    return held_;
}

void TForm13::Edit1Change() {
    factory_.dersOperator->FillListViewFiltered(List(), "INDEX", Edit1->text().toStdString(), true);
    ListFilled();
}

bool TForm13::Pick(std::int64_t index) {
    held_ = factory_.dersOperator->GetByIndex(static_cast<int>(index));
    if (held_.found)
        return true;
    // The lesson is gone: list again what is left, the filter as it stands.
    factory_.dersOperator->OpenTable();
    Edit1Change();
    return false;
}

} // namespace entry
