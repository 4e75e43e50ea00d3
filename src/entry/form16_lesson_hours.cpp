/*
 * Lists the lesson-hour constraints held by their operator and adds, edits and deletes them, using
 * the constraint dialog for the first two. Each row carries its relation's INDEX, and editing and
 * deleting go from the row through that key back to the relation in memory. Connect must have
 * supplied the dialog before adding or editing.
 */
#include "entry/form16_lesson_hours.h"

#include "db/factory.h"
#include "entry/form17_lesson_hour.h"

#include <QPushButton>

namespace entry {

namespace {

// The pointer returned still belongs to op.relations, so it is good only until that relation is
// removed; nullptr when no relation has the key.
db::cBaseDersSaatRelation* ByIndex(db::cTabloDersSaatiKisitlamaOperator& op, std::int64_t key) {
    for (const auto& relation : op.relations)
        if (relation->INDEX == key)
            return relation.get();
    return nullptr;
}

} // namespace

TForm16::TForm16(db::cTabloOperatorFactory& factory, QWidget* parent)
    : ListWindow("Form16", "Ders Seçiniz", {"Ders Kisaadi", "Yerlesebilecegi Saat"}, QString(),
                 parent),
      BitBtn1(AddButton("BitBtn1", "Yeni Kayit")), BitBtn4(AddButton("BitBtn4", "Düzelt")),
      BitBtn2(AddButton("BitBtn2", "Sil")), BitBtn3(nullptr), factory_(factory) {
    // The closing button is created here and not in the initializer list, so that the gap comes
    // before it. The other three are created in the order the header declares them, whatever the
    // order written above.
    AddButtonGap();
    BitBtn3 = AddButton("BitBtn3", "Kapat");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm16::RefreshDersSaatiKisitlamaList() {
    List().Clear();
    db::cTabloDersOperator& ders = *factory_.dersOperator;
    ders.OpenTable();
    const auto& relations = factory_.dersSaatiKisitlamaOperator->relations;
    for (const auto& relation : relations)
        List().AddItem({ders.GetDersKisaAdi(relation->DERS_ID, true), relation->INDEX, {""}, {}});
    ShowCount(static_cast<int>(relations.size()));
}

void TForm16::BitBtn1Click() {
    AddWith(
        *form17_, [this] { form17_->PrepareNew(); },
        [this] { factory_.dersSaatiKisitlamaOperator->AddRelation(form17_->Data()); });
}

void TForm16::BitBtn4Click() {
    EditCurrentWith(
        *form17_,
        [this](std::int64_t key) {
            // The relation is looked up at each edit; false tells the base window that there is
            // nothing to open. PrepareEdit keeps the pointer, and the save below gets it back
            // through Constraint().
            db::cBaseDersSaatRelation* relation =
                ByIndex(*factory_.dersSaatiKisitlamaOperator, key);
            if (!relation)
                return false;
            form17_->PrepareEdit(*relation);
            return true;
        },
        [this] {
            // The row first, then the relation, so that a refused write leaves the relation
            // as stored. The lesson of a stored constraint does not change.
            db::cBaseDersSaatRelation& relation = *form17_->Constraint();
            db::TDersSaatiKisitlamaData data = form17_->Data();
            data.DERS_ID = relation.DERS_ID;
            factory_.dersSaatiKisitlamaOperator->UpdateRow(relation.INDEX, data);
            relation.KISITLAMA_GUNU = data.KISITLAMA_GUNU;
            relation.KISITLAMA_SAATI_BASLANGIC = data.KISITLAMA_SAATI_BASLANGIC;
            relation.KISITLAMA_SAATI_BITIS = data.KISITLAMA_SAATI_BITIS;
            for (int w = 0; w < 6; ++w)
                relation.HAFTA[w] = data.HAFTA[w];
        });
}

// The constraint that moves into the deleted one's place is selected, or the one before it.
void TForm16::BitBtn2Click() {
    // The position is taken before the refresh, which clears the list and fills it anew.
    const int position = CurrentRow();
    if (position < 0)
        return;
    db::cTabloDersSaatiKisitlamaOperator& op = *factory_.dersSaatiKisitlamaOperator;
    op.DeleteRelation(ByIndex(op, RowData(position)));
    RefreshDersSaatiKisitlamaList();
    // With three rows, deleting position 1 leaves two and selects 1 again; deleting position 2
    // selects 1, the new last row. Deleting the only row passes -1.
    SelectRow(position < List().Count() ? position : position - 1);
}

} // namespace entry
