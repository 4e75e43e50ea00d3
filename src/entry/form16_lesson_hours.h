#pragma once

#include "entry/list_window.h"

class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

class TForm17;

// The lesson-hour constraints, one row per constraint by its lesson's short name.
class TForm16 : public ListWindow {
public:
    explicit TForm16(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);
    // The constraint dialog, which is created after the list.
    void Connect(TForm17& form17) { form17_ = &form17; }

    void RefreshDersSaatiKisitlamaList();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn2Click();

    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

protected:
    void Refresh() override { RefreshDersSaatiKisitlamaList(); }
    void EditCurrent() override { BitBtn4Click(); }

private:
    db::cTabloOperatorFactory& factory_;
    TForm17* form17_ = nullptr;
};

} // namespace entry
