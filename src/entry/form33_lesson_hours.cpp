/*
 * Edits the start and end times of the lesson hours, for weekdays and weekends, in one field per
 * stored record. Records are numbered from 1, column after column, and RecordOf gives the number
 * that names a field, indexes MaskEdits and finds the record. Each showing loads the records anew
 * into the store and from there into the fields. A confirm checks every field first, then writes
 * all records, and only then updates the store and the table derived from it.
 */
#include "entry/form33_lesson_hours.h"

#include "db/saat_operator.h"
#include "ui/messages.h"
#include "ui/qt/first_field.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {
namespace {

constexpr int kHours = store::kHoursPerDay;

// Record k of hour h in column c (1 weekday start .. 4 weekend end).
int RecordOf(int h, int c) {
    // Column 1 takes the records 1 to kHours, column 2 starts at kHours + 1, and so on; hours and
    // columns both count from 1.
    return h + kHours * (c - 1);
}

} // namespace

bool IsClockTime(const std::string& text) {
    const auto digit = [&text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length is tested first because digit reads text[i] without a check of its own. "9:05"
    // fails here for having four characters.
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
        return false;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    // The digits are known to be valid by now, so only the upper limits remain: "23:59" passes,
    // "24:00" and "12:60" do not.
    return hours <= 23 && minutes <= 59;
}

std::string ClockTimeRefusal(int k, const std::string& text) {
    if (IsClockTime(text))
        return {};
    // Undoes RecordOf with both parts counted from 0. For k = kHours + 1 the column is 1 and the
    // remainder 0, which is told as the weekday end of hour 1.
    const int column = (k - 1) / kHours; // 0 weekday start .. 3 weekend end
    return std::string(column < 2 ? "Hafta İçi" : "Hafta Sonu") + ", " +
           std::to_string((k - 1) % kHours + 1) + ". saat, " +
           (column % 2 == 0 ? "Giriş" : "Çıkış") + ": \"" + text +
           "\" geçerli bir saat değil.\nSaat 00 ile 23, dakika 00 ile 59 arasında olmalıdır.";
}

TForm33::TForm33(store::PlanStore& store, db::cTabloOperatorFactory& factory, QWidget* parent)
    : QDialog(parent), BitBtn1(new QPushButton("Tamam", this)),
      BitBtn2(new QPushButton("Vazgeç", this)), store_(store), factory_(factory) {
    setObjectName("Form33");
    setWindowTitle("Ders Saatleriniz");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");

    auto* panels = new QHBoxLayout;
    const char* titles[] = {"Hafta İçi", "Hafta Sonu"};
    for (int panel = 0; panel < 2; ++panel) {
        auto* box = new QGroupBox(titles[panel], this);
        box->setObjectName(panel == 0 ? "GroupBox1" : "GroupBox2");
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(3);
        grid->addWidget(new QLabel("Giriş", box), 0, 1, Qt::AlignCenter);
        grid->addWidget(new QLabel("Çıkış", box), 0, 2, Qt::AlignCenter);
        for (int h = 1; h <= kHours; ++h) {
            grid->addWidget(new QLabel(QString("%1.").arg(h), box), h, 0, Qt::AlignRight);
            for (int side = 0; side < 2; ++side) {
                // Panel and side make the column: panel 1 with side 0 gives 3, the weekend start.
                const int k = RecordOf(h, panel * 2 + side + 1);
                auto* edit = new HourEdit(box);
                // Held off until every field exists; the loop at the end of the layout work turns
                // it on for all of them together.
                edit->normalising = false;
                edit->setObjectName(QString("MaskEdit%1").arg(k));
                edit->setFixedWidth(64);
                grid->addWidget(edit, h, side + 1);
                MaskEdits[k] = edit;
            }
        }
        panels->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addLayout(buttons);
    // A settings dialog keeps the size its contents ask for; the user cannot drag it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (int k = 1; k <= store::kSaatRecordCount; ++k)
        MaskEdits[k]->normalising = true;

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm33::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    ui::qt::FocusFirstField(*this);
}

void TForm33::FormShow() {
    // Loading at each showing also drops whatever was typed before an earlier cancel. The table is
    // rebuilt from the records before the fields read it.
    factory_.saatOperator->LoadAll(store_.saatRecords);
    db::FillSaatTable(store_.saatRecords, store_.saatTable);
    for (int h = 1; h <= kHours; ++h)
        for (int c = 1; c <= 4; ++c) {
            HourEdit* edit = MaskEdits[RecordOf(h, c)];
            edit->setText(QString::fromStdString(store_.saatTable[h][c]));
            // setText leaves the cursor at the end; typing should begin at the first digit.
            edit->setCursorPosition(0);
        }
}

void TForm33::BitBtn1Click() {
    // Nothing is stored while one time is not a clock time; the user fixes it in place.
    for (int k = 1; k <= store::kSaatRecordCount; ++k) {
        // The first refused field ends the confirm, so the user gets one message at a time and the
        // dialog stays open.
        const std::string refusal = ClockTimeRefusal(k, MaskEdits[k]->text().toStdString());
        if (refusal.empty())
            continue;
        ui::warning(refusal);
        MaskEdits[k]->setFocus();
        MaskEdits[k]->selectAll();
        return;
    }
    // The store takes the times once they are stored; a refused write leaves it as it was.
    db::SaatRecords records = store_.saatRecords;
    for (int k = 1; k <= store::kSaatRecordCount; ++k) {
        // The copy came from the loaded records, so whatever is not set here keeps its stored
        // value.
        records[k].SAAT_ADI = MaskEdits[k]->text().toStdString();
        // The first two columns, records 1 to 2 * kHours, are the weekday ones.
        records[k].HAFTA_ICI = k <= 2 * kHours;
    }
    factory_.saatOperator->SaveAll(records, store::kSaatRecordCount);
    store_.saatRecords = records;
    // The table is derived from the records and has to be rebuilt whenever they change, or its
    // readers would still see the old times.
    db::FillSaatTable(store_.saatRecords, store_.saatTable);
    accept();
}

} // namespace entry
