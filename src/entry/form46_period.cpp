#include "entry/form46_period.h"

#include "db/connection.h"
#include "ui/messages.h"
#include "ui/qt/first_field.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace entry {
namespace {

// Limits BitBtn1Click but not LoadRows: a table that already holds more rows is shown in full. The
// grid height in the constructor uses its own literal 12, which has to follow a change here.
constexpr int kMaxPeriods = 12;
constexpr int kNoColumn = 0;
constexpr int kTarihColumn = 1;
const char* const kDateFormat = "dd.MM.yyyy";

// Day 0 of the day count in store::Date: day 2 is 01.01.1900 and day 45292 is 01.01.2024.
const QDate kDayZero(1899, 12, 30);

// A date edit that takes a date typed whole, "15.03.2027" as well as "15032027": a full
// day or month moves on to the next part by itself, so the dot typed after it is the one
// already passed and is not taken as a second step.
class TypedDateEdit : public QDateEdit {
public:
    TypedDateEdit(const QDate& date, QWidget* parent) : QDateEdit(date, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->text() == "." && !event->isAutoRepeat()) {
            const QLineEdit* edit = lineEdit();
            const int at =
                edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            if (at > 0 && edit->text().at(at - 1) == '.')
                return;
        }
        QDateEdit::keyPressEvent(event);
    }
};

} // namespace

QDate ToQDate(store::Date date) {
    return kDayZero.addDays(date);
}
// The inverse of ToQDate. An invalid QDate comes out as 0, because daysTo() returns 0 for it, so
// callers check validity first where the date was typed.
store::Date FromQDate(const QDate& date) {
    return static_cast<store::Date>(kDayZero.daysTo(date));
}

TForm46::TForm46(store::PlanStore& store, db::cTabloOperatorFactory& factory,
                 config::Settings& settings, QWidget* parent)
    : QDialog(parent), Label1(new QLabel("Sanvekdaki hafta sayisi:", this)),
      ComboBox1(new QComboBox(this)), CheckBox1(new QCheckBox("Sanvek tarihi uygula", this)),
      DBGrid1(new QTableWidget(0, 2, this)), DateTimePicker1(nullptr),
      BitBtn1(new QPushButton("Ekle", this)), BitBtn2(new QPushButton("TAMAM", this)),
      store_(store), factory_(factory), settings_(settings) {
    setObjectName("Form46");
    setWindowTitle("Tarih");
    Label1->setObjectName("Label1");
    ComboBox1->setObjectName("ComboBox1");
    CheckBox1->setObjectName("CheckBox1");
    DBGrid1->setObjectName("DBGrid1");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");

    // Not editable: one of the six week counts is always chosen.
    ComboBox1->addItems({"1", "2", "3", "4", "5", ""});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setMinimumWidth(64);
    CheckBox1->setChecked(false);

    DBGrid1->setHorizontalHeaderLabels({"Sanvek_No", "TARIH"});
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for all twelve periods: the dialog keeps a fixed size.
    DBGrid1->setMinimumSize(300, DBGrid1->horizontalHeader()->sizeHint().height() +
                                     12 * DBGrid1->verticalHeader()->defaultSectionSize() +
                                     2 * DBGrid1->frameWidth());

    DateTimePicker1 = new TypedDateEdit(QDate::currentDate(), DBGrid1->viewport());
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(kDateFormat);
    DateTimePicker1->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(ComboBox1);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(CheckBox1);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    // A settings dialog keeps the size its contents ask for; the user cannot drag it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(DBGrid1, &QTableWidget::cellClicked, this,
            [this](int row, int) { DBGrid1CellClick(row); });
    connect(DBGrid1, &QTableWidget::cellChanged, this,
            [this](int row, int column) { CellEdited(row, column); });
    connect(DateTimePicker1->calendarWidget(), &QCalendarWidget::clicked, this,
            [this](const QDate& date) { DateTimePicker1CloseUp(date); });
    connect(DateTimePicker1, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { DateTimePicker1Change(date); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TForm46::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    ui::qt::FocusFirstField(*this);
}

void TForm46::FormShow() {
    // Comes first because the start date and the week count used below are read from store_.
    factory_.LoadDetails(store_.HaftaSayisi, store_.BaslangicTarihi, store_.SubeParametresi);
    LoadRows();
    if (CheckBox1->isChecked())
        DateTimePicker1->setDate(ToQDate(store_.BaslangicTarihi));
    // A week count outside 1..6 leaves the chosen item as it was.
    if (store::IsValidWeekCount(store_.HaftaSayisi))
        ComboBox1->setCurrentIndex(store_.HaftaSayisi - 1);
}

void TForm46::LoadRows() {
    rows_.clear();
    currentRow_ = -1;
    const db::ResultSet result = factory_.connection.Select(
        "SELECT rowid, Sanvek_No, TARIH FROM TABLO_SANVEK_TARIH ORDER BY rowid");
    for (const auto& values : result.rows) {
        PeriodRow row;
        row.rowid = db::ValueAsInt64(values[0]);
        row.no = db::ValueAsInt32(values[1]);
        const std::string tarih = db::ValueAsText(values[2]);
        if (!tarih.empty())
            row.tarih = store::DateFromIso(tarih);
        rows_.push_back(row);
    }
    DateTimePicker1->hide();
    // setItem() emits cellChanged for each cell; without the flag CellEdited would treat the
    // loaded values as typed ones and mark the rows changed.
    filling_ = true;
    DBGrid1->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        ShowRow(r);
    filling_ = false;
}

void TForm46::ShowRow(int r) {
    // Restores the former value instead of clearing the flag, since LoadRows calls this in a loop
    // and needs filling_ to stay set until its last row.
    const bool wasFilling = filling_;
    filling_ = true;
    const PeriodRow& row = rows_[r];
    DBGrid1->setItem(r, kNoColumn, new QTableWidgetItem(QString::number(row.no)));
    DBGrid1->setItem(
        r, kTarihColumn,
        new QTableWidgetItem(row.tarih ? ToQDate(*row.tarih).toString(kDateFormat) : QString()));
    filling_ = wasFilling;
}

// A cell typed in directly; bad input is refused with a message and the cell restored.
void TForm46::CellEdited(int r, int column) {
    if (filling_ || r < 0 || r >= static_cast<int>(rows_.size()))
        return;
    // Copied out before ShowRow below replaces the cell's item, which deletes the old one.
    const QString text = DBGrid1->item(r, column)->text().trimmed();
    PeriodRow& row = rows_[r];
    if (column == kNoColumn) {
        bool ok = false;
        const int no = text.toInt(&ok);
        if (!ok) {
            ui::warning("Sanvek_No bir sayı olmalıdır.");
        } else {
            row.no = no;
            row.changed = true;
        }
    } else if (text.isEmpty()) {
        // Emptying the date cell is accepted and removes the date, whereas an empty number fails
        // toInt() and is refused.
        row.tarih.reset();
        row.changed = true;
    } else {
        const QDate date = QDate::fromString(text, kDateFormat);
        if (!date.isValid()) {
            ui::warning("Geçersiz tarih: " + text.toStdString() +
                        "\nTarihi gg.aa.yyyy biçiminde yazınız.");
        } else {
            row.tarih = FromQDate(date);
            row.changed = true;
        }
    }
    // Redraws from rows_ in both cases: a refused entry falls back to the old value, and an
    // accepted " 3 " is shown as "3".
    ShowRow(r);
}

void TForm46::SetRowDate(int r, store::Date date) {
    rows_[r].tarih = date;
    rows_[r].changed = true;
    ShowRow(r);
}

void TForm46::PlacePicker(int r) {
    currentRow_ = r;
    DBGrid1->setCurrentCell(r, kTarihColumn);
    placing_ = true;
    DateTimePicker1->setDate(ToQDate(rows_[r].tarih.value_or(0)));
    placing_ = false;
    DateTimePicker1->setGeometry(DBGrid1->visualItemRect(DBGrid1->item(r, kTarihColumn)));
    DateTimePicker1->show();
    DateTimePicker1->raise();
    // The picker takes typing at once, from the day on.
    DateTimePicker1->setFocus(Qt::MouseFocusReason);
    DateTimePicker1->setSelectedSection(QDateTimeEdit::DaySection);
}

void TForm46::DBGrid1CellClick(int r) {
    if (r < 0 || r >= static_cast<int>(rows_.size()))
        return;
    currentRow_ = r;
    // A row without a date takes the one the picker holds at that moment, so after a click on a
    // row dated 05.10.2024 a click on an undated row gives it 05.10.2024 too. The column clicked
    // makes no difference.
    if (!rows_[r].tarih) {
        DateTimePicker1->hide();
        SetRowDate(r, FromQDate(DateTimePicker1->date()));
    }
    PlacePicker(r);
}

void TForm46::DateTimePicker1CloseUp(const QDate& date) {
    // currentRow_ is -1 after loading or writing, and a date picked then belongs to no row.
    if (currentRow_ >= 0 && currentRow_ < static_cast<int>(rows_.size()))
        SetRowDate(currentRow_, FromQDate(date));
}

void TForm46::DateTimePicker1Change(const QDate& date) {
    if (!placing_ && DateTimePicker1->isVisible() && currentRow_ >= 0 &&
        currentRow_ < static_cast<int>(rows_.size()))
        SetRowDate(currentRow_, FromQDate(date));
}

void TForm46::BitBtn1Click() {
    if (static_cast<int>(rows_.size()) >= kMaxPeriods)
        return;
    PeriodRow row;
    // Numbered by the count of rows, not by the highest number in use: three rows give 4, whatever
    // numbers they carry.
    row.no = static_cast<std::int32_t>(rows_.size()) + 1;
    row.tarih = FromQDate(DateTimePicker1->date());
    row.changed = true;
    // The row must be in rows_ before ShowRow and PlacePicker, which both read it by index.
    rows_.push_back(row);
    const int r = static_cast<int>(rows_.size()) - 1;
    DBGrid1->setRowCount(r + 1);
    ShowRow(r);
    PlacePicker(r);
}

// The chosen period, the period rows and the settings are stored together, and only then
// does the program hold the period: a refused write leaves the file, the settings and the
// program as they were, and the dialog open with what was chosen.
void TForm46::BitBtn2Click() {
    const store::Date start =
        CheckBox1->isChecked() ? FromQDate(DateTimePicker1->date()) : store_.BaslangicTarihi;
    const std::int32_t weeks = ComboBox1->currentIndex() + 1;
    {
        db::Transaction tx(factory_.connection);
        factory_.SaveDetails(weeks, start, store_.SubeParametresi);
        WriteRows();
        settings_.SaveRegistrySettings(start, weeks);
        try {
            tx.Commit();
        } catch (...) {
            // The settings file must not keep a period that the database refused.
            try {
                settings_.SaveRegistrySettings(store_);
            } catch (const config::SettingsError&) {
            }
            throw;
        }
    }
    store_.BaslangicTarihi = start;
    store_.HaftaSayisi = weeks;
    // The factory's week count follows when the menu gets control back.
    factory_.SetDayCount(store_);
    ForgetRows();
    QDialog::done(QDialog::Accepted);
}

// The window stays open when writing fails, so that nothing typed is lost.
void TForm46::closeEvent(QCloseEvent* event) {
    // Ignored because done(), reached through reject(), hides the window itself. If the writing
    // throws, the event is already refused.
    event->ignore();
    reject();
}

// Closing without "TAMAM" stores the period rows. The settings then take the period the
// program holds; when the settings file cannot be written that is told, and the dialog
// closes all the same: nothing chosen in it is lost, and it could never close otherwise.
void TForm46::done(int result) {
    {
        db::Transaction tx(factory_.connection);
        WriteRows();
        tx.Commit();
    }
    ForgetRows();
    try {
        settings_.SaveRegistrySettings(store_);
    } catch (const config::SettingsError& e) {
        ui::error(e.what());
    }
    QDialog::done(result);
}

void TForm46::WriteRows() {
    db::Connection& connection = factory_.connection;
    for (const PeriodRow& row : rows_) {
        const db::Value tarih = row.tarih ? db::Text(store::DateToIso(*row.tarih)) : db::Value();
        if (row.rowid == 0)
            connection.Exec("INSERT INTO TABLO_SANVEK_TARIH (Sanvek_No, TARIH) VALUES (?, ?)",
                            {db::Int(row.no), tarih});
        else if (row.changed)
            connection.Exec(
                "UPDATE TABLO_SANVEK_TARIH SET Sanvek_No = ?, TARIH = ? WHERE rowid = ?",
                {db::Int(row.no), tarih, db::Int(row.rowid)});
    }
}

void TForm46::ForgetRows() {
    rows_.clear();
    DBGrid1->setRowCount(0);
    DateTimePicker1->hide();
    currentRow_ = -1;
}

} // namespace entry
