#pragma once

#include "db/records.h"
#include "entry/class_rules.h"
#include "entry/edit_dialog.h"
#include "store/plan_store.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

class TagEdit;
class TForm21;

// One lesson of a class (the class-teacher-lesson rows of one lesson short name): its
// teacher and which of the lessons with that short name it is. A confirmed group becomes
// one row of period 0, which the caller stores.
class TForm44 : public EditDialog {
public:
    TForm44(const store::PlanStore& store, db::cTabloOperatorFactory& factory, TForm21& form21,
            QWidget* parent = nullptr);

    // False, after telling the user, when no lesson has the short name.
    bool PrepareNew(int sinif, int ogretmen, const std::string& kisaAdi);
    // False when the group's first row is gone.
    bool PrepareEdit(int sinif, const std::vector<int>& rows);
    int SumPeriodHours() const;
    void BitBtn1Click();

    // The row the confirmed dialog stands for.
    db::TSodRecord NewRow() const;

    std::uint8_t isEditMode = 0;
    std::int32_t sinifId = -1;
    std::vector<int> sodRows;
    std::vector<int> dersVariants;
    std::int32_t errorCode = 0;

    QLabel* Label1;
    TagEdit* Edit1;
    QPushButton* BitBtn1;
    QLabel* Label2;
    TagEdit* Edit2;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QLineEdit* MaskEdit3;
    QLineEdit* PeriodEdits[6]; // Edit3 .. Edit8

protected:
    bool FormToRecord() override;
    bool CheckRecord() override;
    void done(int result) override;

private:
    void FillVariants(const std::string& kisaAdi, int chosen);
    void ClearPeriods();

    const store::PlanStore& store_;
    db::cTabloOperatorFactory& factory_;
    TForm21& form21_;
    int total_ = 0;
};

} // namespace entry
