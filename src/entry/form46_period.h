#pragma once

#include "config/settings.h"
#include "db/factory.h"
#include "store/plan_store.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace entry {

// The period dialog: the numbered period start dates of TABLO_SANVEK_TARIH, the week
// count and the start of the planning period.
class TForm46 : public QDialog {
public:
    TForm46(store::PlanStore& store, db::cTabloOperatorFactory& factory, config::Settings& settings,
            QWidget* parent = nullptr);

    void FormShow();
    void DBGrid1CellClick(int r);
    void DateTimePicker1CloseUp(const QDate& date);
    // A date typed into the picker (dd.MM.yyyy) is the current row's, as a calendar choice.
    void DateTimePicker1Change(const QDate& date);
    void BitBtn1Click();
    // "TAMAM": the period, the grid's changes and the settings in one write, then closed.
    void BitBtn2Click();
    // Every other way of closing writes the grid's changes (one transaction) and the
    // settings.
    void done(int result) override;

    QLabel* Label1;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;
    QTableWidget* DBGrid1;
    QDateEdit* DateTimePicker1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // One period row as the grid holds it; rowid 0 for a row not yet stored.
    struct PeriodRow {
        std::int64_t rowid = 0;
        std::int32_t no = 0;
        std::optional<store::Date> tarih;
        bool changed = false;
    };
    const std::vector<PeriodRow>& Rows() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadRows();
    void ShowRow(int r);
    void CellEdited(int r, int column);
    void SetRowDate(int r, store::Date date);
    void PlacePicker(int r);
    // The grid's new and changed rows, inside the caller's transaction.
    void WriteRows();
    // After the rows were stored: the next showing reads them again.
    void ForgetRows();

    store::PlanStore& store_;
    db::cTabloOperatorFactory& factory_;
    config::Settings& settings_;
    std::vector<PeriodRow> rows_;
    int currentRow_ = -1;
    bool filling_ = false;
    bool placing_ = false;
};

// Dates as the dialog shows them.
QDate ToQDate(store::Date date);
store::Date FromQDate(const QDate& date);

} // namespace entry
