#pragma once

#include "db/records.h"
#include "entry/edit_dialog.h"
#include "store/plan_store.h"

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class cTabloDersOperator;
}
namespace ui::qt {
class QtRadioGroup;
}

namespace entry {

struct WeeklyLimits {
    int maximum = 0;
    int minimum = 0;
};
// The weekly maximum and minimum that a total of hours gives over the weeks; nothing
// when the total is no number or there are no weeks.
std::optional<WeeklyLimits> WeeklyLimitsOf(const std::string& total, int weeks);

// A lesson that cannot be cut into the blocks of one class-teacher-lesson row (a block
// length below 1 for a lesson that can be neither split nor merged, or more blocks than a
// row holds): says why, naming the fields by their labels, gives the field to change the
// focus with its text selected, and answers true. Both lesson windows check with it.
bool RefuseLessonBlocks(const db::TDersRecord& lesson, QLineEdit* tds, const QString& tdsLabel,
                        QLineEdit* blogu, const QString& bloguLabel);

// The lesson dialog: one lesson of TABLO_DERS. It keeps what it showed from one use to the
// next, so a new lesson starts with the values of the one last shown.
class TForm3 : public EditDialog {
public:
    TForm3(const store::PlanStore& store, db::cTabloDersOperator& dersOperator,
           QWidget* parent = nullptr);

    void PrepareNew();
    void PrepareEdit(const db::TDersRecord& record);
    void RecordToForm();

    const db::TDersRecord& Record() const { return record_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    ui::qt::QtRadioGroup* RadioGroupBolunebilir;
    ui::qt::QtRadioGroup* RadioGroupBirlesebilir;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    bool FormToRecord() override;
    bool CheckRecord() override;

private:
    void Edit3Change();

    const store::PlanStore& store_;
    db::cTabloDersOperator& dersOperator_;
    db::TDersRecord record_;
};

} // namespace entry
