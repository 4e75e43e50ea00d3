#include "ui/qt/qt_messages.h"

#include "ui/qt/modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui::qt {
namespace {

QString MessageCaption(const std::string& caption) {
    return caption.empty() ? QString(kProgramCaption) : QString::fromStdString(caption);
}

QMessageBox::Icon MessageIcon(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void QtMessages::Show(const std::string& text, const std::string& caption, MessageKind kind) {
    QMessageBox box(MessageIcon(kind), MessageCaption(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName("MessageBox");
    box.addButton("Tamam", QMessageBox::AcceptRole);
    ui::showModal(box);
}

Answer QtMessages::Ask(const std::string& text, const std::string& caption, AskKind kind,
                       AskIcon icon) {
    QMessageBox box(icon == AskIcon::Information ? QMessageBox::Information : QMessageBox::Question,
                    MessageCaption(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName("MessageBox");
    const bool yesNo = kind == AskKind::YesNo;
    QPushButton* yes = box.addButton(yesNo ? "Evet" : "Tamam", QMessageBox::YesRole);
    QPushButton* no = box.addButton(yesNo ? "Hayır" : "İptal", QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    ui::showModal(box);
    if (box.clickedButton() == yes)
        return yesNo ? Answer::Yes : Answer::Ok;
    return yesNo ? Answer::No : Answer::Cancel;
}

} // namespace ui::qt
