#pragma once

#include "entry/list_window.h"

class QPushButton;

namespace db {
class cTabloDersOperator;
}

namespace entry {

class TForm3;

// The lesson list: every lesson of TABLO_DERS, ordered by name and total hours, with
// adding, editing and deleting through the lesson dialog.
class TForm2 : public ListWindow {
public:
    TForm2(db::cTabloDersOperator& dersOperator, TForm3& form3, QWidget* parent = nullptr);

    void RefreshDersList();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;

    int dersCount = 0;

protected:
    void Refresh() override { RefreshDersList(); }
    void EditCurrent() override { BitBtn4Click(); }

private:
    db::cTabloDersOperator& dersOperator_;
    TForm3& form3_;
};

} // namespace entry
