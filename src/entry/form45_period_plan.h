#pragma once

#include "db/factory.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace entry {

class PeriodGrid;
class TForm13;

// The period plans of one level and field: which lessons the classes of that plan code
// have and their hours in each of the twelve periods. From here a period's plan is applied
// to every class, and the current class-teacher-lesson rows are saved as a period's hours.
// The one window shown modeless: the main menu stays usable beside it.
//
// Typed hours are stored when a cell edit ends, before every command, and when the window
// closes; every cell is checked first, so a refused cell keeps the grid as typed.
class TForm45 : public QDialog {
public:
    TForm45(db::cTabloOperatorFactory& factory, TForm13& lessonPicker, QWidget* parent = nullptr);

    // Shows the window, or brings it to the front when it is already shown.
    void ShowModeless();
    void FormShow();
    // The plan grid and the delete list of the current plan code.
    void Refill();
    // A level or field chosen by the user.
    void ComboBoxChange(QComboBox* changed);
    // The "TOPLAM" cell of every period row.
    void StringGrid1KeyUp();
    // Stores the typed hours; false, with the refused cell taking the edit, when a cell is
    // empty or not a number.
    bool StringGrid1Exit();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void done(int result) override;

    // The plan code of the two drop-downs.
    int CurrentCode() const;

    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QPushButton* BitBtn1;
    QComboBox* ComboBox3;
    QPushButton* BitBtn2;
    PeriodGrid* StringGrid1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QLabel* Label3;
    QComboBox* ComboBox4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;

    std::vector<int> planColumnKeys;
    struct PlanPositions {
        int sube = -1;
        int alan = -1;
    };
    PlanPositions copySourcePlan;

private:
    void ShowRowTotal(int row, int typedCol, const QString& typed);
    void CellEdited(int col, int row);

    db::cTabloOperatorFactory& factory_;
    TForm13& lessonPicker_;
    // The drop-down positions the last level or field change left.
    PlanPositions chosen_;
    bool storePending_ = false;
};

} // namespace entry
