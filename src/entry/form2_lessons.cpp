/*
 * Shows the lessons in a list and lets the user add, edit and delete them. Adding and editing go
 * through Form3, whose Record() is then handed to dersOperator_ for storing. Rows carry the
 * lesson's key, which links the selection to the table.
 */
#include "entry/form2_lessons.h"

#include "db/ders_operator.h"

#include <QPushButton>

namespace entry {

TForm2::TForm2(const store::PlanStore& store, db::cTabloDersOperator& dersOperator, QWidget* parent)
    : ListWindow("Form2", "Siniflarinizin Aldigi Dersleri Kaydediniz",
                 {"Ders Adı", "Kısa Adı", "TDS", "Ders Bloğu", "Haftalık Max", "Bölünebilir",
                  "Birleşebilir"},
                 "Kayıtlı Ders Sayısı :", parent),
      BitBtn1(AddButton("BitBtn1", "Yeni")), BitBtn3(AddButton("BitBtn3", "Sil")),
      BitBtn4(AddButton("BitBtn4", "Düzelt")), BitBtn2(nullptr),
      Form3(new TForm3(store, dersOperator, this)), dersOperator_(dersOperator) {
    // BitBtn2 is created here and not in the initialiser list, so that the gap comes before it.
    AddButtonGap();
    BitBtn2 = AddButton("BitBtn2", "Çık");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm2::RefreshDersList() {
    dersCount = dersOperator_.FillListView(List(), "DERS_ADI, TDS");
    ShowCount(dersCount);
}

void TForm2::BitBtn1Click() {
    AddWith(
        *Form3, [this] { Form3->PrepareNew(); }, [this] { dersOperator_.Insert(Form3->Record()); });
}

void TForm2::BitBtn4Click() {
    EditCurrentWith(
        *Form3,
        [this](std::int64_t key) {
            // The lesson is read afresh by its key rather than from the row's texts; false reports
            // that it no longer exists.
            const db::TDersRecordResult ders = dersOperator_.GetByIndex(static_cast<int>(key));
            if (!ders.found)
                return false;
            Form3->PrepareEdit(ders);
            return true;
        },
        [this] { dersOperator_.Update(Form3->Record()); });
}

// The row that moves into the deleted one's place is selected, or the one before it.
void TForm2::BitBtn3Click() {
    const int position = CurrentRow();
    if (position < 0)
        return;
    // The key has to be taken from the row before the refresh rebuilds the list.
    dersOperator_.DeleteWithSod(static_cast<int>(RowData(position)));
    RefreshDersList();
    // Deleting row 5 selects row 4; deleting row 0 or 1 keeps the same position.
    SelectRow(position >= 2 ? position - 1 : position);
}

} // namespace entry
