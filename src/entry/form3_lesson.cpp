/*
 * Turns a lesson's total hours into weekly limits and runs the dialog that adds or edits one
 * lesson. PrepareNew or PrepareEdit sets the mode, FormToRecord moves the fields into record_, and
 * CheckRecord then judges record_, so it needs a FormToRecord that succeeded before it. The
 * operator is asked here for its checks and error messages, not to store; the confirmed lesson is
 * read through Record().
 */
#include "entry/form3_lesson.h"

#include "db/atama_operator.h"
#include "db/ders_operator.h"
#include "db/text_routines.h"
#include "entry/input_rules.h"
#include "ui/messages.h"
#include "ui/qt/qt_controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {

// The minimum is the whole quotient and the maximum is one more when hours are left over: 10 hours
// over 4 weeks leave a remainder of 2 and give 2 and 3, while 8 hours over 4 weeks give 2 and 2.
// The test for zero weeks must come before the division.
std::optional<WeeklyLimits> WeeklyLimitsOf(const std::string& total, int weeks) {
    const auto t = db::ParseInteger(total);
    if (!t || weeks == 0)
        return std::nullopt;
    const int quotient = *t / weeks;
    return WeeklyLimits{*t % weeks <= 0 ? quotient : quotient + 1, quotient};
}

namespace {

ui::qt::QtRadioGroup* YesNoGroup(const char* name, const QString& title, QWidget* parent) {
    auto* group = new ui::qt::QtRadioGroup(title, parent);
    group->setObjectName(name);
    group->AddItem("EVET");
    group->AddItem("HAYIR");
    group->SetColumns(2);
    // Neither answer is chosen at first. FormToRecord asks whether index 0 (EVET) is chosen, so
    // the item order here is part of the record's meaning.
    group->SetItemIndex(-1);
    return group;
}

QLabel* FieldLabel(const char* name, const QString& text, QLineEdit* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TForm3::TForm3(const store::PlanStore& store, db::cTabloDersOperator& dersOperator, QWidget* parent)
    : EditDialog("Form3", "Ders Ekleyiniz", parent), Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)), Edit3(new QLineEdit(this)), Edit4(new QLineEdit(this)),
      Edit5(new QLineEdit(this)), Edit6(new QLineEdit(this)),
      RadioGroupBolunebilir(YesNoGroup("RadioGroupBolunebilir", "Bölünebilir mi?", this)),
      RadioGroupBirlesebilir(YesNoGroup("RadioGroupBirlesebilir", "Birleşebilir mi?", this)),
      BitBtn1(new QPushButton("Ekle", this)), BitBtn2(new QPushButton("Vazgeç", this)),
      store_(store), dersOperator_(dersOperator) {
    QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    for (int i = 0; i < 6; ++i)
        edits[i]->setObjectName(QString("Edit%1").arg(i + 1));
    // The labels are made in the body because the class declares them before the edits: in the
    // initializer list they would be built first and take buddies that do not exist yet.
    Label1 = FieldLabel("Label1", "Dersin Adı", Edit1, this);
    Label2 = FieldLabel("Label2", "Kısa Adı", Edit2, this);
    Label3 = FieldLabel("Label3", "Toplam Ders Saati", Edit3, this);
    Label4 = FieldLabel("Label4", "Ders Bloğu", Edit4, this);
    Label5 = FieldLabel("Label5", "Haftalık Maximum ", Edit5, this);
    Label6 = FieldLabel("Label6", "Haftalık Minimum", Edit6, this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");

    UpperCaseInput(Edit1);
    UpperCaseInput(Edit2, 5);
    for (QLineEdit* number : {Edit3, Edit4, Edit5, Edit6}) {
        DigitsOnlyInput(number);
        number->setMaximumWidth(90);
    }
    Edit1->setMinimumWidth(260);
    Edit2->setMaximumWidth(90);

    auto* fields = new QFormLayout;
    fields->addRow(Label1, Edit1);
    fields->addRow(Label2, Edit2);
    fields->addRow(Label3, Edit3);
    fields->addRow(Label4, Edit4);
    fields->addRow(Label5, Edit5);
    fields->addRow(Label6, Edit6);
    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioGroupBolunebilir);
    groups->addWidget(RadioGroupBirlesebilir);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    BitBtn1->setDefault(true);

    // textEdited reports the user's typing but not setText, so RecordToForm can show a stored
    // lesson without its weekly limits being worked out again over the stored ones.
    connect(Edit3, &QLineEdit::textEdited, this, [this] { Edit3Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Cancel(); });
}

void TForm3::PrepareNew() {
    Prepare(EditMode::Add);
    BitBtn1->setText("Ekle");
}

// The whole record is copied, so whatever it holds beyond the eight values on the form is still
// there after FormToRecord has overwritten those eight.
void TForm3::PrepareEdit(const db::TDersRecord& record) {
    Prepare(EditMode::Edit);
    BitBtn1->setText("Tamam");
    record_ = record;
    RecordToForm();
}

void TForm3::RecordToForm() {
    Edit1->setText(QString::fromStdString(record_.DERS_ADI));
    Edit2->setText(QString::fromStdString(record_.DERS_KISA_ADI));
    Edit3->setText(QString::number(record_.TDS));
    Edit4->setText(QString::number(record_.DERS_BLOGU));
    Edit5->setText(QString::number(record_.HAFTALIK_MAX));
    Edit6->setText(QString::number(record_.HAFTALIK_MIN));
    RadioGroupBolunebilir->SetItemIndex(record_.BOLUNEBILIR ? 0 : 1);
    RadioGroupBirlesebilir->SetItemIndex(record_.BIRLESEBILIR ? 0 : 1);
}

// Every number is read before anything of the held lesson changes.
bool TForm3::FormToRecord() {
    std::int32_t tds = 0;
    std::int32_t blogu = 0;
    std::int32_t maximum = 0;
    std::int32_t minimum = 0;
    // Reading stops at the first field that fails, in the order the form shows them, and record_
    // is still untouched at that point.
    if (!ReadNumberField(Edit3, Label3->text(), tds) ||
        !ReadNumberField(Edit4, Label4->text(), blogu) ||
        !ReadNumberField(Edit5, Label5->text(), maximum) ||
        !ReadNumberField(Edit6, Label6->text(), minimum))
        return false;
    record_.DERS_ADI = Edit1->text().toStdString();
    record_.DERS_KISA_ADI = Edit2->text().toStdString();
    record_.TDS = tds;
    record_.DERS_BLOGU = blogu;
    record_.HAFTALIK_MAX = maximum;
    record_.HAFTALIK_MIN = minimum;
    record_.BOLUNEBILIR = RadioGroupBolunebilir->ItemIndex() == 0;
    record_.BIRLESEBILIR = RadioGroupBirlesebilir->ItemIndex() == 0;
    return true;
}

bool RefuseLessonBlocks(const db::TDersRecord& lesson, QLineEdit* tds, const QString& tdsLabel,
                        QLineEdit* blogu, const QString& bloguLabel) {
    using Field = db::LessonBlockCheck::Field;
    // Blanks around a caption are trimmed so that they do not end up inside the message.
    const db::LessonBlockCheck check = db::CheckLessonBlocks(
        lesson, tdsLabel.trimmed().toStdString(), bloguLabel.trimmed().toStdString());
    if (check.field == Field::None)
        return false;
    ui::warning(check.text);
    QLineEdit* field = check.field == Field::TDS ? tds : blogu;
    field->setFocus();
    field->selectAll();
    return true;
}

// The block rules come first, and the operator is not asked about a lesson they refuse. Its check
// depends on the mode, since updating a held lesson and inserting a new one are judged separately;
// code 0 means accepted, and another code goes back to the operator to be shown.
bool TForm3::CheckRecord() {
    if (RefuseLessonBlocks(record_, Edit3, Label3->text(), Edit4, Label4->text()))
        return false;
    const std::uint8_t code = Mode() == EditMode::Edit ? dersOperator_.CheckForUpdate(record_)
                                                       : dersOperator_.CheckForInsert(record_);
    if (code != 0) {
        dersOperator_.ShowError(code);
        return false;
    }
    return true;
}

// Runs at each keystroke and replaces limits typed by hand. With 4 weeks, typing "10" first gives
// 0 and 1 for the "1", then 2 and 3 for the full number. A total that is no number, such as an
// emptied field, leaves both limits as they were.
void TForm3::Edit3Change() {
    if (const auto limits = WeeklyLimitsOf(Edit3->text().toStdString(), store_.HaftaSayisi)) {
        Edit6->setText(QString::number(limits->minimum));
        Edit5->setText(QString::number(limits->maximum));
    }
}

} // namespace entry
