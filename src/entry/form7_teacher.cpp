/*
 * Moves one teacher record between a set of widgets and record_, and lets the database operator
 * judge it before the dialog accepts it. PrepareNew or PrepareEdit sets the mode and fills the
 * widgets; FormToRecord copies them back into record_. CheckRecord looks at record_ and not at the
 * widgets, so FormToRecord has to run before it. The accepted values are read through Record().
 */
#include "entry/form7_teacher.h"

#include "db/ogretmen_operator.h"
#include "entry/input_rules.h"
#include "ui/qt/qt_controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {
namespace {

// The first item is chosen as soon as the list is filled, so a group the user never touches still
// gives FormToRecord the index 0.
ui::qt::QtRadioGroup* Choices(const char* name, const QString& title,
                              std::initializer_list<const char*> items, QWidget* parent) {
    auto* group = new ui::qt::QtRadioGroup(title, parent);
    group->setObjectName(name);
    for (const char* item : items)
        group->AddItem(item);
    group->SetItemIndex(0);
    return group;
}

QLineEdit* NameEdit(const char* name, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    UpperCaseInput(edit, maxLength);
    return edit;
}

} // namespace

// The order of the items in both groups is part of the stored data, because the item position
// itself is saved as UNVAN_ID or NOBET_GUN_ID. "Müdür" is saved as 2 and "Pazartesi" as 1, with
// "Yok" as 0. Putting a new item anywhere but at the end would change the meaning of records
// already saved.
TForm7::TForm7(db::cTabloOgretmenOperator& ogretmenOperator, QWidget* parent)
    : EditDialog("Form7", "Öğretmen Kaydediniz", parent), Edit1(NameEdit("Edit1", 0, this)),
      Edit2(NameEdit("Edit2", 0, this)), Edit3(NameEdit("Edit3", 5, this)),
      RadioGroupUnvan(
          Choices("RadioGroupUnvan", "Ünvanı",
                  {"Sınıf", "Branş", "Müdür", "Müdür Baş Yardımcısı", "Müdür Yardımcısı"}, this)),
      RadioGroupNobetGun(Choices(
          "RadioGroupNobetGun", "Nöbet Günü",
          {"Yok", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"},
          this)),
      BitBtn3(new QPushButton("Tamam", this)), BitBtn2(new QPushButton("Vazgeç", this)),
      ogretmenOperator_(ogretmenOperator) {
    Label1 = new QLabel("Adı Soyadı", this);
    Label2 = new QLabel("Branşı", this);
    Label3 = new QLabel("Kodu", this);
    QLabel* labels[] = {Label1, Label2, Label3};
    // Labels and edits are paired by position, so both arrays must keep the same order.
    QLineEdit* edits[] = {Edit1, Edit2, Edit3};
    auto* fields = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        labels[i]->setObjectName(QString("Label%1").arg(i + 1));
        labels[i]->setBuddy(edits[i]);
        fields->addRow(labels[i], edits[i]);
    }
    Edit1->setMinimumWidth(260);
    Edit3->setMaximumWidth(90);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3->setDefault(true);

    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioGroupUnvan, 0, Qt::AlignTop);
    groups->addWidget(RadioGroupNobetGun, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    connect(BitBtn3, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Cancel(); });
}

void TForm7::PrepareNew() {
    Prepare(EditMode::Add);
    Edit1->clear();
    Edit3->clear();
}

void TForm7::PrepareEdit(const db::TOgretmenRecordResult& record) {
    Prepare(EditMode::Edit);
    // The whole record is kept, so fields without a widget, such as INDEX, are still there when
    // the edited values are checked.
    record_ = record;
    RecordToForm();
}

void TForm7::RecordToForm() {
    Edit1->setText(QString::fromStdString(record_.ADI));
    Edit2->setText(QString::fromStdString(record_.BRANSI));
    Edit3->setText(QString::fromStdString(record_.KODU));
    RadioGroupUnvan->SetItemIndex(record_.UNVAN_ID);
    RadioGroupNobetGun->SetItemIndex(record_.NOBET_GUN_ID);
}

bool TForm7::FormToRecord() {
    record_.ADI = Edit1->text().toStdString();
    record_.BRANSI = Edit2->text().toStdString();
    record_.KODU = Edit3->text().toStdString();
    record_.UNVAN_ID = RadioGroupUnvan->ItemIndex();
    record_.NOBET_GUN_ID = RadioGroupNobetGun->ItemIndex();
    return true;
}

// The mode set by the Prepare call picks the check. Code 0 accepts the record; with 1 the focus
// goes to Edit3, the code field, and with any other value to Edit1, the name.
bool TForm7::CheckRecord() {
    const int code = Mode() == EditMode::Edit ? ogretmenOperator_.CheckForUpdate(record_)
                                              : ogretmenOperator_.CheckForInsert(record_);
    if (code == 0)
        return true;
    ogretmenOperator_.ShowError(code);
    // The field that clashes takes the focus.
    QLineEdit* clash = code == 1 ? Edit3 : Edit1;
    clash->setFocus();
    // With the text selected, the next key typed replaces the refused value.
    clash->selectAll();
    return false;
}

} // namespace entry
