/*
 * Empties the tables behind each ticked group after one confirmation. A group is a plain number
 * that indexes the captions, the check boxes and the switches alike, and ticking one can tick
 * others through AlsoTicks. BitBtn1Click collects the tables from TablesOf, deletes inside a
 * transaction and afterwards reloads the constraint relations if their tables were emptied.
 */
#include "entry/form55_delete_records.h"

#include "ui/messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {
namespace {

// The values double as positions in kCaptions and CheckBoxes, so a new group needs its caption,
// its box and its case in TablesOf at the same position.
enum Group { Dersler, Siniflar, Ogretmenler, Kadrolar, AlanTanimlari, Sod, Kisitlamalar };

const char* const kCaptions[] = {"Dersler",
                                 "Siniflar",
                                 "Ogretmenler",
                                 "Sinif Kadrolari",
                                 "Sinif Alan Tanimlamalari",
                                 "Sinif-Ogretmen-Ders",
                                 "Kisitlamalar"};

// Ticking a group ticks the groups whose rows depend on it.
const std::vector<int>& AlsoTicks(int group) {
    // Static lists, so the returned reference stays valid after the call. For example, Siniflar
    // ticks Kadrolar, AlanTanimlari and Sod, and these three fall to the default and tick nothing
    // more.
    static const std::vector<int> none;
    static const std::vector<int> ders{Sod, Kisitlamalar};
    static const std::vector<int> sinif{Kadrolar, AlanTanimlari, Sod};
    static const std::vector<int> ogretmen{Kadrolar, Sod};
    switch (group) {
    case Dersler:
        return ders;
    case Siniflar:
        return sinif;
    case Ogretmenler:
        return ogretmen;
    default:
        return none;
    }
}

} // namespace

TForm55::TForm55(db::cTabloOperatorFactory& factory, QWidget* parent)
    : QDialog(parent), BitBtn1(new QPushButton("TAMAM", this)),
      BitBtn2(new QPushButton("ÇIKIŞ", this)), factory_(factory) {
    setObjectName("Form55");
    setWindowTitle("KAYIT SİL");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    auto* layout = new QVBoxLayout(this);
    for (int g = 0; g < static_cast<int>(CheckBoxes.size()); ++g) {
        CheckBoxes[g] = new QCheckBox(kCaptions[g], this);
        CheckBoxes[g]->setObjectName(QString("CheckBox%1").arg(g + 1));
        layout->addWidget(CheckBoxes[g]);
        // Ticking another box runs this same handler for that box. The chain ends because
        // setChecked on a box already ticked emits no signal. Unticking does not spread.
        connect(CheckBoxes[g], &QCheckBox::toggled, this, [this, g](bool ticked) {
            if (ticked)
                for (const int other : AlsoTicks(g))
                    CheckBoxes[other]->setChecked(true);
        });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Some groups cover two tables, and the order in each list is the order of deletion: for Sod the
// atama table is emptied before the sod table.
std::vector<db::cBaseDatabaseTableOperator*> TForm55::TablesOf(int group) const {
    db::cTabloOperatorFactory& f = factory_;
    switch (group) {
    case Dersler:
        return {f.dersOperator.get()};
    case Siniflar:
        return {f.sinifOperator.get(), f.sinifGirisCikisOperator.get()};
    case Ogretmenler:
        return {f.ogretmenOperator.get()};
    case Kadrolar:
        return {f.sinifKadroOperator.get()};
    case AlanTanimlari:
        return {f.alanDersOperator.get()};
    case Sod:
        return {f.atamaOperator.get(), f.sodOperator.get()};
    case Kisitlamalar:
        return {f.dersSaatiKisitlamaOperator.get(), f.dersVsDersKisitlamaOperator.get()};
    }
    return {};
}

void TForm55::BitBtn1Click() {
    if (ui::ask("Silme isleminden sonra bilgiler kaybolacaktır. Silmeyi onaylıyor musunuz?",
                ui::AskKind::YesNo) != ui::Answer::Yes)
        return;
    {
        // All groups or none: a failing table leaves every table as it was.
        db::Transaction tx(factory_.connection);
        for (int g = 0; g < static_cast<int>(CheckBoxes.size()); ++g)
            if (CheckBoxes[g]->isChecked())
                for (db::cBaseDatabaseTableOperator* table : TablesOf(g))
                    table->DeleteAll();
        // An exception from a DeleteAll skips this line and leaves the block without a commit.
        tx.Commit();
    }
    // Stands after the transaction block, so the relations are loaded from the committed tables,
    // and only when this group was emptied.
    if (CheckBoxes[Kisitlamalar]->isChecked()) {
        factory_.dersVsDersKisitlamaOperator->LoadRelations();
        factory_.dersSaatiKisitlamaOperator->LoadRelations();
    }
    ui::message("Bütün bilgiler silindi.");
}

} // namespace entry
