/*
 * Lets the user complete one lesson of a class, with the teacher from a picker and the lesson
 * variant from a drop-down, and turns the result into a single row. PrepareNew or PrepareEdit must
 * succeed before the dialog is shown, since they set the class, the keys in the tags of Edit1 and
 * Edit2, the hidden hour fields and the variants. CheckRecord then judges the total that
 * FormToRecord has read. Nothing is stored here: the caller takes NewRow, and for an edited group
 * also sodRows, after the dialog is confirmed.
 */
#include "entry/form44_sod_group.h"

#include "db/factory.h"
#include "entry/form21_teacher_picker.h"
#include "entry/tag_edit.h"
#include "ui/messages.h"
#include "ui/qt/qt_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace entry {

namespace {

std::string NoLessonMessage(const std::string& kisaAdi) {
    return "\"" + kisaAdi +
           "\" kısa adlı bir ders tanımlı değil. Dersi önce Dersler menüsünden kaydediniz.";
}

} // namespace

TForm44::TForm44(const store::PlanStore& store, db::cTabloOperatorFactory& factory, TForm21& form21,
                 QWidget* parent)
    : EditDialog("Form44", "Kayit Için Bilgileri Giriniz", parent),
      Label1(new QLabel("Ögretmen", this)), Edit1(new TagEdit("Edit1", this)),
      BitBtn1(new QPushButton("Öğretmen Seç...", this)), Label2(new QLabel("Ders adi", this)),
      Edit2(new TagEdit("Edit2", this)), Label3(new QLabel("Toplam Ders Saati", this)),
      ComboBox1(new QComboBox(this)), Button1(new QPushButton("Tamam", this)),
      Button2(new QPushButton("Vazgeç", this)), MaskEdit3(new QLineEdit(this)), store_(store),
      factory_(factory), form21_(form21) {
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Label3->setObjectName("Label3");
    BitBtn1->setObjectName("BitBtn1");
    ComboBox1->setObjectName("ComboBox1");
    Button1->setObjectName("Button1");
    Button2->setObjectName("Button2");
    MaskEdit3->setObjectName("MaskEdit3");
    // The total is never typed. This hidden field carries it from the Prepare methods to
    // FormToRecord.
    MaskEdit3->hide();
    for (int p = 0; p < 6; ++p) {
        PeriodEdits[p] = new QLineEdit(this);
        // The names run on from Edit2: p = 0 gives "Edit3" and p = 5 gives "Edit8". Like the
        // total, these fields are hidden and just hold values for SumPeriodHours.
        PeriodEdits[p]->setObjectName(QString("Edit%1").arg(p + 3));
        PeriodEdits[p]->hide();
    }
    Label1->setBuddy(BitBtn1);
    Label3->setBuddy(ComboBox1);
    // The teacher is chosen with the picker only.
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(240);
    Edit2->setEnabled(false);
    // An auto-default button takes over Enter while it has the focus; without this, Enter there
    // would open the picker instead of confirming with Button1.
    BitBtn1->setAutoDefault(false);
    ComboBox1->setMinimumWidth(80);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(BitBtn1, 0, 2);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(ComboBox1, 2, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    Button1->setDefault(true);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Cancel(); });
}

void TForm44::ClearPeriods() {
    for (QLineEdit* edit : PeriodEdits)
        edit->clear();
}

// The variants of the short name; the chosen lesson's is selected, else the first.
void TForm44::FillVariants(const std::string& kisaAdi, int chosen) {
    ui::qt::QtComboBox combo(ComboBox1);
    // dersVariants runs parallel to the drop-down's items: the item at index i stands for the
    // lesson key dersVariants[i]. NewRow depends on this, so the two must be filled together.
    dersVariants = factory_.dersOperator->FillTdsCombo(combo, kisaAdi);
    const auto it = std::find(dersVariants.begin(), dersVariants.end(), chosen);
    // With variants {12, 15, 20}, a chosen 15 selects index 1, while -1 or a key not in the list
    // selects index 0. With no variants the index is -1, which CheckRecord refuses.
    ComboBox1->setCurrentIndex(dersVariants.empty() ? -1
                               : it == dersVariants.end()
                                   ? 0
                                   : static_cast<int>(it - dersVariants.begin()));
}

// The lesson is looked up before anything is changed, so a refusal leaves the dialog's earlier
// state as it was.
bool TForm44::PrepareNew(int sinif, int ogretmen, const std::string& kisaAdi) {
    const db::TDersRecordResult ders = factory_.dersOperator->FindByKisaAdi(kisaAdi);
    if (!ders.found) {
        ui::warning(NoLessonMessage(kisaAdi));
        return false;
    }
    Prepare(EditMode::Add);
    isEditMode = 0;
    sinifId = sinif;
    // A new group replaces no rows, so keys left from an earlier edit must not stay here.
    sodRows.clear();
    Edit1->setText(QString::fromStdString(factory_.ogretmenOperator->GetAdi(ogretmen, false)));
    Edit1->tag = ogretmen;
    Edit2->setText(QString::fromStdString(kisaAdi));
    Edit2->tag = ders.INDEX;
    MaskEdit3->setText("0");
    ClearPeriods();
    FillVariants(kisaAdi, -1);
    return true;
}

// The first row supplies the teacher and the lesson for the whole group. Both early returns come
// before any field is changed, and the caller must not show the dialog after them.
bool TForm44::PrepareEdit(int sinif, const std::vector<int>& rows) {
    if (rows.empty())
        return false;
    db::cTablo_SODOperator& sod = *factory_.sodOperator;
    const db::TSodRecordResult first = sod.GetByIndex(rows.front());
    if (!first.found)
        return false;
    Prepare(EditMode::Edit);
    isEditMode = 1;
    sinifId = sinif;
    // Kept for the caller, which replaces exactly these rows once the dialog is confirmed.
    sodRows = rows;
    Edit1->setText(
        QString::fromStdString(factory_.ogretmenOperator->GetAdi(first.record.OGRETMEN_ID, false)));
    Edit1->tag = first.record.OGRETMEN_ID;
    const std::string kisaAdi = factory_.dersOperator->GetDersKisaAdi(first.record.DERS_ID, false);
    Edit2->setText(QString::fromStdString(kisaAdi));
    Edit2->tag = first.record.DERS_ID;

    std::vector<GroupRow> hours;
    // Each row still present adds its period number and the hours of its lesson; a later row that
    // has gone is skipped.
    for (const int n : rows) {
        const db::TSodRecordResult row = sod.GetByIndex(n);
        if (row.found)
            hours.push_back(
                {row.record.HAFTA_NO, factory_.dersOperator->GetTds(row.record.DERS_ID, false)});
    }
    const PeriodHours periods = PeriodHoursOf(hours, store_.HaftaSayisi);
    for (int p = 0; p < 6; ++p)
        PeriodEdits[p]->setText(QString::fromStdString(periods.fields[p]));
    // The total comes from the same result as the period fields, so the two agree when CheckRecord
    // compares them.
    MaskEdit3->setText(QString::number(periods.sum));
    // Confirming without a change keeps the lesson the group has.
    FillVariants(kisaAdi, first.record.DERS_ID);
    return true;
}

int TForm44::SumPeriodHours() const {
    PeriodFields fields;
    for (int p = 0; p < 6; ++p)
        fields[p] = PeriodEdits[p]->text().toStdString();
    // The entry:: is needed: inside the class the plain name means this method, which hides the
    // free function.
    return entry::SumPeriodHours(fields, store_.HaftaSayisi);
}

// Without a choice the group keeps its teacher.
void TForm44::BitBtn1Click() {
    const db::TOgretmenRecordResult ogretmen = form21_.Execute();
    if (!ogretmen.found)
        return;
    // Text and tag must change together: the user sees the text, but NewRow stores the tag.
    Edit1->setText(QString::fromStdString(ogretmen.ADI));
    Edit1->tag = ogretmen.INDEX;
}

bool TForm44::FormToRecord() {
    return ReadNumberField(MaskEdit3, Label3->text(), total_);
}

bool TForm44::CheckRecord() {
    const bool adding = isEditMode == 0;
    // Only a new group is looked up, because an edited one would find its own rows. Without a
    // class the lookup is skipped too, and the missing class is reported through the error code.
    const bool duplicate =
        adding && sinifId != -1 &&
        factory_.sodOperator->FindBySinifAndDersKisaAdi(sinifId, Edit2->text().toStdString(), false)
            .found;
    // Code 0 means that the group passed; another code selects the message to show.
    errorCode = SodGroupErrorCode(sinifId != -1, SumPeriodHours(), total_, adding, duplicate);
    if (errorCode != 0) {
        ui::warning(SodGroupMessage(errorCode));
        return false;
    }
    // Storing a group without a lesson would only delete its rows.
    if (Edit2->tag == -1 || ComboBox1->currentIndex() < 0) {
        ui::warning(NoLessonMessage(Edit2->text().toStdString()));
        return false;
    }
    return true;
}

// Call this after a successful check. CheckRecord makes sure that a variant is selected; with
// index -1 the conversion to size_t gives a huge number and at() throws.
db::TSodRecord TForm44::NewRow() const {
    db::TSodRecord row;
    row.SINIF_ID = sinifId;
    row.OGRETMEN_ID = Edit1->tag;
    row.DERS_ID = dersVariants.at(static_cast<std::size_t>(ComboBox1->currentIndex()));
    row.HAFTA_NO = 0;
    return row;
}

// Clears the period fields however the dialog ends. The tags, the variants and sodRows stay, since
// the caller reads them after the dialog has closed.
void TForm44::done(int result) {
    ClearPeriods();
    EditDialog::done(result);
}

} // namespace entry
