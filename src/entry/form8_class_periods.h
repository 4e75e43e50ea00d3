#pragma once

#include "db/factory.h"
#include "entry/period_browser.h"

class QLabel;
class QLineEdit;

namespace entry {

class TForm20;

// One class at a time: its lessons' planned against saved hours per period, and its
// capacity against its lesson hours. "Düzenle" edits the saved hours in the per-period
// hours grid.
class TForm8 : public PeriodBrowser {
public:
    explicit TForm8(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    void ShowFirstSinif() { ShowFirst(); }
    void RefreshAll() override;
    void ShowTotals();
    void BitBtn2Click();
    void Button3Click() { EditHours(); }

    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLabel* Panel1;
    QPushButton* Button3;

    // The class picker is made after this window; the program sets it then.
    TForm20* classPicker = nullptr;

protected:
    bool ShowByIndex(int index) override;
    void PickerClick() override { BitBtn2Click(); }
    void FillHoursGridBox(TForm56& grid) override;
    void FillGrid() override;

private:
    void ShowSinif(const db::TSinifRecord& sinif);

    db::cTabloOperatorFactory& factory_;
};

} // namespace entry
