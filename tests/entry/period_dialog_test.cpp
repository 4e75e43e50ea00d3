/*
 * Drives the period dialog with clicks, key presses and direct handler calls, then checks what it
 * leaves in the plan store, the database and the settings file. A test seeds the tables, sets up a
 * ModalScript and calls ui::showModal, which blocks until the dialog closes. The script therefore
 * has to exist before that call. Checks inside a script see the dialog while it is still open, and
 * checks after showModal see what the close wrote. The dialog, store, factory and settings belong
 * to the fixture, so a test that opens the dialog twice meets the state the first round left.
 */
#include "entry/form46_period.h"
#include "entry_fixture.h"
#include "store/date.h"
#include "support/read_only_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

namespace {

// The dialog is built before the test body runs, yet rows and settings added there still reach it,
// because it loads them when it is shown.
class PeriodDialog : public EntryTest {
protected:
    PeriodDialog() : dialog(*store, *db.factory, settings) {}

    // Period i is dated the i-th of September 2024, so count must not pass 30 when dates are
    // wanted. Without dates TARIH receives an empty db::Value.
    void AddPeriodRows(int count, bool withDates = true) {
        for (int i = 1; i <= count; ++i)
            db.connection.Exec(
                "INSERT INTO TABLO_SANVEK_TARIH (Sanvek_No, TARIH) VALUES (?, ?)",
                {db::Int(i), withDates ? db::Text(store::DateToIso(store::DateFromYmd(2024, 9, i)))
                                       : db::Value()});
    }
    // Has no WHERE clause, so it relies on the table holding a single settings row.
    int DetailsWeeks() {
        return static_cast<int>(
            db::ValueAsInt64(db.connection.Scalar("SELECT HaftaSayisi FROM TABLO_DETAILS")));
    }
    // The parsed date is dereferenced unchecked: call it only after a valid start has been saved.
    store::Date DetailsStart() {
        return *store::DateFromIso(
            db::ValueAsText(db.connection.Scalar("SELECT BaslangicTarihi FROM TABLO_DETAILS")));
    }

    entry::TForm46 dialog;
};

TEST_F(PeriodDialog, WeekDropDownHoldsSixItemsAndTheEmptySixthMeansSixWeeks) {
    ASSERT_EQ(dialog.ComboBox1->count(), 6);
    EXPECT_FALSE(dialog.ComboBox1->isEditable());
    EXPECT_EQ(dialog.ComboBox1->itemText(5), "");
    // The list position, not the text, decides the count: position 5 has an empty text and still
    // gives 6 weeks and 7 * 6 = 42 days.
    for (int position = 0; position < 6; ++position) {
        testing_support::ModalScript script([&](QDialog&) {
            dialog.ComboBox1->setCurrentIndex(position);
            QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
        });
        EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
        const int weeks = position + 1;
        EXPECT_EQ(store->HaftaSayisi, weeks);
        EXPECT_EQ(store->gunSayisi, 7 * weeks);
        // The factory keeps its own day count beside the store's, and the two must agree after OK.
        EXPECT_EQ(db.factory->gunSayisi, 7 * weeks);
        EXPECT_EQ(DetailsWeeks(), weeks);
        EXPECT_EQ(QSettings(settings.FileName(), QSettings::IniFormat).value("HS").toInt(), weeks);
    }
}

TEST_F(PeriodDialog, WeekCountOutsideOneToSixLeavesAWeekChosen) {
    // None of these counts maps to a list position from 0 to 5; 9, for example, would need
    // position 8.
    for (const int stored : {0, 9, -2}) {
        db.factory->SaveDetails(stored, 0, 0);
        // Chosen before the dialog loads the stored count. Position 2 surviving the load is what
        // makes OK store 3 weeks.
        dialog.ComboBox1->setCurrentIndex(2);
        testing_support::ModalScript script(
            [&](QDialog&) { QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton); });
        ui::showModal(dialog);
        EXPECT_EQ(store->HaftaSayisi, 3) << stored;
        EXPECT_EQ(DetailsWeeks(), 3) << stored;
    }
}

TEST_F(PeriodDialog, PeriodStartChangesOnlyWhenTheTickBoxIsTicked) {
    const store::Date loaded = store::DateFromYmd(2024, 9, 2);
    db.factory->SaveDetails(4, loaded, 1);
    AddPeriodRows(3);
    EXPECT_FALSE(dialog.CheckBox1->isChecked());
    testing_support::ModalScript unticked([&](QDialog&) {
        // The argument is a zero-based row, so 2 is the third period, dated 3 September. With the
        // box unticked the click must not move the start from 2 September.
        dialog.DBGrid1CellClick(2);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    ui::showModal(dialog);
    EXPECT_EQ(store->BaslangicTarihi, loaded);
    EXPECT_EQ(DetailsStart(), loaded);
    // This is the third value given to SaveDetails; it has to come through OK unchanged.
    EXPECT_EQ(store->SubeParametresi, 1);

    // Set while the dialog is closed. Showing it again must keep the tick, as the last check of
    // this test confirms.
    dialog.CheckBox1->setChecked(true);
    testing_support::ModalScript ticked([&](QDialog&) {
        // On opening, the picker stands at the loaded start; it moves to a row's day only after
        // the click.
        EXPECT_EQ(entry::FromQDate(dialog.DateTimePicker1->date()), loaded);
        dialog.DBGrid1CellClick(2);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    ui::showModal(dialog);
    EXPECT_EQ(store->BaslangicTarihi, store::DateFromYmd(2024, 9, 3));
    EXPECT_EQ(DetailsStart(), store::DateFromYmd(2024, 9, 3));
    EXPECT_TRUE(dialog.CheckBox1->isChecked());
}

TEST_F(PeriodDialog, TitleBarCloseWritesNoSettingsRowButTheLoadedValuesToTheRegistry) {
    const store::Date loaded = store::DateFromYmd(2024, 9, 2);
    db.factory->SaveDetails(3, loaded, 0);
    testing_support::ModalScript script([&](QDialog& d) {
        // Position 4 would mean 5 weeks. Closing by the title bar drops the choice, so both the
        // table and the settings file keep 3.
        dialog.ComboBox1->setCurrentIndex(4);
        d.close();
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Rejected);
    EXPECT_EQ(DetailsWeeks(), 3);
    QSettings raw(settings.FileName(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("HS").toInt(), 3);
    store::PlanStore& s = *store;
    // Cleared first, so that the check below can pass only if the start is read back from the
    // settings file.
    s.BaslangicTarihi = 0;
    settings.LoadRegistrySettings(s);
    EXPECT_EQ(s.BaslangicTarihi, loaded);
}

TEST_F(PeriodDialog, AddStopsAtTwelvePeriodsAndRowsAreWrittenAtClose) {
    // Eleven rows leave room for exactly one more: the first click adds period 12 and the second
    // has no effect.
    AddPeriodRows(11);
    testing_support::ModalScript script([&](QDialog& d) {
        dialog.DateTimePicker1->setDate(QDate(2025, 2, 17));
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dialog.DBGrid1->rowCount(), 12);
        EXPECT_TRUE(dialog.DateTimePicker1->isVisible());
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dialog.DBGrid1->rowCount(), 12);
        EXPECT_EQ(Count("TABLO_SANVEK_TARIH"), 11); // written when the dialog closes
        d.close();
    });
    ui::showModal(dialog);
    const auto rows =
        db.connection.Select("SELECT Sanvek_No, TARIH FROM TABLO_SANVEK_TARIH ORDER BY rowid").rows;
    ASSERT_EQ(rows.size(), 12u);
    // The added row continues the numbering, so the row at index 11 is period 12, with the date
    // the picker showed at the click.
    EXPECT_EQ(db::ValueAsInt64(rows[11][0]), 12);
    EXPECT_EQ(db::ValueAsText(rows[11][1]), "2025-02-17");
}

TEST_F(PeriodDialog, ClickOnARowWithoutDateGivesItThePickersDateAndTheCalendarSetsIt) {
    AddPeriodRows(2, false);
    testing_support::ModalScript script([&](QDialog& d) {
        dialog.DateTimePicker1->setDate(QDate(2025, 3, 3));
        dialog.DBGrid1CellClick(0);
        EXPECT_EQ(dialog.DBGrid1->item(0, 1)->text(), "03.03.2025");
        EXPECT_TRUE(dialog.DateTimePicker1->isVisible());
        // This click gives the second row 3 March as well; the calendar handler then acts on the
        // row clicked last and replaces that with 7 April.
        dialog.DBGrid1CellClick(1);
        dialog.DateTimePicker1CloseUp(QDate(2025, 4, 7));
        d.close();
    });
    ui::showModal(dialog);
    const auto rows =
        db.connection.Select("SELECT TARIH FROM TABLO_SANVEK_TARIH ORDER BY rowid").rows;
    EXPECT_EQ(db::ValueAsText(rows[0][0]), "2025-03-03");
    EXPECT_EQ(db::ValueAsText(rows[1][0]), "2025-04-07");
}

// A click on a row gives the picker the focus at its day: a date typed there as
// dd.MM.yyyy is the row's, as a calendar choice would be; so is one added by "Ekle".
TEST_F(PeriodDialog, ADateTypedIntoThePickerIsTheRowsDate) {
    AddPeriodRows(1);
    testing_support::ModalScript script([&](QDialog& d) {
        // A widget receives keyboard focus only in an active window, and the typing below goes to
        // whichever widget has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const QRect cell = dialog.DBGrid1->visualItemRect(dialog.DBGrid1->item(0, 1));
        // The cell rectangle is in viewport coordinates, so the click must be sent to the viewport
        // and not to the table itself.
        QTest::mouseClick(dialog.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(dialog.DateTimePicker1->isVisible());
        ASSERT_TRUE(dialog.DateTimePicker1->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "15.03.2027");
        EXPECT_EQ(dialog.DBGrid1->item(0, 1)->text(), "15.03.2027");
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        ASSERT_TRUE(dialog.DateTimePicker1->hasFocus());
        // Digits alone are enough: the picker supplies the dots, and 01042027 becomes 01.04.2027
        // in the row just added.
        QTest::keyClicks(QApplication::focusWidget(), "01042027");
        EXPECT_EQ(dialog.DBGrid1->item(1, 1)->text(), "01.04.2027");
        d.close();
    });
    ui::showModal(dialog);
    const auto rows =
        db.connection.Select("SELECT TARIH FROM TABLO_SANVEK_TARIH ORDER BY rowid").rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(db::ValueAsText(rows[0][0]), "2027-03-15");
    EXPECT_EQ(db::ValueAsText(rows[1][0]), "2027-04-01");
}

TEST_F(PeriodDialog, CellsTypedDirectlyAreCheckedAndBadInputIsRefused) {
    AddPeriodRows(1);
    db.factory->SaveDetails(2, 0, 0);
    testing_support::ModalScript script([&](QDialog& d) {
        // Setting an item's text raises the table's change signal, as a finished edit does. Month
        // 13 does not exist, so the cell returns to its former date.
        dialog.DBGrid1->item(0, 1)->setText("32.13.2025");
        EXPECT_EQ(dialog.DBGrid1->item(0, 1)->text(), "01.09.2024");
        dialog.DBGrid1->item(0, 0)->setText("bir");
        EXPECT_EQ(dialog.DBGrid1->item(0, 0)->text(), "1");
        // One message for the date and one for the number; the valid entries that follow must add
        // none.
        EXPECT_EQ(messages.shown.size(), 2u);
        dialog.DBGrid1->item(0, 1)->setText("31.12.2025");
        dialog.DBGrid1->item(0, 0)->setText("7");
        d.close();
    });
    ui::showModal(dialog);
    const auto rows = db.connection.Select("SELECT Sanvek_No, TARIH FROM TABLO_SANVEK_TARIH").rows;
    EXPECT_EQ(db::ValueAsInt64(rows[0][0]), 7);
    EXPECT_EQ(db::ValueAsText(rows[0][1]), "2025-12-31");
}

TEST_F(PeriodDialog, GridChangesAreWrittenInOneTransaction) {
    AddPeriodRows(1);
    // Refuses period 3 alone. Periods 1 and 2 are acceptable by themselves, so finding the old
    // single row afterwards shows that the whole write was rolled back.
    db.connection.Exec("CREATE TRIGGER engel BEFORE INSERT ON TABLO_SANVEK_TARIH "
                       "WHEN NEW.Sanvek_No = 3 BEGIN SELECT RAISE(ABORT, 'engel'); END");
    db.factory->SaveDetails(2, 0, 0);
    testing_support::ModalScript script([&](QDialog&) {
        dialog.DBGrid1CellClick(0);
        dialog.DateTimePicker1CloseUp(QDate(2026, 1, 5));
        // Two additions bring the grid to periods 1, 2 and 3, the last of which the trigger
        // rejects.
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
        // The error is shown, nothing is written and the dialog stays open with its rows.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.DBGrid1->rowCount(), 3);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.Last().find("engel"), std::string::npos);
        EXPECT_EQ(Count("TABLO_SANVEK_TARIH"), 1);
        EXPECT_EQ(db::ValueAsText(db.connection.Scalar("SELECT TARIH FROM TABLO_SANVEK_TARIH")),
                  "2024-09-01");
        // Closing by the title bar meets the same obstacle and keeps the window too.
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(Count("TABLO_SANVEK_TARIH"), 1);
        // Once the obstacle is gone, closing again writes everything.
        db.connection.Exec("DROP TRIGGER engel");
    });
    ui::showModal(dialog);
    EXPECT_EQ(Count("TABLO_SANVEK_TARIH"), 3);
    EXPECT_EQ(db::ValueAsText(
                  db.connection.Scalar("SELECT TARIH FROM TABLO_SANVEK_TARIH WHERE Sanvek_No = 1")),
              "2026-01-05");
}

// Nothing chosen in the dialog is lost when the settings file refuses the period it held:
// that is told, the typed rows are stored, and the dialog closes, since it could not
// otherwise.
TEST_F(PeriodDialog, ATitleBarCloseThatCannotWriteTheSettingsTellsItAndCloses) {
    // Saving once makes sure the settings file exists before the script makes it read-only.
    settings.SaveRegistrySettings(*store);
    const std::string file = settings.FileName().toStdString();
    testing_support::ModalScript script([&](QDialog&) {
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        // Lives until the script ends, so the file is still read-only when close() tries to write
        // it.
        const testing_support::ReadOnlyFile readOnly(file);
        dialog.close();
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Rejected);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("Ayar dosyası yazılamadı: " + file), std::string::npos)
        << messages.Last();
    // The table began empty, so this one row is the one added in the script: the failed settings
    // write did not hold it back.
    EXPECT_EQ(Count("TABLO_SANVEK_TARIH"), 1);
}

} // namespace
