#pragma once

#include "db/table_operator.h"
#include "entry/tag_edit.h"

#include <QDialog>
#include <cstdint>
#include <initializer_list>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace entry {

class PeriodGrid;
class TForm56;
class UpDown;

// The frame of the windows that show one class or one teacher at a time with its hours per
// period: the shown row's name in Edit1 (its INDEX in the tag, -1 for none), the arrows to
// the next and previous row in INDEX order, the picker button, the period grid, a button
// that opens the per-period hours grid and "Çik".
class PeriodBrowser : public QDialog {
public:
    // The first showing shows the row with the smallest INDEX; later ones refresh the row
    // shown last, or show none when it was deleted since.
    void PrepareShow();
    // The up arrow goes to the next row, the down arrow to the previous one; past either
    // end no row is shown.
    void UpDown1Click(bool up);
    virtual void RefreshAll() = 0;
    // The per-period hours grid for the shown row, then the period grid again; nothing
    // when no row is shown, and none shown when it was deleted since.
    void EditHours();

    TagEdit* Edit1;
    UpDown* UpDown1;
    QToolButton* BitBtn2;
    PeriodGrid* StringGrid1;
    QPushButton* BitBtn1;

    std::uint8_t isFirstShow = 1;
    // The per-period hours grid is made after this window; the program sets it then.
    TForm56* hoursGrid = nullptr;

protected:
    PeriodBrowser(const char* objectName, const QString& caption,
                  db::cBaseDatabaseTableOperator& table, const QString& pickerTip, QWidget* parent);

    // The row with the smallest INDEX, when there is one; then RefreshAll.
    void ShowFirst();
    // Reads the row with that key and shows it; false when there is none.
    virtual bool ShowByIndex(int index) = 0;
    virtual void PickerClick() = 0;
    // Hands the shown row to its box of the hours grid and sets the grid's mode.
    virtual void FillHoursGridBox(TForm56& grid) = 0;
    virtual void FillGrid() = 0;

    // The framed row of the shown row's texts: Edit1 and the others, the arrows and the
    // picker button.
    QGroupBox* ChooserBox(const QString& title, std::initializer_list<QLineEdit*> others);
    // "Çik" at the right of the button row, after the window's own buttons.
    QLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

private:
    // Reads the shown row again; false when none is shown. A key whose row was deleted
    // since is no row: the tag becomes -1 and the deleted row's texts go.
    bool ReadShownRow();

    db::cBaseDatabaseTableOperator& table_;
    // The texts beside Edit1 that show the same row.
    std::vector<QLineEdit*> others_;
};

} // namespace entry
