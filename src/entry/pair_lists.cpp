/*
 * Lists the lesson pairs of one constraint type and lets the user add or delete them. Refresh
 * filters the shared relations by type and stores each one's INDEX with its row; deleting finds
 * the relation again by that key. The two windows at the end differ only in their type and texts.
 * Connect has to run before the add button is used, because the pair dialog is reached through
 * form50_.
 */
#include "entry/pair_lists.h"

#include "db/factory.h"
#include "entry/form50_pair.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace entry {

PairListWindow::PairListWindow(const char* objectName, const QString& caption, int type,
                               const QString& prompt, db::cTabloOperatorFactory& factory,
                               QWidget* parent)
    : ListWindow(objectName, caption, {"1. Ders", "2. Ders"}, QString(), parent),
      BitBtn1(AddButton("BitBtn1", "Yeni Kayıt")), BitBtn2(AddButton("BitBtn2", "Sil")),
      BitBtn3(nullptr), type_(type), prompt_(prompt), factory_(factory) {
    AddButtonGap();
    // Made after the gap and not in the initializer list, so that it lands at the right end of the
    // button row.
    BitBtn3 = AddButton("BitBtn3", "Kapat");
    ListView1->header()->setSectionsClickable(false);
    // The two lessons of a pair side by side.
    SetColumnMinimumWidth(0, 150);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
}

// A lesson deleted since the pair was stored shows as an empty name.
void PairListWindow::Refresh() {
    List().Clear();
    db::cTabloDersOperator& ders = *factory_.dersOperator;
    ders.OpenTable();
    int count = 0;
    for (const auto& relation : factory_.dersVsDersKisitlamaOperator->relations) {
        if (relation->GetTip() != type_)
            continue;
        List().AddItem({ders.GetDersKisaAdi(relation->DERS_ID_1, true),
                        relation->INDEX,
                        {ders.GetDersKisaAdi(relation->DERS_ID_2, true)},
                        {}});
        ++count;
    }
    ShowCount(count);
}

void PairListWindow::BitBtn1Click() {
    AddWith(
        *form50_,
        [this] {
            form50_->PrepareNew(type_);
            // Set after PrepareNew and at every add, so the dialog shows this window's prompt
            // whatever text it held before.
            form50_->Label1->setText(prompt_);
        },
        [this] { form50_->AddPair(); });
}

// The pair that moves into the deleted one's place is selected, or the one before it.
void PairListWindow::BitBtn2Click() {
    const int position = CurrentRow();
    if (position < 0)
        return;
    db::cTabloDersVsDersKisitlamaOperator& pairs = *factory_.dersVsDersKisitlamaOperator;
    const auto key = RowData(position);
    for (const auto& relation : pairs.relations)
        if (relation->INDEX == key && relation->GetTip() == type_) {
            pairs.DeleteRelation(relation.get());
            // The deletion may change the very list being walked, so the loop has to stop here.
            break;
        }
    Refresh();
    // With three rows, deleting position 1 selects position 1 again, while deleting position 2
    // leaves two rows and selects 1. Deleting the only row gives -1, which SelectRow turns into no
    // selection.
    SelectRow(position < List().Count() ? position : position - 1);
}

TForm12::TForm12(db::cTabloOperatorFactory& factory, QWidget* parent)
    : PairListWindow("Form12", "Arka arkaya gelmesi istenmeyen dersler ", 3,
                     "Arka Arkaya Gelmesi İstenmeyen Dersleri Seçiniz", factory, parent) {}

TForm14::TForm14(db::cTabloOperatorFactory& factory, QWidget* parent)
    : PairListWindow("Form14", "Ders Seçiniz", 1, "Aynı Güne Gelmesi İstenmeyen Dersleri Seçiniz",
                     factory, parent) {}

} // namespace entry
