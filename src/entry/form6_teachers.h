#pragma once

#include "entry/form7_teacher.h"
#include "entry/list_sort.h"
#include "entry/list_window.h"

#include <string>
#include <vector>

class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

// The teacher list: every teacher of TABLO_OGRETMEN with adding, editing and deleting
// through the teacher dialog, which it creates. The order chosen by a header click is
// kept in the settings row.
class TForm6 : public ListWindow {
public:
    TForm6(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    // The sortable columns by position.
    static const std::vector<std::string>& SortColumns();

    void RefreshOgretmenList();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;
    TForm7* Form7;

    ListSort sort;
    int ogretmenCount = 0;

protected:
    void Refresh() override { RefreshOgretmenList(); }
    void EditCurrent() override { BitBtn4Click(); }
    void ColumnClick(int column) override;
    void FormClose() override;

private:
    db::cTabloOperatorFactory& factory_;
};

} // namespace entry
