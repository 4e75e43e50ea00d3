#pragma once

#include "config/settings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace entry {

// The centre's and the director's names, kept in the settings file.
class TForm37 : public QDialog {
public:
    TForm37(config::Settings& settings, QWidget* parent = nullptr);

    void FormActivate();
    void BitBtn1Click();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    config::Settings& settings_;
};

} // namespace entry
