#pragma once

#include "db/relations.h"
#include "entry/edit_dialog.h"
#include "entry/lesson_hour_rules.h"
#include "store/plan_store.h"

class QPushButton;
class QScrollArea;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

class HourGrid;
class TagEdit;
class TForm13;
class UpDown;

// One lesson-hour constraint on a grid of the period's days against the lesson hours. The
// cells are kept from one use to the next: a new constraint starts from the cells last
// shown.
class TForm17 : public EditDialog {
public:
    TForm17(const store::PlanStore& store, db::cTabloOperatorFactory& factory, TForm13& form13,
            QWidget* parent = nullptr);

    void PrepareNew();
    void PrepareEdit(db::cBaseDersSaatRelation& constraint);
    void SetupGrid();

    void UpDown1Click(bool up);
    void BitBtn3Click();
    void DrawGrid1Click(int day, int hour);

    // What the last confirm read from the dialog.
    const db::TDersSaatiKisitlamaData& Data() const { return data_; }
    // The constraint being edited; nullptr when adding.
    db::cBaseDersSaatRelation* Constraint() const { return constraint_; }

    HourCells cells{};

    TagEdit* Edit1;
    UpDown* UpDown1;
    QPushButton* BitBtn3;
    HourGrid* DrawGrid1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    bool FormToRecord() override;
    bool CheckRecord() override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowBrowse(bool shown);

    const store::PlanStore& store_;
    db::cTabloOperatorFactory& factory_;
    TForm13& form13_;
    QScrollArea* scroll_;
    db::cBaseDersSaatRelation* constraint_ = nullptr;
    db::TDersSaatiKisitlamaData data_;
};

} // namespace entry
