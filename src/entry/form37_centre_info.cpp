#include "entry/form37_centre_info.h"

#include "ui/qt/first_field.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace entry {

TForm37::TForm37(config::Settings& settings, QWidget* parent)
    : QDialog(parent), Label1(new QLabel("Dershane Adı", this)), Label2(new QLabel("Müdür", this)),
      Edit1(new QLineEdit(this)), Edit2(new QLineEdit(this)),
      BitBtn1(new QPushButton("Tamam", this)), BitBtn2(new QPushButton("Vazgeç", this)),
      settings_(settings) {
    setObjectName("Form37");
    setWindowTitle("Dershane Bilgileriniz");
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Edit1->setObjectName("Edit1");
    Edit2->setObjectName("Edit2");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    // The button row spans both columns, so it does not widen the label column.
    grid->addLayout(buttons, 2, 0, 1, 2);
    // A settings dialog keeps the size its contents ask for; the user cannot drag it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // As the dialog's size follows its contents, this width also decides how wide the dialog
    // becomes.
    Edit1->setMinimumWidth(280);
    BitBtn1->setDefault(true);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm37::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
    ui::qt::FocusFirstField(*this);
}

void TForm37::FormActivate() {
    Edit1->setText(QString::fromStdString(settings_.ReadText("Dershane")));
    Edit2->setText(QString::fromStdString(settings_.ReadText("Mudur")));
}

// Both names in one write: a file that cannot be written keeps both as they were, and the
// dialog stays open with what was typed.
void TForm37::BitBtn1Click() {
    settings_.WriteTexts(
        {{"Dershane", Edit1->text().toStdString()}, {"Mudur", Edit2->text().toStdString()}});
    accept();
}

} // namespace entry
