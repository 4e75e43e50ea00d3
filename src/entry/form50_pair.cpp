/*
 * Lets the user choose two lessons and turns them into a relation of the type given to PrepareNew.
 * FormToRecord reads the choice into pair_ and valid_, CheckRecord judges them through
 * PairRefusal, and AddPair stores pair_ and keeps the outcome in result. These steps depend on
 * that order, since each uses what the one before it left in the members.
 */
#include "entry/form50_pair.h"

#include "db/factory.h"
#include "ui/messages.h"
#include "ui/qt/qt_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {

std::optional<std::string> PairRefusal(const db::TDersVsDersKisitlamaData& pair, bool valid,
                                       bool exists) {
    // Tested before the duplicate check, and valid before the pair itself, because an invalid
    // choice carries an empty pair. Lessons 7 and 7 give "Hata"; 7 and 9 give "Mevcut" if already
    // stored.
    if (!valid || !db::cTabloDersVsDersKisitlamaOperator::PairDiffers(pair))
        return "Hata";
    if (exists)
        return "Mevcut";
    return std::nullopt;
}

TForm50::TForm50(db::cTabloOperatorFactory& factory, QWidget* parent)
    : EditDialog("Form50", "Ders Kısıtlama", parent), Label1(new QLabel(this)),
      Label2(new QLabel("Ders 1:", this)), Label3(new QLabel("Ders 2:", this)),
      ComboBox1(new QComboBox(this)), ComboBox2(new QComboBox(this)),
      Button1(new QPushButton("Ekle", this)), Button2(new QPushButton("İptal", this)),
      factory_(factory) {
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Label3->setObjectName("Label3");
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2->setObjectName("ComboBox2");
    Button1->setObjectName("Button1");
    Button2->setObjectName("Button2");
    Label2->setBuddy(ComboBox1);
    Label3->setBuddy(ComboBox2);
    QFont prompt = Label1->font();
    prompt.setBold(true);
    Label1->setFont(prompt);
    for (QComboBox* combo : {ComboBox1, ComboBox2}) {
        combo->setMinimumWidth(280);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }

    auto* fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(ComboBox2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        // Leaves null behind, so a cancelled dialog cannot be mistaken for an added pair.
        result = nullptr;
        Cancel();
    });
}

void TForm50::PrepareNew(int t) {
    Prepare(EditMode::Add);
    type = t;
    // Drops the pointer of an earlier use; it stays null until AddPair sets it.
    result = nullptr;
    FillDersCombos();
}

void TForm50::FillDersCombos() {
    ui::qt::QtComboBox first(ComboBox1);
    ui::qt::QtComboBox second(ComboBox2);
    // One key list serves both boxes, which works because the same operator call fills them in the
    // same order. A different filter or order for one box would need keys of its own.
    dersKeys_ = factory_.dersOperator->AddDersAdiItems(first);
    factory_.dersOperator->AddDersAdiItems(second);
}

db::TDersVsDersKisitlamaData TForm50::ReadDersPair(bool& valid) const {
    const int a = ComboBox1->currentIndex();
    const int b = ComboBox2->currentIndex();
    const int n = static_cast<int>(dersKeys_.size());
    // currentIndex() is -1 when nothing is chosen. With the keys {4, 7, 9}, the indexes 0 and 2
    // give the pair 4 and 9.
    valid = a >= 0 && a < n && b >= 0 && b < n;
    if (!valid)
        return {};
    return {dersKeys_[a], dersKeys_[b], type};
}

bool TForm50::FormToRecord() {
    pair_ = ReadDersPair(valid_);
    // Reports success even for an incomplete choice; valid_ carries that on to CheckRecord, which
    // shows the message.
    return true;
}

bool TForm50::CheckRecord() {
    // The lookup is skipped for an invalid choice, so no query is made with an empty pair.
    const bool exists = valid_ && factory_.dersVsDersKisitlamaOperator->FindRelation(pair_);
    if (const auto refusal = PairRefusal(pair_, valid_, exists)) {
        ui::warning(*refusal);
        return false;
    }
    return true;
}

void TForm50::AddPair() {
    // Relies on pair_ having passed CheckRecord. The form holds the returned pointer without
    // deleting it.
    result = factory_.dersVsDersKisitlamaOperator->AddRelation(pair_);
}

} // namespace entry
