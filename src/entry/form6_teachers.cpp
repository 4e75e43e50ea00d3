/*
 * Lists the teachers and changes them through Form7, one dialog that serves both adding and
 * editing. Records are read and stored through the factory's teacher operator, and the list is
 * refilled from it rather than patched row by row. The sort keys are loaded at construction,
 * turned into an order at every refill and handed back to the factory by FormClose.
 */
#include "entry/form6_teachers.h"

#include "db/factory.h"
#include "ui/messages.h"

#include <QPushButton>

namespace entry {

TForm6::TForm6(db::cTabloOperatorFactory& factory, QWidget* parent)
    : ListWindow("Form6", "Öğretmenlerinizi Kaydediniz", {"Adı Soyadı", "Branşı", "Kodu"},
                 "Kayıtlı Öğretmen Sayısı :", parent),
      BitBtn1(AddButton("BitBtn1", "Ekle")), BitBtn3(AddButton("BitBtn3", "Sil")),
      BitBtn4(AddButton("BitBtn4", "Düzelt")), BitBtn2(nullptr),
      Form7(new TForm7(*factory.ogretmenOperator, this)), factory_(factory) {
    // The gap has to go in before its button, which is why BitBtn2 is null in the initialiser list
    // and assigned only here.
    AddButtonGap();
    BitBtn2 = AddButton("BitBtn2", "Çık");
    factory_.ReadOgretmenSort(sort.key1, sort.key2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

const std::vector<std::string>& TForm6::SortColumns() {
    // Must keep the order of the header texts given to ListWindow: position 1, "Branşı", is BRANSI
    // here.
    static const std::vector<std::string> columns{"ADI", "BRANSI", "KODU"};
    return columns;
}

void TForm6::RefreshOgretmenList() {
    ogretmenCount = factory_.ogretmenOperator->FillListView(List(), sort.Order(SortColumns()));
    ShowCount(ogretmenCount);
}

void TForm6::ColumnClick(int column) {
    if (sort.Click(column, SortColumns()))
        RefreshOgretmenList();
}

void TForm6::FormClose() {
    factory_.SaveOgretmenSort(sort.key1, sort.key2);
}

void TForm6::BitBtn1Click() {
    AddWith(
        *Form7, [this] { Form7->PrepareNew(); },
        [this] { factory_.ogretmenOperator->Insert(Form7->Record()); });
}

void TForm6::BitBtn4Click() {
    EditCurrentWith(
        *Form7,
        [this](std::int64_t key) {
            // The teacher is read afresh by key; when it is gone, false is returned and Form7
            // keeps what it held.
            const db::TOgretmenRecordResult ogretmen =
                factory_.ogretmenOperator->GetByIndex(static_cast<int>(key));
            if (!ogretmen.found)
                return false;
            Form7->PrepareEdit(ogretmen);
            return true;
        },
        [this] { factory_.ogretmenOperator->Update(Form7->Record()); });
}

void TForm6::BitBtn3Click() {
    const int position = CurrentRow();
    if (position < 0)
        return;
    if (ui::ask("Öğretmen Silinecek. Öğretmenin Silinmesini Onaylayın.", ui::AskKind::OkCancel, {},
                ui::AskIcon::Information) != ui::Answer::Ok)
        return;
    // RowData gives the teacher's key. The position counts only until the refill below, so the key
    // is taken first.
    factory_.ogretmenOperator->DeleteWithUnassign(static_cast<int>(RowData(position)));
    RefreshOgretmenList();
}

} // namespace entry
