#pragma once

#include "db/factory.h"
#include "entry/hour_edit.h"
#include "store/plan_store.h"

#include <QDialog>
#include <array>
#include <string>

class QPushButton;

namespace entry {

// A lesson hour's clock time "hh:mm": hours 0..23, minutes 0..59.
bool IsClockTime(const std::string& text);
// The refusal of edit k (1..64) holding text, naming its panel, hour and column; "" when
// the text is a clock time.
std::string ClockTimeRefusal(int k, const std::string& text);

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
