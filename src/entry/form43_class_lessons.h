#pragma once

#include "entry/list_window.h"

#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

class ClassBox;
class TForm20;
class TForm44;
class TForm53;

// The class-teacher-lesson rows of one class, one line per lesson short name, with the
// class's capacity and its lesson hours. The two totals stay after the window closes:
// the run window compares them before a run.
class TForm43 : public ListWindow {
public:
    TForm43(db::cTabloOperatorFactory& factory, TForm20& form20, QWidget* parent = nullptr);
    // The entry dialog and the staff picker, which are created after this window.
    void Connect(TForm44& form44, TForm53& form53);

    void ShowFirstSinif();
    void ShowSaatToplamlari();
    void RefreshSinif();
    void UpDown1Click(bool up);
    void BitBtn1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void BitBtn2Click();
    void BitBtn3Click();

    ClassBox* GroupBox1;
    QFrame* Panel1;
    QLabel* Label1;
    QFrame* Panel2;
    QLabel* Label2;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* Button5;

    int copySourceSinif = -1;

protected:
    void Refresh() override { RefreshSinif(); }
    void EditCurrent() override { Button3Click(); }

private:
    // The keys of the rows the line at the position stands for.
    std::vector<int> GroupRows(int position);

    db::cTabloOperatorFactory& factory_;
    TForm44* form44_ = nullptr;
    TForm53* form53_ = nullptr;
};

} // namespace entry
