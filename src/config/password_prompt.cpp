/*
 * Builds a fixed-size dialog that asks for a database password and runs it modally.
 * AskPasswordOnScreen reads the field only after the dialog was accepted, so giving up yields
 * nullopt, while accepting an empty field yields an empty string; callers can tell the two apart.
 */
#include "config/password_prompt.h"

#include "ui/qt/modal.h"
#include "ui/qt/title_room.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace config {

constexpr int kMinimumWidth = 380;

PasswordDialog::PasswordDialog(const std::string& path, QWidget* parent)
    : QDialog(parent), Label1(new QLabel(this)), Edit1(new QLineEdit(this)),
      BitBtn1(new QPushButton("Tamam", this)), BitBtn2(new QPushButton("Vazgeç", this)) {
    setObjectName("PasswordDialog");
    setWindowTitle("Veritabanı Şifresi");
    Label1->setObjectName("Label1");
    Edit1->setObjectName("Edit1");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    Label1->setText(
        QString::fromStdString("Veritabanı şifreli:\n" + path + "\n\nŞifreyi giriniz:"));
    Label1->setBuddy(Edit1);
    Edit1->setEchoMode(QLineEdit::Password);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Measured last, because the size hint depends on the texts and the layout set above. The
    // widest of the three wins: a hint of 300 with a title of 350 gives 380, a hint of 520 gives
    // 520.
    setFixedSize(std::max({sizeHint().width(), ui::qt::TitleBarWidth(*this), kMinimumWidth}),
                 sizeHint().height());
}

std::string PasswordDialog::Password() const {
    return Edit1->text().toStdString();
}

std::optional<std::string> AskPasswordOnScreen(const std::string& path) {
    PasswordDialog dialog(path);
    if (ui::showModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Password();
}

} // namespace config
