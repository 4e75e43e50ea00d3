#pragma once

#include "entry/form5_class.h"
#include "entry/list_sort.h"
#include "entry/list_window.h"

#include <array>

class QFrame;
class QLineEdit;
class QPushButton;

namespace db {
class cTabloOperatorFactory;
}
namespace store {
struct PlanStore;
}
namespace ui::qt {
class QtRadioGroup;
}

namespace entry {

// True when a copied week is pasted onto the chosen one: only a week that was copied, and
// never onto itself.
constexpr bool PastesWeek(int copiedWeek, int chosenWeek) {
    return copiedWeek >= 0 && chosenWeek >= 0 && copiedWeek != chosenWeek;
}

// The class list: every class with its arrival and departure hours of the chosen week,
// adding, editing and deleting through the class dialog (which it creates), and copying
// one week's hours of all classes onto another week. The order chosen by a header click
// is kept in the settings row.
class TForm4 : public ListWindow {
public:
    TForm4(store::PlanStore& store, db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    static constexpr int kIdColumn = 10;

    void RefreshSinifList();
    void LoadSaatler();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();

    ui::qt::QtRadioGroup* RadioGroup2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn2;
    QFrame* Panel1;
    // Weekday start (1..16) and end (17..32) times of the lesson hours; 0 stays empty.
    std::array<QLineEdit*, 33> TimeEdits{};
    TForm5* Form5;

    ListSort sort;
    int copiedWeek = -1;
    int sinifCount = 0;

protected:
    void Refresh() override { RefreshSinifList(); }
    void EditCurrent() override { BitBtn4Click(); }
    void ColumnClick(int column) override;
    void FormClose() override;
    void FitColumns() override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* CreateHourEdit(int number);

    store::PlanStore& store_;
    db::cTabloOperatorFactory& factory_;
};

} // namespace entry
