#include "app/qt_texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a person reads on a menu entry: without the mnemonic mark and the shortcut.
QStringList EntryTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section('\t', 0, 0).remove('&');
    return texts;
}

// The edit menu of a text field and the standard buttons are Qt's own texts.
TEST(QtTexts, TheEditMenuOfATextFieldAndTheStandardButtonsAreTurkish) {
    QTranslator* translator = app::InstallQtTurkishTexts(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's Turkish translation is not installed";
    QLineEdit edit;
    edit.setText("metin");
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList texts = EntryTexts(*menu);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const QString ok = buttons.button(QDialogButtonBox::Ok)->text().remove('&');
    const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text().remove('&');
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(texts,
              QStringList({"Geri al", "Yinele", "Kes", "Kopyala", QString::fromUtf8("Yapıştır"),
                           "Sil", QString::fromUtf8("Tümünü Seç")}));
    EXPECT_EQ(ok, "Tamam");
    EXPECT_EQ(cancel, QString::fromUtf8("İptal"));
}

} // namespace
