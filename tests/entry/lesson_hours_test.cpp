/*
 * These tests follow a lesson hour from typed text to stored row: blanks are filled with zeros,
 * the edit field overwrites digits in place, and the clock range is checked only when the dialog
 * is confirmed. The dialog holds 64 fields numbered from 1, in four blocks of 16: weekday starts,
 * weekday ends, weekend starts and weekend ends. Showing it loads the table over what the store
 * holds, and "Tamam" writes all 64 rows or, when refused, none. As the dialog runs modally, each
 * script is set up before the show and acts while it is open.
 */
#include "db/saat_operator.h"
#include "entry/form33_lesson_hours.h"
#include "entry/hour_edit.h"
#include "entry_fixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

namespace {

// Blanks are filled by position, not by value: "9" stands in the tens place and becomes "90:00",
// not "09:00". The result can therefore be no valid time, which is left to the clock check.
TEST(HourNormaliser, BlanksReadAsZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "00:00"},      {"  :  ", "00:00"}, {" 8:30", "08:30"}, {"12:3 ", "12:30"},
        {"07:45", "07:45"}, {"_7:4_", "07:40"}, {"9", "90:00"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(entry::NormaliseHourText(in), out) << in;
}

// The caret steps over the colon, so "0815" and "08:15" give the same text. A typed space counts
// as 0, and letters are dropped without moving the caret: "ab1" puts the 1 in the first place.
TEST(HourEdit, TypingOverTheDigitsInPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {" 7:45", "07:45"}, {"12:30", "12:30"}, {"0815", "08:15"}, {"9", "90:00"}, {"ab1", "10:00"},
    };
    for (const auto& [typed, shown] : cases) {
        entry::HourEdit edit;
        edit.setText("");
        EXPECT_EQ(edit.text(), "00:00");
        // Typing overwrites from the caret onwards, so it must start at the first digit for the
        // whole text to be replaced.
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
        EXPECT_EQ(edit.text(), shown) << typed;
    }
}

TEST(HourEdit, CaretStaysWhereItWas) {
    entry::HourEdit edit;
    edit.setText("10:00");
    edit.setCursorPosition(3);
    // Position 3 is the first minute digit. Delete turns a digit into 0 instead of removing it, so
    // the text keeps its five characters and the caret does not move; typing 5 then replaces that
    // digit and moves on by one.
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "10:00");
    EXPECT_EQ(edit.cursorPosition(), 3);
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), "10:50");
    EXPECT_EQ(edit.cursorPosition(), 4);
}

// The check takes only the full five-character form and does not fill blanks itself. "1:30" and
// the empty text are refused here, although the normaliser would turn the empty text into "00:00".
TEST(ClockTime, HoursZeroToTwentyThreeAndMinutesZeroToFiftyNine) {
    for (const char* good : {"00:00", "08:30", "23:59", "12:00"})
        EXPECT_TRUE(entry::IsClockTime(good)) << good;
    for (const char* bad : {"25:99", "24:00", "12:60", "99:00", "1:30", "12:3", "ab:cd", "1230",
                            "12:300", "", "  :  "})
        EXPECT_FALSE(entry::IsClockTime(bad)) << bad;
}

// The hour is (k - 1) % 16 + 1 and the block of 16 gives panel and column. For k = 48 that is 47 %
// 16 + 1 = 16 in the third block, the weekend's "Giriş". A valid time gives an empty text.
TEST(ClockTime, TheRefusalNamesThePanelTheHourAndTheColumn) {
    EXPECT_EQ(entry::ClockTimeRefusal(3, "08:00"), "");
    const std::pair<int, const char*> cases[] = {
        {3, "Hafta İçi, 3. saat, Giriş"},
        {17, "Hafta İçi, 1. saat, Çıkış"},
        {48, "Hafta Sonu, 16. saat, Giriş"},
        {64, "Hafta Sonu, 16. saat, Çıkış"},
    };
    for (const auto& [k, where] : cases)
        EXPECT_EQ(entry::ClockTimeRefusal(k, "25:99"),
                  std::string(where) + ": \"25:99\" geçerli bir saat değil.\nSaat 00 ile 23, "
                                       "dakika 00 ile 59 arasında olmalıdır.")
            << k;
}

class LessonHours : public EntryTest {
protected:
    LessonHours() : dialog(*store, *db.factory) {}
    entry::TForm33 dialog;
};

TEST_F(LessonHours, SixtyFourEditsInTheirPanels) {
    EXPECT_EQ(dialog.windowTitle(), "Ders Saatleriniz");
    auto* weekday = dialog.findChild<QGroupBox*>("GroupBox1");
    auto* weekend = dialog.findChild<QGroupBox*>("GroupBox2");
    EXPECT_EQ(weekday->title(), "Hafta İçi");
    EXPECT_EQ(weekend->title(), "Hafta Sonu");
    for (int k = 1; k <= 64; ++k) {
        auto* edit = dialog.findChild<entry::HourEdit*>(QString("MaskEdit%1").arg(k));
        // A mismatch ends the test here, before the next line uses the pointer.
        ASSERT_EQ(edit, dialog.MaskEdits[k]) << k;
        EXPECT_EQ(edit->parentWidget(), k <= 32 ? weekday : weekend) << k;
    }
    // Start and end of the same hour stand in one row.
    dialog.show();
    // Field 19 is 3 + 16, the end of weekday hour 3, so it shares the row of field 3 and stands to
    // its right.
    EXPECT_EQ(dialog.MaskEdits[3]->y(), dialog.MaskEdits[19]->y());
    EXPECT_LT(dialog.MaskEdits[3]->x(), dialog.MaskEdits[19]->x());
}

TEST_F(LessonHours, ShowLoadsTheTableAndOkWritesAllSixtyFourRows) {
    db::SaatRecords three{};
    three[1].SAAT_ADI = "08:00";
    three[2].SAAT_ADI = "08:40";
    three[3].SAAT_ADI = "09:00";
    // Only three rows are saved, so the show has table values for fields 1 to 3 alone. Field 5
    // then keeps what the store held, and field 40, set by neither, reads "00:00".
    db.factory->saatOperator->SaveAll(three, 3);
    store->saatRecords[5].SAAT_ADI = "10:10"; // held by the store before the show

    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(dialog.MaskEdits[1]->text(), "08:00");
        EXPECT_EQ(dialog.MaskEdits[3]->text(), "09:00");
        EXPECT_EQ(dialog.MaskEdits[5]->text(), "10:10");
        EXPECT_EQ(dialog.MaskEdits[40]->text(), "00:00");
        dialog.MaskEdits[64]->setText(" 9:15");
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
    // Ordering by rowid returns the rows as they were inserted, which also checks that they are
    // written in field order. The result counts from 0, so field k is in rows[k - 1].
    const auto rows =
        db.connection.Select("SELECT \"INDEX\", SAAT_ADI, HAFTA_ICI FROM TABLO_SAAT ORDER BY rowid")
            .rows;
    ASSERT_EQ(rows.size(), 64u);
    for (int k = 1; k <= 64; ++k) {
        EXPECT_EQ(db::ValueAsInt64(rows[k - 1][0]), k);
        EXPECT_EQ(db::ValueAsInt64(rows[k - 1][2]), k <= 32 ? 1 : 0) << k;
    }
    EXPECT_EQ(db::ValueAsText(rows[1][1]), "08:40");
    EXPECT_EQ(db::ValueAsText(rows[39][1]), "00:00");
    EXPECT_EQ(db::ValueAsText(rows[63][1]), "09:15");
    // The store's table is updated along with the database. Field 64 is hour 16 in the fourth
    // block, hence row 16, column 4.
    EXPECT_EQ(store->saatTable[16][4], "09:15");
}

// A table with rows the dialog cannot read: the user hears of it at the show, and "Tamam"
// keeps the dialog open with the table untouched.
TEST_F(LessonHours, ATableWithMoreRowsThanCanBeReadIsToldAndNotOverwritten) {
    for (int k = 1; k <= 120; ++k)
        db.connection.Exec(
            "INSERT INTO TABLO_SAAT (\"INDEX\", SAAT_ADI, HAFTA_ICI) VALUES (?, '09:00', 1)",
            {db::Int(k)});
    testing_support::ModalScript script([&](QDialog&) {
        // The first message comes from the show itself, before anything is pressed; the second
        // comes from "Tamam".
        EXPECT_EQ(messages.shown.size(), 1u);
        dialog.MaskEdits[1]->setText("11:11");
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.MaskEdits[1]->text(), "11:11");
        // The refusal leaves the dialog open, so the script has to close it for the modal call to
        // return.
        dialog.reject();
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Rejected);
    EXPECT_NE(messages.Last().find("kaydedilemez"), std::string::npos) << messages.Last();
    EXPECT_EQ(Count("TABLO_SAAT"), 120);
}

TEST_F(LessonHours, ATimeThatIsNoClockTimeIsRefusedAndEverythingTypedStays) {
    testing_support::ModalScript script([&](QDialog&) {
        dialog.MaskEdits[1]->setText("08:00");
        // The field accepts digits outside the clock range; they are refused only at "Tamam".
        // Field 20 is 16 + 4, the end of weekday hour 4, as the message says.
        dialog.MaskEdits[20]->setText("25:99");
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.MaskEdits[1]->text(), "08:00");
        EXPECT_EQ(dialog.MaskEdits[20]->text(), "25:99");
        // The focus goes to the refused field, so the user can correct it at once.
        EXPECT_EQ(dialog.focusWidget(), dialog.MaskEdits[20]);
        ASSERT_EQ(messages.shown.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests how the message begins.
        EXPECT_EQ(messages.Last().rfind("Hafta İçi, 4. saat, Çıkış: \"25:99\"", 0), 0u)
            << messages.Last();
        EXPECT_EQ(messages.shown.back().kind, ui::MessageKind::Warning);

        dialog.MaskEdits[20]->setText("09:40");
        // The corrected time is confirmed in the same opening of the dialog, so a refusal does not
        // block a later save.
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
    EXPECT_EQ(Count("TABLO_SAAT"), 64);
}

TEST_F(LessonHours, CancelWritesNothing) {
    testing_support::ModalScript script([&](QDialog&) {
        dialog.MaskEdits[1]->setText("11:11");
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Rejected);
    // The table was empty beforehand, so this also shows that loading at the show writes no rows.
    EXPECT_EQ(Count("TABLO_SAAT"), 0);
}

} // namespace
