#pragma once

#include "db/factory.h"
#include "db/records.h"
#include "entry/picker_window.h"

class QLabel;
class QLineEdit;

namespace entry {

// The lesson picker. The filter is emptied at every start.
class TForm13 : public PickerWindow {
public:
    explicit TForm13(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    // The chosen lesson with found set, or found 0 when the picker was closed otherwise.
    db::TDersRecordResult SelectDers();

    QLabel* Label1;
    QLineEdit* Edit1;

protected:
    bool Pick(std::int64_t index) override;

private:
    void Edit1Change();

    db::cTabloOperatorFactory& factory_;
    db::TDersRecordResult held_;
};

} // namespace entry
