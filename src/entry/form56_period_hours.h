#pragma once

#include "db/factory.h"
#include "entry/tag_edit.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace entry {

class PeriodGrid;

// The saved lesson hours per period of one class (mode 1) or one teacher (mode 2), typed
// into a grid and stored by "Kaydet". The opener fills the class or the teacher box and
// sets the mode before it shows the window.
class TForm56 : public QDialog {
public:
    explicit TForm56(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);

    static constexpr int kSinifMode = 1;
    static constexpr int kOgretmenMode = 2;

    void FormShow();
    void Button1Click();
    void Button2Click();

    int mode = kSinifMode;

    QGroupBox* GroupBox1;
    TagEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QGroupBox* GroupBox2;
    TagEdit* Edit7;
    QLineEdit* Edit8;
    PeriodGrid* StringGrid1;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::cTabloOperatorFactory& factory_;
};

} // namespace entry
