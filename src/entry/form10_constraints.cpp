/*
 * Shows a menu whose first four buttons each open another window modally and whose last one closes
 * the menu. The windows come in through Connect, so it has to run before any of those four buttons
 * is used. The click handlers for the pair lists and the lesson hours rebuild the window's list
 * just before showing it.
 */
#include "entry/form10_constraints.h"

#include "entry/form11_daily_maximum.h"
#include "entry/form16_lesson_hours.h"
#include "entry/pair_lists.h"
#include "ui/qt/modal.h"

#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace entry {

namespace {

// The picture has its own room at the left end; every text begins right after it, so that
// the five texts stand one under the other.
QPushButton* MenuButton(const char* name, const QString& caption, QStyle::StandardPixmap icon,
                        QWidget* parent) {
    auto* button = new QPushButton(parent->style()->standardIcon(icon), caption, parent);
    button->setObjectName(name);
    // A push button in a dialog is auto-default unless told otherwise; with this off, none of the
    // menu's buttons turns into the default one that Enter triggers.
    button->setAutoDefault(false);
    button->setMinimumHeight(34);
    button->setStyleSheet("text-align: left; padding-left: 10px;");
    return button;
}

} // namespace

TForm10::TForm10(QWidget* parent)
    : QDialog(parent), BitBtn1(MenuButton("BitBtn1", "Maksimum Öğretmen Ders Saati",
                                          QStyle::SP_FileDialogInfoView, this)),
      BitBtn3(MenuButton("BitBtn3", "Arka Arkaya Gelmesi İstenmeyen Dersler",
                         QStyle::SP_FileDialogListView, this)),
      BitBtn4(MenuButton("BitBtn4", "Aynı Güne Gelmesi İstenmeyen Dersler",
                         QStyle::SP_FileDialogDetailedView, this)),
      BitBtn5(MenuButton("BitBtn5", "Dersler İçin Saat Sınırlaması",
                         QStyle::SP_FileDialogContentsView, this)),
      BitBtn7(MenuButton("BitBtn7", "Ana Menüye Dön", QStyle::SP_ArrowBack, this)) {
    setObjectName("Form10");
    setWindowTitle("  KISITLAMALAR");
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(18, 18, 18, 18);
    // The order in this list is the order on screen; the closing button is left out because it is
    // added below the gap.
    for (QPushButton* button : {BitBtn1, BitBtn3, BitBtn4, BitBtn5})
        layout->addWidget(button);
    layout->addSpacing(10);
    layout->addWidget(BitBtn7);
    setMinimumWidth(380);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::accept);
}

// Only the addresses are kept, nothing is owned, so the four windows must live as long as the menu
// can be used.
void TForm10::Connect(TForm11& form11, TForm12& form12, TForm14& form14, TForm16& form16) {
    form11_ = &form11;
    form12_ = &form12;
    form14_ = &form14;
    form16_ = &form16;
}

// There is no refresh call here, unlike in the other three handlers: this window has no list to
// rebuild and overrides showEvent itself.
void TForm10::BitBtn1Click() {
    ui::showModal(*form11_);
}

void TForm10::BitBtn3Click() {
    form12_->RefreshArkaArkayaGelemezList();
    ui::showModal(*form12_);
}

void TForm10::BitBtn4Click() {
    form14_->RefreshFarkliGunList();
    ui::showModal(*form14_);
}

// The rebuild comes before the modal call, which returns only when the window closes; after it,
// the user would have looked at the old rows.
void TForm10::BitBtn5Click() {
    form16_->RefreshDersSaatiKisitlamaList();
    ui::showModal(*form16_);
}

} // namespace entry
