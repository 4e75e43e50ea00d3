#pragma once

#include <QDialog>

class QPushButton;

namespace entry {

class TForm11;
class TForm12;
class TForm14;
class TForm16;

// The constraint menu: one button per kind of constraint.
class TForm10 : public QDialog {
public:
    explicit TForm10(QWidget* parent = nullptr);
    // The windows the menu opens, which are created after it.
    void Connect(TForm11& form11, TForm12& form12, TForm14& form14, TForm16& form16);

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn7;

private:
    TForm11* form11_ = nullptr;
    TForm12* form12_ = nullptr;
    TForm14* form14_ = nullptr;
    TForm16* form16_ = nullptr;
};

} // namespace entry
