#pragma once

#include "db/factory.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QPushButton;

namespace entry {

// Empties chosen groups of planning tables after a confirmation, all in one transaction.
class TForm55 : public QDialog {
public:
    explicit TForm55(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    void BitBtn1Click();

    // In the order the groups are worked: Dersler, Siniflar, Ogretmenler, Sinif Kadrolari,
    // Sinif Alan Tanimlamalari, Sinif-Ogretmen-Ders, Kisitlamalar.
    std::array<QCheckBox*, 7> CheckBoxes{};
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    std::vector<db::cBaseDatabaseTableOperator*> TablesOf(int group) const;
    db::cTabloOperatorFactory& factory_;
};

} // namespace entry
