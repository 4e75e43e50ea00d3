#pragma once

#include "db/factory.h"
#include "entry/hour_edit.h"
#include "store/plan_store.h"

#include <QDialog>
#include <array>

class QPushButton;

namespace entry {

// The clock times of the sixteen lesson hours on weekdays and at weekends.
// Edit k: 1..16 weekday start of hour k, 17..32 weekday end, 33..48 weekend start,
// 49..64 weekend end.
class TForm33 : public QDialog {
public:
    TForm33(store::PlanStore& store, db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    void FormShow();
    void BitBtn1Click();

    std::array<HourEdit*, store::kSaatRecordCount + 1> MaskEdits{};
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    store::PlanStore& store_;
    db::cTabloOperatorFactory& factory_;
};

} // namespace entry
