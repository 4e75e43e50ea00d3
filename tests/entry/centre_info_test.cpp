/*
 * Checks a dialog that edits two names kept in the settings: showing it fills the fields, BitBtn1
 * writes them back and BitBtn2 leaves the settings alone. One dialog object is shown twice, to
 * prove that each show reads afresh.
 */
#include "entry/form37_centre_info.h"
#include "entry_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CentreInfo : public EntryTest {
protected:
    CentreInfo() : dialog(settings) {}
    entry::TForm37 dialog;
};

TEST_F(CentreInfo, ShowReadsTheNamesAndOkWritesThem) {
    EXPECT_EQ(dialog.windowTitle(), "Dershane Bilgileriniz");
    EXPECT_EQ(dialog.Label1->text(), "Dershane Adı");
    EXPECT_EQ(dialog.Label2->text(), "Müdür");
    testing_support::ModalScript first([&](QDialog&) {
        // The test has stored no names yet, so both fields come up empty.
        EXPECT_EQ(dialog.Edit1->text(), "");
        EXPECT_EQ(dialog.Edit2->text(), "");
        dialog.Edit1->setText("Işık Dershanesi");
        dialog.Edit2->setText("Gülşen Çağlar");
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
    EXPECT_EQ(settings.ReadText("Dershane"), "Işık Dershanesi");
    EXPECT_EQ(settings.ReadText("Mudur"), "Gülşen Çağlar");
}

TEST_F(CentreInfo, CancelWritesNothingAndTheNextShowReadsAgain) {
    settings.WriteText("Dershane", "Eski Ad");
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(dialog.Edit1->text(), "Eski Ad");
        dialog.Edit1->setText("Yeni Ad");
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Rejected);
    EXPECT_EQ(settings.ReadText("Dershane"), "Eski Ad");
    // The field held "Yeni Ad" when the dialog was cancelled, so seeing "Eski Ad" here proves that
    // the text was read again and not kept from the last show.
    testing_support::ModalScript again(
        [&](QDialog&) { EXPECT_EQ(dialog.Edit1->text(), "Eski Ad"); });
    ui::showModal(dialog);
}

} // namespace
