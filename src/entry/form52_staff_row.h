#pragma once

#include "db/records.h"
#include "entry/edit_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

class TagEdit;
class TForm13;
class TForm21;

// One staff row of a class: its teacher and its lesson short name.
class TForm52 : public EditDialog {
public:
    TForm52(db::cTabloOperatorFactory& factory, TForm13& form13, TForm21& form21,
            QWidget* parent = nullptr);

    // False when the row is gone.
    bool PrepareEdit(int sinif, int row);
    void BitBtn3Click();
    void BitBtn4Click();

    db::TSinifKadroRecord& Record() { return record_; }

    QLabel* Label1;
    TagEdit* Edit1;
    QPushButton* BitBtn3;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* BitBtn4;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    bool FormToRecord() override;
    bool CheckRecord() override;

private:
    db::cTabloOperatorFactory& factory_;
    TForm13& form13_;
    TForm21& form21_;
    int sinif_ = -1;
    db::TSinifKadroRecord record_;
};

} // namespace entry
