#pragma once

#include "db/factory.h"
#include "db/records.h"
#include "entry/picker_window.h"

class QLabel;
class QLineEdit;

namespace entry {

// The teacher picker, filtered by name and subject. Both filters keep their texts from
// one run to the next.
class TForm21 : public PickerWindow {
public:
    explicit TForm21(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    // The chosen teacher with found set, or found 0 when the picker was closed otherwise.
    db::TOgretmenRecordResult Execute();

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;

protected:
    bool Pick(std::int64_t index) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillList(bool reuse);

    db::cTabloOperatorFactory& factory_;
    db::TOgretmenRecordResult held_;
};

} // namespace entry
