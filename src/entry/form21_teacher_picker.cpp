#include "entry/form21_teacher_picker.h"

#include "ui/qt/modal.h"

#include <QLabel>
#include <QLineEdit>
#include <tuple>

namespace entry {

TForm21::TForm21(db::cTabloOperatorFactory& factory, QWidget* parent)
    : PickerWindow("Form21", "Öğretmeni Seçiniz", {"Adı Soyadı", "Branşı", "Kodu"}, parent),
      factory_(factory) {
    std::tie(Label1, Edit1) = AddFilter("Label1", "Adı", "Edit1", true);
    std::tie(Label2, Edit2) = AddFilter("Label2", "Branş", "Edit2", true);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { FillList(true); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { FillList(true); });
}

db::TOgretmenRecordResult TForm21::Execute() {
    held_.found = 0;
    Edit1->setFocus();
    ui::showModal(*this);
    return held_;
}

// The first list is in key order; typing then narrows the whole table as it is stored.
void TForm21::showEvent(QShowEvent* event) {
    PickerWindow::showEvent(event);
    FillList(false);
    factory_.ogretmenOperator->OpenTable();
}

void TForm21::FillList(bool reuse) {
    factory_.ogretmenOperator->FillListViewFiltered(List(), "INDEX", Edit1->text().toStdString(),
                                                    Edit2->text().toStdString(), reuse);
    ListFilled();
}

bool TForm21::Pick(std::int64_t index) {
    held_ = factory_.ogretmenOperator->GetByIndex(static_cast<int>(index));
    if (held_.found)
        return true;
    // The teacher is gone: list again what is left, the filters as they stand.
    factory_.ogretmenOperator->OpenTable();
    FillList(true);
    return false;
}

} // namespace entry
