#pragma once

#include "db/records.h"
#include "entry/edit_dialog.h"

#include <QString>
#include <array>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

// The weekday 1..7 whose hours cannot be stored (not 0 <= arrival <= departure <= 16),
// the first of them; 0 when every day is right.
int WrongHoursDay(const db::TSinifGirisCikisRecord& record);
// The refusal of a weekday's hours, naming the day.
std::string WrongHoursMessage(int weekday, const db::GirisCikis& hours);

// The class dialog: one class of TABLO_SINIF with its arrival and departure hours of one
// week. It keeps what it showed from one use to the next, and an hour clipboard that
// carries the fourteen hour texts from one class to another.
class TForm5 : public EditDialog {
public:
    TForm5(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    static constexpr int kHourEdits = 14;

    void PrepareNew(int week);
    void PrepareEdit(const db::TSinifGirisCikisRecord& record);
    void RecordToForm();
    void BitBtn3Click();
    void BitBtn4Click();

    // The operator writes the new class's key back into it.
    db::TSinifGirisCikisRecord& Record() { return record_; }

    // Arrival of weekday d is HourEdits[2d - 2], departure HourEdits[2d - 1] (Edit2..Edit15).
    QLineEdit* HourEdit(int weekday, bool departure) const {
        return HourEdits[2 * (weekday - 1) + (departure ? 1 : 0)];
    }

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QLabel* Label3;
    QComboBox* ComboBox3;
    QLabel* Label4;
    QComboBox* ComboBox4;
    QLabel* Label5;
    QComboBox* ComboBox1;
    QGroupBox* GroupBox1;
    std::array<QLineEdit*, kHourEdits> HourEdits{};
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    bool FormToRecord() override;
    bool CheckRecord() override;

private:
    QString HourLabel(int edit) const;

    db::cTabloOperatorFactory& factory_;
    db::TSinifGirisCikisRecord record_;
    std::array<QString, kHourEdits> hourClipboard_;
};

} // namespace entry
