#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class cTabloOgretmenOperator;
}

namespace entry {

// The teachers' general daily maximum of lesson hours, stored on every teacher.
class TForm11 : public QDialog {
public:
    explicit TForm11(db::cTabloOgretmenOperator& ogretmenOperator, QWidget* parent = nullptr);

    void BitBtn1Click();

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::cTabloOgretmenOperator& ogretmenOperator_;
};

} // namespace entry
