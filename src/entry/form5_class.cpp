/*
 * Edits one class together with its arrival and departure hours for a week. PrepareNew or
 * PrepareEdit sets the held record and the mode, and the fields are then copied back by
 * FormToRecord and judged by CheckRecord, which asks the operator for a code according to that
 * mode. The hours lie in one flat array of fourteen fields, two for each weekday, and loading,
 * reading and the clipboard all rely on that order. The combo boxes store their positions in the
 * record, so the order of their items is part of the data.
 */
#include "entry/form5_class.h"

#include "db/factory.h"
#include "entry/button_icons.h"
#include "entry/input_rules.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {
namespace {

// Both tables start on Monday and are indexed by weekday minus one. The short names label the rows
// and the field being read, the full names go into the refusal of wrong hours.
const char* const kRowNames[7] = {"P.tesi", "Salı", "Çrsm.", "Prşm.", "Cuma", "C.tesi", "Pazar"};
const char* const kDayNames[7] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                  "Cuma",      "Cumartesi", "Pazar"};

QComboBox* List(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

QLabel* Caption(const char* name, const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

int WrongHoursDay(const db::TSinifGirisCikisRecord& record) {
    for (int d = 1; d <= 7; ++d)
        if (!db::IsValidHourRange(record.Gun(d)->giris, record.Gun(d)->cikis))
            return d;
    return 0;
}

// The weekday has to be 1 to 7, because it indexes kDayNames after subtracting one: 3 gives
// "Çarşamba". The 0 that WrongHoursDay returns for no wrong day must not be passed on.
std::string WrongHoursMessage(int weekday, const db::GirisCikis& hours) {
    return std::string("Ders Saatleri Yanliş Girilmiş: ") + kDayNames[weekday - 1] +
           " günü giriş " + std::to_string(hours.giris) + ", çıkış " + std::to_string(hours.cikis) +
           ".\nGiriş ve çıkış 0 ile 16 arasında olmalı, giriş çıkıştan sonra olamaz.";
}

TForm5::TForm5(db::cTabloOperatorFactory& factory, QWidget* parent)
    : EditDialog("Form5", "Sınıf Ekleyiniz", parent), factory_(factory) {
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Label1 = Caption("Label1", "Sınıf", Edit1, this);
    ComboBox2 = List("ComboBox2", this);
    Label2 = Caption("Label2", "Alan:", ComboBox2, this);
    ComboBox3 = List("ComboBox3", this);
    Label3 = Caption("Label3", "Sınıf:", ComboBox3, this);
    ComboBox4 = List("ComboBox4", this);
    Label4 = Caption("Label4", "Devre No:", ComboBox4, this);
    ComboBox1 = List("ComboBox1", this);
    Label5 = Caption("Label5", "Sube No:", ComboBox1, this);
    // Codes are added in rising order from 0, so the item position equals the code and can go
    // straight into ALAN_ID; the next list does the same for SUBE_ID. Sorting or skipping items
    // would change what is stored.
    for (int code = 0; code <= 5; ++code)
        ComboBox2->addItem(QString::fromStdString(db::cTabloSinifOperator::GetAlanAdi(code)));
    for (int code = 0; code <= 10; ++code)
        ComboBox3->addItem(QString::fromStdString(db::cTabloSinifOperator::GetSubeAdi(code)));
    ComboBox3->setMaxVisibleItems(10);
    // The stored value is the position and not the text shown: choosing "1" stores 0 and "2"
    // stores 1.
    ComboBox4->addItems({"1", "2"});
    ComboBox1->addItems({"1", "2"});
    // Qt selects the first item when an empty list gets one, so the selection is cleared here. A
    // list left without a choice is read back as -1.
    for (QComboBox* list : {ComboBox2, ComboBox3, ComboBox4, ComboBox1})
        list->setCurrentIndex(-1);
    // The type list is kept for the record but never shown.
    ComboBox1->setVisible(false);
    Label5->setVisible(false);
    UpperCaseInput(Edit1, 6);

    GroupBox1 = new QGroupBox("Günlere Göre Ders Saatleri", this);
    GroupBox1->setObjectName("GroupBox1");
    auto* hours = new QGridLayout(GroupBox1);
    hours->addWidget(new QLabel("Giriş", GroupBox1), 0, 1, Qt::AlignCenter);
    hours->addWidget(new QLabel("Çıkış", GroupBox1), 0, 2, Qt::AlignCenter);
    // Even positions are arrivals and odd ones departures. For example, i = 5 goes to row 3,
    // column 2 under the name Edit7, which is the departure of the third day; the day label is
    // made once a row, at the even position.
    for (int i = 0; i < kHourEdits; ++i) {
        const int row = i / 2 + 1;
        if (i % 2 == 0) {
            auto* day = new QLabel(kRowNames[i / 2], GroupBox1);
            day->setObjectName(QString("LabelGun%1").arg(row));
            hours->addWidget(day, row, 0);
        }
        auto* edit = new QLineEdit("0", GroupBox1);
        edit->setObjectName(QString("Edit%1").arg(i + 2));
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(56);
        hours->addWidget(edit, row, 1 + i % 2);
        HourEdits[i] = edit;
    }

    BitBtn3 = new QPushButton(CopyIcon(), "", this);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setToolTip("Saatleri kopyala");
    BitBtn4 = new QPushButton(PasteIcon(), "", this);
    BitBtn4->setObjectName("BitBtn4");
    BitBtn4->setToolTip("Saatleri yapıştır");
    BitBtn1 = new QPushButton("Tamam", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("Vazgeç", this);
    BitBtn2->setObjectName("BitBtn2");
    // Keeps Enter with "Tamam" when one of these two buttons has the focus.
    for (QPushButton* picture : {BitBtn3, BitBtn4}) {
        picture->setIconSize(QSize(24, 24));
        picture->setAutoDefault(false);
    }
    BitBtn1->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(Label1, Edit1);
    fields->addRow(Label2, ComboBox2);
    fields->addRow(Label3, ComboBox3);
    fields->addRow(Label4, ComboBox4);
    fields->addRow(Label5, ComboBox1);
    auto* clipboard = new QHBoxLayout;
    clipboard->addStretch();
    clipboard->addWidget(BitBtn3);
    clipboard->addWidget(BitBtn4);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addStretch();
    left->addLayout(clipboard);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(GroupBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    Edit1->setMinimumWidth(120);

    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Cancel(); });
}

// Only the week and the key are set. The other fields of the record and the widgets keep the
// values of the last use until FormToRecord overwrites those that the dialog shows.
void TForm5::PrepareNew(int week) {
    Prepare(EditMode::Add);
    record_.HAFTA_NO = week;
    record_.sinif.INDEX = 0;
}

// Works on a copy, so the caller's record does not change while the fields are edited.
void TForm5::PrepareEdit(const db::TSinifGirisCikisRecord& record) {
    Prepare(EditMode::Edit);
    record_ = record;
    RecordToForm();
}

void TForm5::RecordToForm() {
    ComboBox1->setCurrentIndex(record_.sinif.SINIF_TIP_ID);
    ComboBox2->setCurrentIndex(record_.sinif.ALAN_ID);
    ComboBox3->setCurrentIndex(record_.sinif.SUBE_ID);
    ComboBox4->setCurrentIndex(record_.sinif.DEVRE);
    Edit1->setText(QString::fromStdString(record_.sinif.SINIF_ADI));
    for (int d = 1; d <= 7; ++d) {
        HourEdit(d, false)->setText(QString::number(record_.Gun(d)->giris));
        HourEdit(d, true)->setText(QString::number(record_.Gun(d)->cikis));
    }
}

// Takes a position in HourEdits, not a weekday: 5 gives "Çrsm. Çıkış".
QString TForm5::HourLabel(int edit) const {
    return QString("%1 %2").arg(kRowNames[edit / 2], edit % 2 == 0 ? "Giriş" : "Çıkış");
}

// Every hour is read before anything of the held class week changes.
bool TForm5::FormToRecord() {
    // The texts are read into a local array, and the first field that is refused ends the reading
    // with the record untouched.
    std::array<std::int32_t, kHourEdits> hours{};
    for (int i = 0; i < kHourEdits; ++i)
        if (!ReadNumberField(HourEdits[i], HourLabel(i), hours[i]))
            return false;
    record_.sinif.SINIF_TIP_ID = ComboBox1->currentIndex();
    record_.sinif.ALAN_ID = ComboBox2->currentIndex();
    record_.sinif.SUBE_ID = ComboBox3->currentIndex();
    record_.sinif.DEVRE = ComboBox4->currentIndex();
    record_.sinif.SINIF_ADI = Edit1->text().toStdString();
    for (int d = 1; d <= 7; ++d) {
        // Undoes the layout of the fields: day 3 takes hours[4] as arrival and hours[5] as
        // departure.
        record_.Gun(d)->giris = hours[2 * (d - 1)];
        record_.Gun(d)->cikis = hours[2 * (d - 1) + 1];
    }
    return true;
}

// The class's name is told first, then its hours; wrong hours name their day.
bool TForm5::CheckRecord() {
    db::cTabloSinifGirisCikisOperator& hours = *factory_.sinifGirisCikisOperator;
    // The check differs between changing a stored class and adding one, and the mode set by
    // PrepareEdit or PrepareNew selects it.
    const std::int32_t code =
        Mode() == EditMode::Edit ? hours.CheckForUpdate(record_) : hours.CheckForInsert(record_);
    if (code == 0)
        return true;
    // One number carries two results, the name's in the low byte and the hours' in the byte above.
    // A code of 513, which is 2 * 256 + 1, gives nameCode 1 and hoursCode 2.
    const auto nameCode = static_cast<std::uint8_t>(code & 0xFF);
    const auto hoursCode = static_cast<std::uint8_t>((code >> 8) & 0xFF);
    factory_.sinifOperator->ShowError(nameCode);
    const int day = WrongHoursDay(record_);
    // The day is tested as well because the message needs a real weekday; if the code is 2 but no
    // day is found wrong, the operator's own message is used.
    if (hoursCode == 2 && day != 0) {
        ui::warning(WrongHoursMessage(day, *record_.Gun(day)));
        HourEdit(day, false)->setFocus();
        HourEdit(day, false)->selectAll();
    } else {
        hours.ShowGirisCikisError(hoursCode);
    }
    // Set last, so that with both the name and the hours wrong the cursor ends in the name field.
    if (nameCode != 0)
        Edit1->setFocus();
    return false;
}

// Copies the raw texts without checking them. The clipboard is a member, so it outlives the class
// it was taken from.
void TForm5::BitBtn3Click() {
    for (int i = 0; i < kHourEdits; ++i)
        hourClipboard_[i] = HourEdits[i]->text();
}

// Changes the fields alone; pasted texts reach the record through FormToRecord, where they are
// read like typed ones.
void TForm5::BitBtn4Click() {
    for (int i = 0; i < kHourEdits; ++i)
        HourEdits[i]->setText(hourClipboard_[i]);
}

} // namespace entry
