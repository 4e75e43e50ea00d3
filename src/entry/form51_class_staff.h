#pragma once

#include "entry/list_window.h"

class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

class ClassBox;
class TForm20;
class TForm21;
class TForm52;

// The staff of one class: which teacher gives which lesson short name. Rows are corrected
// in the staff row dialog, given another teacher with "Ö", deleted, and the whole staff of
// one class is copied onto another.
class TForm51 : public ListWindow {
public:
    TForm51(db::cTabloOperatorFactory& factory, TForm20& form20, TForm21& form21,
            QWidget* parent = nullptr);
    // The staff row dialog, which is created after this window.
    void Connect(TForm52& form52) { form52_ = &form52; }

    void ShowFirstSinif();
    void RefillList();
    void UpDown1Click(bool up);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void ListView1Click();
    void Button1Click();

    ClassBox* GroupBox1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* Button1;

    int copySourceClass = -1;

protected:
    void Refresh() override { RefillList(); }
    void EditCurrent() override { BitBtn2Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ClassShown();

    db::cTabloOperatorFactory& factory_;
    TForm21& form21_;
    TForm52* form52_ = nullptr;
};

} // namespace entry
