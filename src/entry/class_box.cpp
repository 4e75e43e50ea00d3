/*
 * Shows one class in three read-only fields and keeps its INDEX in the tag of Edit1, which is the
 * state the stepping and picking methods share. The arrows and the button only call onStep and
 * onPick; the window is expected to call Step or Pick from there. Records reach the fields through
 * ShowSinif, whichever way the class was found.
 */
#include "entry/class_box.h"

#include "db/sinif_operator.h"
#include "entry/form20_class_picker.h"
#include "entry/tag_edit.h"
#include "entry/up_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace entry {

namespace {

QLineEdit* ReadOnly(QLineEdit* edit, int width) {
    edit->setReadOnly(true);
    // The field can be clicked, for instance to select its text, but the Tab key passes over it.
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setMinimumWidth(width);
    return edit;
}

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

ClassBox::ClassBox(const QString& title, db::cTabloSinifOperator& sinifOperator, TForm20& form20,
                   QWidget* parent)
    : QGroupBox(title, parent), Edit1(new TagEdit("Edit1", this)), Edit2(new QLineEdit(this)),
      Edit3(new QLineEdit(this)), UpDown1(new UpDown("UpDown1", this)),
      BitBtn1(new QPushButton("Sınıf Seç...", this)), sinifOperator_(sinifOperator),
      form20_(form20) {
    setObjectName("GroupBox1");
    Edit2->setObjectName("Edit2");
    Edit3->setObjectName("Edit3");
    BitBtn1->setObjectName("BitBtn1");
    // Inside a dialog the button would otherwise be auto-default, and Enter could open the picker.
    BitBtn1->setAutoDefault(false);
    ReadOnly(Edit1, 160);
    ReadOnly(Edit2, 60);
    ReadOnly(Edit3, 60);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Caption("Sınıf", UpDown1, this));
    layout->addWidget(Edit1, 2);
    layout->addWidget(UpDown1);
    layout->addWidget(BitBtn1);
    layout->addSpacing(12);
    layout->addWidget(Caption("Alan", Edit2, this));
    layout->addWidget(Edit2, 1);
    layout->addWidget(Caption("Şube", Edit3, this));
    layout->addWidget(Edit3, 1);

    // The callback is looked up at each step, so it may be set after construction; while it is
    // empty an arrow does nothing.
    UpDown1->onStep = [this](bool up) {
        if (onStep)
            onStep(up);
    };
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (onPick)
            onPick();
    });
}

int ClassBox::Tag() const {
    return Edit1->tag;
}

// Changes the tag alone: the texts stay, and the next Step starts from the new value.
void ClassBox::SetTag(int tag) {
    Edit1->tag = tag;
}

void ClassBox::ShowSinif(const db::TSinifRecord& sinif) {
    Edit1->setText(QString::fromStdString(sinif.SINIF_ADI));
    // Tag and texts change together here, so a later Step moves from the class on display.
    Edit1->tag = sinif.INDEX;
    Edit2->setText(QString::fromStdString(db::cTabloSinifOperator::GetAlanAdi(sinif.ALAN_ID)));
    Edit3->setText(QString::fromStdString(db::cTabloSinifOperator::GetSubeAdi(sinif.SUBE_ID)));
}

void ClassBox::ShowFirst() {
    const db::TSinifRecordResult first = sinifOperator_.GetByIndex(sinifOperator_.GetMinIndex());
    if (first.found) {
        ShowSinif(first);
        return;
    }
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->tag = -1;
}

bool ClassBox::Step(bool up) {
    // The neighbour is searched from the tag, not from the text shown.
    const int key =
        up ? sinifOperator_.GetIndexAfter(Edit1->tag) : sinifOperator_.GetIndexBefore(Edit1->tag);
    const db::TSinifRecordResult sinif = sinifOperator_.GetByIndex(key);
    if (sinif.found)
        ShowSinif(sinif);
    return sinif.found;
}

// A cancelled pick loses the position: Tag() then gives -1 although the old name is still visible.
bool ClassBox::Pick() {
    const db::TSinifRecordResult sinif = form20_.Execute();
    if (sinif.found)
        ShowSinif(sinif);
    else
        Edit1->tag = -1;
    return sinif.found;
}

} // namespace entry
