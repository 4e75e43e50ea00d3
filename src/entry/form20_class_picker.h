#pragma once

#include "db/factory.h"
#include "db/records.h"
#include "entry/picker_window.h"

class QLabel;
class QLineEdit;

namespace entry {

// The class picker. The filter keeps its text from one run to the next.
class TForm20 : public PickerWindow {
public:
    explicit TForm20(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    // The chosen class with found set, or found 0 when the picker was closed otherwise.
    db::TSinifRecordResult Execute();

    QLabel* Label1;
    QLineEdit* Edit1;

protected:
    bool Pick(std::int64_t index) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillList();

    db::cTabloOperatorFactory& factory_;
    db::TSinifRecordResult held_;
};

} // namespace entry
