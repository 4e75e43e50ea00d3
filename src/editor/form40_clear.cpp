/*
 * Offers five mutually exclusive ways to clear the timetable and applies the chosen one to the
 * shared store. The constructor builds the radio buttons and routes the confirm button to
 * suitempBitBtn1Click, which reads the choice through Option and hands it to ApplyClearOption
 * together with a callback that saves the closed hours. The dialog is accepted only if that call
 * returns without throwing.
 */
#include "editor/form40_clear.h"

#include "editor/editor_model.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

namespace editor {

TForm40::TForm40(store::PlanStore& store, db::cTabloOperatorFactory& factory, QWidget* parent)
    : QDialog(parent), store_(store), factory_(factory) {
    setObjectName("Form40");
    setWindowTitle("Silmek Istediginiz  Bölümü Seçiniz");
    auto* box = new QGroupBox(this);
    auto* options = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    // The order here must match both the captions and the ClearOption values, because the loop
    // index serves as caption index, group id and, in Option, the enum value.
    QRadioButton** buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                                &RadioButton5};
    const char* captions[] = {"Tüm Atamayi Sil", "Kapatmalar Hariç Tüm Atamayi Sil",
                              "Kapatmalari Sil", "Çakili Dersleri Sil",
                              "Çakili Olmayan Dersleri Sil"};
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new QRadioButton(captions[i], box);
        (*buttons[i])->setObjectName(QString("RadioButton%1").arg(i + 1));
        group->addButton(*buttons[i], i);
        options->addWidget(*buttons[i]);
    }
    RadioButton2->setChecked(true);
    BitBtn1 = new QPushButton("Tamam", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setMinimumWidth(100);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(box);
    layout->addLayout(buttonRow);
    setMinimumWidth(360);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { suitempBitBtn1Click(); });
}

// Turns the position of the checked button into the enum value: with RadioButton3 checked, i is 2
// and the result is ClearOption 2.
ClearOption TForm40::Option() const {
    const QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                     RadioButton5};
    for (int i = 0; i < 5; ++i)
        if (buttons[i]->isChecked())
            return static_cast<ClearOption>(i);
    // A fallback for when no button is checked; the constructor checks RadioButton2, so one
    // normally is.
    return ClearOption::AllButClosedHours;
}

// The closed hours are stored before any block is lifted; when they cannot be, the dialog
// stays open and nothing is cleared.
void TForm40::suitempBitBtn1Click() {
    try {
        ApplyClearOption(store_, Option(), [this] {
            factory_.obsoleteOperator->SaveKapaliSaatlerAll(store_.ogretmenArray,
                                                            store_.ogretmenCount);
        });
    } catch (const std::exception& e) {
        TellWriteFailed("Kapalı saatler kaydedilemedi; hiçbir atama ya da kapatma silinmedi.", e);
        // Returning here skips accept, so the user can try again with the same choice.
        return;
    }
    accept();
}

} // namespace editor
