#pragma once

#include "db/factory.h"
#include "editor/clear_placements.h"
#include "store/plan_store.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace editor {

// Clears placements, pins or closed hours of the whole timetable in one step. The choice
// stays from one showing to the next; the close box chooses nothing.
class TForm40 : public QDialog {
public:
    TForm40(store::PlanStore& store, db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    ClearOption Option() const;
    // "Tamam": the chosen operations, every teacher's closed hours saved, the dialog closed.
    // A save that fails is told, changes nothing and leaves the dialog open.
    void suitempBitBtn1Click();

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QPushButton* BitBtn1;

private:
    store::PlanStore& store_;
    db::cTabloOperatorFactory& factory_;
};

} // namespace editor
