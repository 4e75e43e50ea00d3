/*
 * Drives the teacher list window and its entry dialog with simulated clicks and typing, then
 * checks the list, the dialog's fields and the rows in TABLO_OGRETMEN. Both forms live as long as
 * one test, so the same dialog object serves each opening and can carry values from one to the
 * next. A ModalScript has to exist before the call that opens the dialog, because its lambda acts
 * while that call is still running. Tests that insert rows directly call RefreshOgretmenList
 * before they rely on the list.
 */
#include "entry/form6_teachers.h"
#include "entry/form7_teacher.h"
#include "entry_fixture.h"
#include "ui/qt/qt_controls.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using Names = std::vector<std::string>;

class TeacherWindows : public EntryTest {
protected:
    // The dialog is reached through form6, so form6 must stay declared ahead of the form7
    // reference: members are initialized in declaration order.
    TeacherWindows() : form6(*db.factory), form7(*form6.Form7) { form6.show(); }

    void AddTeacher(const std::string& adi, const std::string& brans, const std::string& kod) {
        db::TOgretmenRecord r;
        r.ADI = adi;
        r.BRANSI = brans;
        r.KODU = kod;
        db.factory->ogretmenOperator->Insert(r);
    }
    Names Captions() {
        Names out;
        for (int r = 0; r < form6.ListView1->topLevelItemCount(); ++r)
            out.push_back(form6.ListView1->topLevelItem(r)->text(0).toStdString());
        return out;
    }
    // A column name cannot be a bound parameter, so it is joined into the SQL; the quotes let
    // INDEX, an SQL keyword, pass as a name. The teacher is found by the exact stored spelling.
    std::string Stored(const std::string& column, const std::string& adi) {
        return db::ValueAsText(db.connection.Scalar(
            "SELECT \"" + column + "\" FROM TABLO_OGRETMEN WHERE ADI = ?", {db::Text(adi)}));
    }
    // The header's viewport receives the mouse events, and sectionViewportPosition gives the
    // section's left edge in its coordinates. Four pixels further in lies inside the section.
    void ClickHeader(int column) {
        QHeaderView* header = form6.ListView1->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, 4));
    }

    entry::TForm6 form6;
    entry::TForm7& form7;
};

TEST_F(TeacherWindows, AFreshDatabaseOrdersBySubjectThenCodeAndAClickReorders) {
    EXPECT_EQ(form6.windowTitle(), "Öğretmenlerinizi Kaydediniz");
    EXPECT_EQ(form6.Label1->text(), "Kayıtlı Öğretmen Sayısı :0");
    AddTeacher("CEM", "MAT", "B");
    AddTeacher("ALİ", "FİZ", "C");
    AddTeacher("BURAK", "MAT", "A");
    form6.RefreshOgretmenList();
    // Subject decides first: FİZ precedes MAT although ALİ has the last code, C. Within MAT, code
    // A puts BURAK before CEM.
    EXPECT_EQ(Captions(), (Names{"ALİ", "BURAK", "CEM"}));
    ClickHeader(0);
    // The codes now read A, B, C; sorting by the displayed names would have left ALİ first.
    EXPECT_EQ(Captions(), (Names{"BURAK", "CEM", "ALİ"}));
    EXPECT_EQ(form6.Label1->text(), "Kayıtlı Öğretmen Sayısı :3");
    form6.close();

    // A second window on the same factory shows that the chosen order outlives the window in which
    // it was clicked.
    entry::TForm6 reopened(*db.factory);
    reopened.show();
    EXPECT_EQ(reopened.ListView1->topLevelItem(0)->text(0), "BURAK");
}

TEST_F(TeacherWindows, AddStoresTheTeacherInUpperCaseWithItsTitleAndDutyDay) {
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form7.windowTitle(), "Öğretmen Kaydediniz");
        EXPECT_EQ(form7.RadioGroupUnvan->ItemIndex(), 0);
        EXPECT_EQ(form7.RadioGroupNobetGun->ItemIndex(), 0);
        // Small letters are typed on purpose: a Turkish i must become İ, not I, so the lookups
        // below find the row only under "AYSE İRİS".
        QTest::keyClicks(form7.Edit1, "ayse iris");
        QTest::keyClicks(form7.Edit2, "kimya");
        QTest::keyClicks(form7.Edit3, "kim123");
        form7.RadioGroupUnvan->SetItemIndex(3);
        form7.RadioGroupNobetGun->SetItemIndex(5);
        QTest::mouseClick(form7.BitBtn3, Qt::LeftButton);
    });
    QTest::mouseClick(form6.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(script.shown, std::vector<QString>{"Form7"});
    EXPECT_EQ(Stored("BRANSI", "AYSE İRİS"), "KİMYA");
    // Six characters were typed and five are kept: "kim123" becomes "KİM12".
    EXPECT_EQ(Stored("KODU", "AYSE İRİS"), "KİM12");
    EXPECT_EQ(Stored("UNVAN_ID", "AYSE İRİS"), "3");
    EXPECT_EQ(Stored("NOBET_GUN_ID", "AYSE İRİS"), "5");
    // The script never enters this value, so 16 is what a new teacher gets by default.
    EXPECT_EQ(Stored("MAX_SAAT_ADEDI", "AYSE İRİS"), "16");
    EXPECT_EQ(Captions(), (Names{"AYSE İRİS"}));
    EXPECT_EQ(form6.CurrentRow(), -1);
}

TEST_F(TeacherWindows, ANameOrCodeInUseIsToldAndTheTypedTextsStay) {
    AddTeacher("ALİ", "MAT", "AL");
    struct Case {
        const char* adi;
        const char* kod;
        const char* message;
    };
    // The one stored teacher has name ALİ and code AL. The first two cases clash in one field
    // each; the third clashes in both, and there the message about the code is the last one shown.
    const Case cases[] = {
        {"ALİ", "YENİ", "Ad"},
        {"VELİ", "AL", "Kod"},
        {"ALİ", "AL", "Kod"},
    };
    for (const Case& c : cases) {
        testing_support::ModalScript script([&](QDialog&) {
            form7.Edit1->setText(c.adi);
            form7.Edit2->setText("FİZ");
            form7.Edit3->setText(c.kod);
            QTest::mouseClick(form7.BitBtn3, Qt::LeftButton);
            EXPECT_TRUE(form7.isVisible());
            EXPECT_EQ(messages.Last(), c.message);
            EXPECT_EQ(form7.Edit1->text(), c.adi);
            EXPECT_EQ(form7.Edit2->text(), "FİZ");
            EXPECT_EQ(form7.Edit3->text(), c.kod);
        });
        form6.BitBtn1Click();
        EXPECT_FALSE(form7.OkResult());
        // The count stays at the one teacher inserted at the start, so a refused entry adds no
        // row.
        EXPECT_EQ(Count("TABLO_OGRETMEN"), 1) << c.adi << " " << c.kod;
    }
}

TEST_F(TeacherWindows, EditSavesSelectsAgainAndANewTeacherKeepsSubjectAndDutyDay) {
    AddTeacher("ALİ", "FİZ", "A");
    AddTeacher("BURAK", "MAT", "B");
    form6.RefreshOgretmenList();
    // Row 1 is BURAK, since FİZ sorts before MAT.
    form6.SelectRow(1);
    // Unchanged, the teacher passes its own checks.
    testing_support::ModalScript unchanged(
        [&](QDialog&) { QTest::mouseClick(form7.BitBtn3, Qt::LeftButton); });
    form6.BitBtn4Click();
    EXPECT_TRUE(form7.OkResult());

    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form7.Edit1->text(), "BURAK");
        form7.Edit1->setText("BURAK CAN");
        form7.RadioGroupNobetGun->SetItemIndex(5);
        QTest::mouseClick(form7.BitBtn3, Qt::LeftButton);
    });
    // The item's rectangle is in viewport coordinates, which is why both mouse events go to the
    // viewport. It is taken after the first save, from the list as it stands then.
    const QPoint second =
        form6.ListView1->visualItemRect(form6.ListView1->topLevelItem(1)).center();
    QTest::mouseClick(form6.ListView1->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(form6.ListView1->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(Stored("NOBET_GUN_ID", "BURAK CAN"), "5");
    EXPECT_EQ(Stored("KODU", "BURAK CAN"), "B");
    // The new name leaves subject and code alone, so the teacher sorts to row 1 again and is
    // selected there.
    EXPECT_EQ(form6.CurrentRow(), 1);

    // Name and code start empty for a new teacher, while the subject and the duty day come from
    // the teacher saved just before.
    testing_support::ModalScript fresh([&](QDialog&) {
        EXPECT_EQ(form7.Edit1->text(), "");
        EXPECT_EQ(form7.Edit3->text(), "");
        EXPECT_EQ(form7.Edit2->text(), "MAT");
        EXPECT_EQ(form7.RadioGroupNobetGun->ItemIndex(), 5);
    });
    form6.BitBtn1Click();
    EXPECT_EQ(Count("TABLO_OGRETMEN"), 2);
}

TEST_F(TeacherWindows, DeleteAsksAndOnOkTheTeachersLessonsStayWithoutATeacher) {
    AddTeacher("ALİ", "FİZ", "A");
    db::TDersRecord ders;
    ders.DERS_ADI = "FİZİK";
    ders.DERS_KISA_ADI = "FİZ";
    ders.TDS = 4;
    ders.DERS_BLOGU = 2;
    db.factory->dersOperator->Insert(ders);
    db::TSodRecord sod;
    sod.SINIF_ID = 1;
    sod.DERS_ID = 1;
    // The key is read back from the table, so that the lesson row really points at this teacher.
    sod.OGRETMEN_ID = std::stoi(Stored("INDEX", "ALİ"));
    db.factory->sodOperator->Insert(sod);
    form6.RefreshOgretmenList();

    form6.SelectRow(0);
    messages.answers = {ui::Answer::Cancel};
    QTest::mouseClick(form6.BitBtn3, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].question);
    EXPECT_EQ(messages.shown[0].icon, ui::AskIcon::Information);
    EXPECT_EQ(messages.shown[0].text, "Öğretmen Silinecek. Öğretmenin Silinmesini Onaylayın.");
    EXPECT_EQ(Count("TABLO_OGRETMEN"), 1);

    // The row is not selected again: after Cancel it is still the current one.
    messages.answers = {ui::Answer::Ok};
    QTest::mouseClick(form6.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_OGRETMEN"), 0);
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    // The lesson row survives with -1, which stands for no teacher, in place of the deleted key.
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar("SELECT OGRETMEN_ID FROM TABLO_SOD")), -1);
    EXPECT_EQ(form6.Label1->text(), "Kayıtlı Öğretmen Sayısı :0");

    // Without a current row nothing is asked.
    messages.shown.clear();
    form6.BitBtn3Click();
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
