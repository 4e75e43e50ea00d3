/*
 * Edits one staff row: PrepareEdit loads it into a held record and the fields, two picker buttons
 * can replace the teacher or the lesson, and FormToRecord copies the fields back. The teacher
 * travels as a key in the tag of Edit1, its text being for display, while the lesson travels as
 * the short name typed in Edit2. PrepareEdit has to run before the dialog is confirmed, because it
 * sets the class and loads the record that is then changed in place. No table is written here; the
 * edited row is handed out through Record().
 */
#include "entry/form52_staff_row.h"

#include "db/factory.h"
#include "entry/form13_lesson_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/input_rules.h"
#include "entry/tag_edit.h"
#include "ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {

TForm52::TForm52(db::cTabloOperatorFactory& factory, TForm13& form13, TForm21& form21,
                 QWidget* parent)
    : EditDialog("Form52", "Sınıf Kadro", parent), Label1(new QLabel("Öğretmen", this)),
      Edit1(new TagEdit("Edit1", this)), BitBtn3(new QPushButton("Ö", this)),
      Label2(new QLabel("Ders adı", this)), Edit2(new QLineEdit(this)),
      BitBtn4(new QPushButton("D", this)), BitBtn1(new QPushButton("Tamam", this)),
      BitBtn2(new QPushButton("Vazgeç", this)), factory_(factory), form13_(form13),
      form21_(form21) {
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Edit2->setObjectName("Edit2");
    BitBtn3->setObjectName("BitBtn3");
    BitBtn4->setObjectName("BitBtn4");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    BitBtn3->setToolTip("Öğretmen seç");
    BitBtn4->setToolTip("Ders seç");
    // Push buttons in a dialog are auto-default, so a focused picker would take the Enter key;
    // with this off, Enter stays with "Tamam".
    for (QPushButton* picker : {BitBtn3, BitBtn4}) {
        picker->setFixedWidth(32);
        picker->setAutoDefault(false);
    }
    Edit1->setMinimumWidth(240);
    // Staff rows are matched with the lessons' short names, which are upper case.
    UpperCaseInput(Edit2);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(BitBtn3, 0, 2);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(BitBtn4, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    BitBtn1->setDefault(true);

    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Cancel(); });
}

// The held record is replaced only when the row is found, so after a false result it still carries
// the previous row and the dialog should not be shown.
bool TForm52::PrepareEdit(int sinif, int row) {
    Prepare(EditMode::Edit);
    sinif_ = sinif;
    const db::TSinifKadroRecordResult kadro = factory_.sinifKadroOperator->GetByIndex(row);
    if (!kadro.found)
        return false;
    record_ = kadro.record;
    Edit1->setText(
        QString::fromStdString(factory_.ogretmenOperator->GetAdi(record_.OGRETMEN_ID, false)));
    // Text and tag have to change together, since FormToRecord reads the tag and not the name.
    Edit1->tag = record_.OGRETMEN_ID;
    Edit2->setText(QString::fromStdString(record_.DERS_KISA_ADI));
    return true;
}

void TForm52::BitBtn3Click() {
    const db::TOgretmenRecordResult ogretmen = form21_.Execute();
    if (ogretmen.found) {
        Edit1->setText(QString::fromStdString(ogretmen.ADI));
        Edit1->tag = ogretmen.INDEX;
    } else {
        // A picker closed without a choice leaves no valid key, and CheckRecord refuses -1.
        Edit1->tag = -1;
    }
}

// Without a choice the short name stays as it was.
void TForm52::BitBtn4Click() {
    const db::TDersRecordResult ders = form13_.SelectDers();
    if (ders.found)
        Edit2->setText(QString::fromStdString(ders.DERS_KISA_ADI));
}

// Overwrites three fields and leaves the rest of the record as PrepareEdit loaded it.
bool TForm52::FormToRecord() {
    record_.SINIF_ID = sinif_;
    record_.OGRETMEN_ID = Edit1->tag;
    record_.DERS_KISA_ADI = Edit2->text().toStdString();
    return true;
}

// Looks at the tag rather than the text, so a name standing in the field does not count as a
// chosen teacher.
bool TForm52::CheckRecord() {
    if (Edit1->tag != -1)
        return true;
    ui::warning("Öğretmen Seçilmemiş veya Seçilen Öğretmen tanımsız.");
    return false;
}

} // namespace entry
