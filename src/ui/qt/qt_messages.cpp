#include "ui/qt/qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui::qt {
namespace {

QString Caption(const std::string& caption) {
    return caption.empty() ? QApplication::applicationDisplayName()
                           : QString::fromStdString(caption);
}

} // namespace

void QtMessages::Show(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Information, Caption(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.addButton("Tamam", QMessageBox::AcceptRole);
    box.exec();
}

Answer QtMessages::Ask(const std::string& text, const std::string& caption, AskKind kind) {
    QMessageBox box(QMessageBox::Question, Caption(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    const bool yesNo = kind == AskKind::YesNo;
    QPushButton* yes = box.addButton(yesNo ? "Evet" : "Tamam", QMessageBox::YesRole);
    QPushButton* no = box.addButton(yesNo ? "Hayır" : "İptal", QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes)
        return yesNo ? Answer::Yes : Answer::Ok;
    return yesNo ? Answer::No : Answer::Cancel;
}

} // namespace ui::qt
