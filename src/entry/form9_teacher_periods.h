#pragma once

#include "db/factory.h"
#include "entry/period_browser.h"
#include "ui/qt/qt_controls.h"

class QLineEdit;
class QTreeWidget;

namespace entry {

class TForm21;

// One teacher at a time: the teacher's class-teacher-lesson rows and hours per period and
// class. A double click on a row takes the teacher away from it; "Duzenle" edits the
// teacher's period hours in the per-period hours grid.
class TForm9 : public PeriodBrowser {
public:
    explicit TForm9(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    void FormShow();
    void ShowFirstOgretmen() { ShowFirst(); }
    void RefreshAll() override;
    void RefreshSelectedWeek();
    void BitBtn2Click();
    // Takes the teacher away from the row at that position of the list.
    void suitempButton2Click(int row);
    void Button4Click() { EditHours(); }

    QLineEdit* Edit2;
    QTreeWidget* ListView1;
    QPushButton* Button4;

    // The teacher picker is made after this window; the program sets it then.
    TForm21* teacherPicker = nullptr;

protected:
    bool ShowByIndex(int index) override;
    void PickerClick() override { BitBtn2Click(); }
    void FillHoursGridBox(TForm56& grid) override;
    void FillGrid() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A double click or Enter on a row: suitempButton2Click, with its failure told.
    void OpenRow(int row);
    void ShowOgretmen(const db::TOgretmenRecord& ogretmen);
    void FillList();

    db::cTabloOperatorFactory& factory_;
    ui::qt::QtListView list_;
};

} // namespace entry
