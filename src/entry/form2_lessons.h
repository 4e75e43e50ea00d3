#pragma once

#include "entry/form3_lesson.h"
#include "entry/list_window.h"

class QPushButton;

namespace db {
class cTabloDersOperator;
}

namespace entry {

// The lesson list: every lesson of TABLO_DERS, ordered by name and total hours, with
// adding, editing and deleting through the lesson dialog, which it creates.
class TForm2 : public ListWindow {
public:
    TForm2(const store::PlanStore& store, db::cTabloDersOperator& dersOperator,
           QWidget* parent = nullptr);

    void RefreshDersList();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;
    TForm3* Form3;

    int dersCount = 0;

protected:
    void Refresh() override { RefreshDersList(); }
    void EditCurrent() override { BitBtn4Click(); }

private:
    db::cTabloDersOperator& dersOperator_;
};

} // namespace entry
