/*
 * Builds each box or question as a QMessageBox with Turkish button texts and runs it through
 * showModal, so that placement and an installed hook apply to it as to other dialogs. The call
 * returns when the box is closed, and a question turns the button clicked into an Answer.
 */
#include "ui/qt/qt_messages.h"

#include "ui/qt/modal.h"
#include "ui/qt/title_room.h"
#include "ui/qt/window_placement.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace ui::qt {
namespace {

QString MessageCaption(const std::string& caption) {
    return caption.empty() ? QString(kProgramCaption) : QString::fromStdString(caption);
}

// The box sizes itself to its contents whenever its layout changes; a strut as wide as the
// title needs keeps the window manager from cutting the title short.
void KeepRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    // The margins are taken off because the strut lies inside them: a title needing 300 pixels
    // with margins of 10 on each side gives a strut of 280. It gets a new last row across all
    // columns, so the rows above keep their places.
    grid->addItem(new QSpacerItem(TitleBarWidth(box) - margins.left() - margins.right(), 0,
                                  QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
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
                    QMessageBox::NoButton, OpenerOf(nullptr));
    box.setObjectName("MessageBox");
    box.addButton("Tamam", QMessageBox::AcceptRole);
    KeepRoomForTitle(box);
    ui::showModal(box);
}

Answer QtMessages::Ask(const std::string& text, const std::string& caption, AskKind kind,
                       AskIcon icon) {
    QMessageBox box(icon == AskIcon::Information ? QMessageBox::Information : QMessageBox::Question,
                    MessageCaption(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    OpenerOf(nullptr));
    box.setObjectName("MessageBox");
    const bool yesNo = kind == AskKind::YesNo;
    QPushButton* yes = box.addButton(yesNo ? "Evet" : "Tamam", QMessageBox::YesRole);
    QPushButton* no = box.addButton(yesNo ? "Hayır" : "İptal", QMessageBox::NoRole);
    // Enter and Escape both land on the refusal at first, so a confirmation needs a deliberate
    // choice.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    KeepRoomForTitle(box);
    ui::showModal(box);
    // Whatever ended the box other than a click on yes, closing it included, counts as the
    // refusal.
    if (box.clickedButton() == yes)
        return yesNo ? Answer::Yes : Answer::Ok;
    return yesNo ? Answer::No : Answer::Cancel;
}

} // namespace ui::qt
