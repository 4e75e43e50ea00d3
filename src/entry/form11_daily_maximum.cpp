/*
 * Edits a single daily maximum and writes it through the teacher operator. Each showing loads the
 * current value into the field; saving parses the field, stores the number and closes, while
 * cancelling closes without storing.
 */
#include "entry/form11_daily_maximum.h"

#include "db/ogretmen_operator.h"
#include "entry/edit_dialog.h"
#include "entry/input_rules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {

TForm11::TForm11(db::cTabloOgretmenOperator& ogretmenOperator, QWidget* parent)
    : QDialog(parent),
      GroupBox1(new QGroupBox("Bir Öğretmene Verilebilecek Günlük Maksimum Ders Saati", this)),
      Label1(new QLabel("Öğretmenin Maksimum Ders Saati", GroupBox1)),
      Edit1(new QLineEdit(GroupBox1)), BitBtn1(new QPushButton("Kaydet", this)),
      BitBtn2(new QPushButton("Vazgeç", this)), ogretmenOperator_(ogretmenOperator) {
    setObjectName("Form11");
    setWindowTitle("Genel Kısıtlamalar");
    GroupBox1->setObjectName("GroupBox1");
    Label1->setObjectName("Label1");
    Edit1->setObjectName("Edit1");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    Label1->setBuddy(Edit1);
    // This guards the typing only; the text is still parsed on saving, where a failure is
    // reported.
    DigitsOnlyInput(Edit1);
    Edit1->setMaximumWidth(80);

    auto* row = new QHBoxLayout(GroupBox1);
    row->addWidget(Label1);
    row->addWidget(Edit1);
    row->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    // Enter in the number field therefore saves.
    BitBtn1->setDefault(true);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog object is reused between openings, so loading here rather than in the constructor
// discards text left from a cancelled visit and picks up a changed maximum.
void TForm11::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit1->setText(QString::number(ogretmenOperator_.GetMaxSaat()));
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm11::BitBtn1Click() {
    std::int32_t n = 0;
    // On a refused number the dialog stays open, nothing is stored, and ReadNumberField has
    // already told the user and selected the text.
    if (!ReadNumberField(Edit1, Label1->text(), n))
        return;
    ogretmenOperator_.SetMaxSaatAll(n);
    accept();
}

} // namespace entry
