#pragma once

#include "db/records.h"
#include "entry/edit_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class cTabloOgretmenOperator;
}
namespace ui::qt {
class QtRadioGroup;
}

namespace entry {

// The teacher dialog: one teacher of TABLO_OGRETMEN. A new teacher starts with the
// subject, title and duty day last shown.
class TForm7 : public EditDialog {
public:
    TForm7(db::cTabloOgretmenOperator& ogretmenOperator, QWidget* parent = nullptr);

    void PrepareNew();
    void PrepareEdit(const db::TOgretmenRecordResult& record);
    void RecordToForm();

    db::TOgretmenRecord& Record() { return record_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    ui::qt::QtRadioGroup* RadioGroupUnvan;
    ui::qt::QtRadioGroup* RadioGroupNobetGun;
    QPushButton* BitBtn3;
    QPushButton* BitBtn2;

protected:
    bool FormToRecord() override;
    bool CheckRecord() override;

private:
    db::cTabloOgretmenOperator& ogretmenOperator_;
    db::TOgretmenRecord record_;
};

} // namespace entry
