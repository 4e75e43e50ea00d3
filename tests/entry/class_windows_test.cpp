/*
 * Tests the class list window and the class dialog it opens, from the plain rules for sorting,
 * hours and weeks up to clicks that end in stored rows. The list shows the hours of one chosen
 * week, so choosing a week decides both what is displayed and where an add or edit writes its
 * hours. Dialog steps run from a script installed before the click that opens the dialog. The
 * dialog object is reused and keeps its field contents between openings, so a step may depend on
 * an earlier one. Weeks count from 0 and days from 1.
 */
#include "db/alan_ders_operator.h"
#include "db/error.h"
#include "entry/form4_classes.h"
#include "entry/form5_class.h"
#include "entry/list_sort.h"
#include "entry_fixture.h"
#include "ui/qt/qt_controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using Names = std::vector<std::string>;

// Click shifts the keys: the old key2 becomes key1 and the clicked column becomes key2. From {1,
// 2} a click on column 0 gives {2, 0}, and a second click gives {0, 0}, which sorts by that column
// alone.
TEST(ListSort, AClickMakesTheColumnKeyTwoAndTheOldKeyTwoKeyOne) {
    const Names columns{"SINIF_ADI", "ALAN_ID", "SUBE_ID"};
    struct Case {
        entry::ListSort before;
        int column;
        bool sorts;
        entry::ListSort after;
        const char* order;
    };
    // Three columns exist, so 3 and -1 are both out of range: Click returns false and leaves the
    // keys as they were. One bad key is enough to make the whole order empty, as in {5, 2}, where
    // the 2 is valid.
    const Case cases[] = {
        {{1, 2}, 0, true, {2, 0}, "SUBE_ID, SINIF_ADI"},
        {{2, 0}, 0, true, {0, 0}, "SINIF_ADI, SINIF_ADI"},
        {{1, 2}, 2, true, {2, 2}, "SUBE_ID, SUBE_ID"},
        {{1, 2}, 3, false, {1, 2}, "ALAN_ID, SUBE_ID"},
        {{1, 2}, -1, false, {1, 2}, "ALAN_ID, SUBE_ID"},
        // Keys that name no column give the stored order, never a column past the list.
        {{5, 2}, 9, false, {5, 2}, ""},
        {{1, -1}, 7, false, {1, -1}, ""},
    };
    for (const Case& c : cases) {
        // Click changes the object, so it works on a copy and the table row stays constant.
        entry::ListSort sort = c.before;
        EXPECT_EQ(sort.Click(c.column, columns), c.sorts) << c.column;
        EXPECT_EQ(sort.key1, c.after.key1) << c.column;
        EXPECT_EQ(sort.key2, c.after.key2) << c.column;
        EXPECT_EQ(sort.Order(columns), c.order) << c.column;
    }
}

// The result is a day from 1 to 7, or 0 when no day is wrong.
TEST(ClassHours, TheFirstWrongDayIsNamed) {
    struct Case {
        std::vector<std::pair<int, db::GirisCikis>> days;
        int wrong;
    };
    // Both limits count as valid, and arrival may equal departure, so {0, 0} and {16, 16} pass.
    // With day 2 at {-1, 4} and day 5 at {9, 2}, both are wrong and the earlier one, 2, is
    // returned.
    const Case cases[] = {
        {{}, 0},
        {{{1, {0, 0}}, {2, {1, 16}}, {7, {16, 16}}}, 0},
        {{{1, {5, 3}}}, 1},
        {{{3, {3, 17}}}, 3},
        {{{2, {-1, 4}}, {5, {9, 2}}}, 2},
        {{{7, {4, 0}}}, 7},
    };
    for (const Case& c : cases) {
        db::TSinifGirisCikisRecord record;
        for (const auto& [day, hours] : c.days)
            *record.Gun(day) = hours;
        EXPECT_EQ(entry::WrongHoursDay(record), c.wrong);
    }
    // The message repeats the rejected values and writes the day as a word, day 3 being Wednesday.
    EXPECT_EQ(entry::WrongHoursMessage(3, {3, 17}),
              "Ders Saatleri Yanliş Girilmiş: Çarşamba günü giriş 3, çıkış 17.\n"
              "Giriş ve çıkış 0 ile 16 arasında olmalı, giriş çıkıştan sonra olamaz.");
}

// The copied week comes first, the chosen week second. Week 0 is a real week, so a test for "none"
// has to compare with -1 and not with zero.
TEST(ClassWeeks, OnlyACopiedWeekIsPastedAndNeverOntoItself) {
    EXPECT_TRUE(entry::PastesWeek(0, 1));
    EXPECT_TRUE(entry::PastesWeek(3, 0));
    EXPECT_FALSE(entry::PastesWeek(-1, 1));
    EXPECT_FALSE(entry::PastesWeek(2, 2));
    EXPECT_FALSE(entry::PastesWeek(0, -1));
}

class ClassWindows : public EntryTest {
protected:
    // The number of weeks is set before the window is shown, because showing it builds one week
    // button per week. form5 refers to a dialog held by form4 and so must be declared after it.
    ClassWindows() : form4(*store, *db.factory), form5(*form4.Form5) {
        store->HaftaSayisi = 4;
        form4.show();
    }

    // Stores a class without going through the window, so the list does not know about it until it
    // is refreshed or another week is chosen. The hours apply to Monday of the given week.
    int AddClass(const std::string& name, int alan, int sube, int week = 0, int giris = 0,
                 int cikis = 0) {
        db::TSinifGirisCikisRecord r;
        r.sinif.SINIF_ADI = name;
        r.sinif.ALAN_ID = alan;
        r.sinif.SUBE_ID = sube;
        r.HAFTA_NO = week;
        r.Gun(1)->giris = giris;
        r.Gun(1)->cikis = cikis;
        db.factory->sinifGirisCikisOperator->InsertSinifWithHours(r);
        // Read after the insert, when the record carries the key of the new class.
        return r.sinif.INDEX;
    }
    Names Captions() {
        Names out;
        for (int r = 0; r < form4.ListView1->topLevelItemCount(); ++r)
            out.push_back(form4.ListView1->topLevelItem(r)->text(0).toStdString());
        return out;
    }
    void ClickHeader(entry::TForm4& form, int column) {
        QHeaderView* header = form.ListView1->header();
        // Four pixels into the section is enough to hit the column while staying clear of its left
        // edge, where a drag would resize.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, 4));
    }
    // The position counts from 0, so ChooseWeek(2) presses the button labelled 3.
    void ChooseWeek(int position) { form4.RadioGroup2->Buttons()->button(position)->click(); }
    // Arrival and departure of a class's day in a week, "-" without a single row.
    std::string Hours(int sinif, int week, const char* day) {
        // Column names can't be bound as parameters, so the day is joined into the text and has to
        // be a column prefix: PAZARTESI gives PAZARTESI_GIRIS and PAZARTESI_CIKIS. The class and
        // the week are bound.
        const auto rows = db.connection
                              .Select(std::string("SELECT ") + day + "_GIRIS, " + day +
                                          "_CIKIS FROM TABLO_SINIF_GIRIS_CIKIS WHERE SINIF_ID "
                                          "= ? AND HAFTA_NO = ?",
                                      {db::Int(sinif), db::Int(week)})
                              .rows;
        // Two rows for the same class and week give "-" as well, so a doubled row fails a test
        // just like a missing one.
        if (rows.size() != 1)
            return "-";
        return db::ValueAsText(rows[0][0]) + "/" + db::ValueAsText(rows[0][1]);
    }
    // The flag of HourEdit selects the field: false is arrival, true is departure.
    void FillHours(int giris, int cikis) {
        for (int d = 1; d <= 7; ++d) {
            form5.HourEdit(d, false)->setText(QString::number(giris));
            form5.HourEdit(d, true)->setText(QString::number(cikis));
        }
    }

    entry::TForm4 form4;
    entry::TForm5& form5;
};

TEST_F(ClassWindows, CaptionsColumnsAndAnEmptyList) {
    EXPECT_EQ(form4.windowTitle(),
              "Sınıflarınızı Haftalık Geliş Gidiş Saatleriyle Birlikte Kaydediniz");
    EXPECT_EQ(form4.Label1->text(), "Kayıtlı Sınıf Sayısı :0");
    // Eleven columns: name, field, level, seven days from column 3 on, and the key last. Tests
    // that read a day's text count from there, so Tuesday is column 4.
    EXPECT_EQ(form4.ListView1->columnCount(), 11);
    EXPECT_EQ(form4.ListView1->headerItem()->text(10), "ID");
    EXPECT_EQ(form4.ListView1->columnWidth(entry::TForm4::kIdColumn), 1);
    EXPECT_EQ(form4.RadioGroup2->Count(), 4);
    EXPECT_EQ(form4.RadioGroup2->Item(3), "4");
    EXPECT_EQ(form4.RadioGroup2->ItemIndex(), 0);
    testing_support::ModalScript script;
    // With an empty list there is no row to delete or edit, so neither handler may open a dialog.
    form4.BitBtn3Click();
    form4.BitBtn4Click();
    EXPECT_TRUE(script.shown.empty());
}

TEST_F(ClassWindows, HeaderClicksSortAndTheOrderIsKeptAfterReopening) {
    AddClass("C", 1, 1);
    AddClass("A", 2, 2);
    AddClass("B", 1, 3);
    form4.RefreshSinifList();
    // The starting order is field, then level: C and B share field 1 and have levels 1 and 3, and
    // A has field 2.
    EXPECT_EQ(Captions(), (Names{"C", "B", "A"}));
    // Column 3 is Monday, which is not a sort column, so the click leaves the order alone.
    ClickHeader(form4, 3);
    EXPECT_EQ(Captions(), (Names{"C", "B", "A"}));
    ClickHeader(form4, 0);
    // The keys are now level, then name, and the levels 1, 2 and 3 put A between C and B.
    EXPECT_EQ(Captions(), (Names{"C", "A", "B"}));
    ClickHeader(form4, 0);
    EXPECT_EQ(Captions(), (Names{"A", "B", "C"}));
    QTest::mouseClick(form4.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(form4.isVisible());

    // A second window on the same database stands in for a restart: its order can come just from
    // what the first one stored on closing.
    entry::TForm4 reopened(*store, *db.factory);
    reopened.show();
    EXPECT_EQ(reopened.sort.key1, 0);
    EXPECT_EQ(reopened.sort.key2, 0);
    EXPECT_EQ(reopened.ListView1->topLevelItem(0)->text(0), "A");
}

TEST_F(ClassWindows, EscAlsoKeepsTheOrder) {
    // From the starting keys {1, 2} a click on column 2 gives {2, 2}.
    ClickHeader(form4, 2);
    QTest::keyClick(&form4, Qt::Key_Escape);
    // Started at -1, so values that were not read back can't pass for the expected 2.
    std::int32_t key1 = -1, key2 = -1;
    db.factory->ReadSinifSort(key1, key2);
    EXPECT_EQ(key1, 2);
    EXPECT_EQ(key2, 2);
}

TEST_F(ClassWindows, AFailedSaveOfTheOrderStillClosesTheWindow) {
    // The trigger aborts each update of the table, which makes the save fail without touching the
    // window's code.
    db.connection.Exec("CREATE TRIGGER no_details BEFORE UPDATE ON TABLO_DETAILS "
                       "BEGIN SELECT RAISE(ABORT, 'salt okunur'); END");
    // Called directly and not by a key press, because Qt does not support exceptions that leave an
    // event handler.
    EXPECT_THROW(form4.reject(), db::Error);
    // The error reaches the caller, yet the window is already hidden, so a failing save can't trap
    // the user in it.
    EXPECT_FALSE(form4.isVisible());
}

TEST_F(ClassWindows, AddWhileWeekThreeIsChosenStoresTheHoursInThatWeekAndMakesItsStaff) {
    // The plan rows belong to the same field and level that the dialog chooses below. Their short
    // names become the staff of the new class.
    for (const char* kisa : {"MAT", "FİZ"}) {
        db::TAlanDersRecord plan;
        plan.ALAN_ID = db::PlanCode(2, 2);
        plan.DERS_KISA_ADI = kisa;
        db.factory->alanDersOperator->Insert(plan);
    }
    ChooseWeek(2);
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form5.windowTitle(), "Sınıf Ekleyiniz");
        EXPECT_FALSE(form5.ComboBox1->isVisible());
        // Typed in small letters and eight characters long, to show that the field turns letters
        // into capitals and stops at six: 12-SAY.
        QTest::keyClicks(form5.Edit1, "12-say-a");
        // The combo index itself is stored as the id, so index 2 is written as 2. Changing the
        // order of the entries would change the meaning of stored classes.
        form5.ComboBox2->setCurrentIndex(2);
        form5.ComboBox3->setCurrentIndex(2);
        form5.ComboBox4->setCurrentIndex(1);
        form5.HourEdit(1, false)->setText("2");
        form5.HourEdit(1, true)->setText("7");
        QTest::mouseClick(form5.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(form4.BitBtn1, Qt::LeftButton);
    // An assertion that stops the test, since the checks below make no sense if the dialog did not
    // open.
    ASSERT_EQ(script.shown, std::vector<QString>{"Form5"});
    // INDEX is a keyword in SQL and has to be quoted as a column name.
    const auto rows =
        db.connection
            .Select("SELECT \"INDEX\", SINIF_ADI, ALAN_ID, SUBE_ID, DEVRE FROM TABLO_SINIF")
            .rows;
    ASSERT_EQ(rows.size(), 1u);
    const int sinif = static_cast<int>(db::ValueAsInt64(rows[0][0]));
    EXPECT_EQ(db::ValueAsText(rows[0][1]), "12-SAY");
    EXPECT_EQ(db::ValueAsInt64(rows[0][2]), 2);
    EXPECT_EQ(db::ValueAsInt64(rows[0][3]), 2);
    EXPECT_EQ(db::ValueAsInt64(rows[0][4]), 1);
    // Six week rows are written although the store is set to four weeks. The hours go to the
    // chosen week and the others get zeros.
    for (int week = 0; week < 6; ++week)
        EXPECT_EQ(Hours(sinif, week, "PAZARTESI"), week == 2 ? "2/7" : "0/0") << week;
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 2);
    // The new staff rows have no teacher yet, one row for either plan lesson.
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar(
                  "SELECT count(*) FROM TABLO_SINIF_KADRO WHERE SINIF_ID = ? AND OGRETMEN_ID = -1",
                  {db::Int(sinif)})),
              2);
    EXPECT_EQ(form4.Label1->text(), "Kayıtlı Sınıf Sayısı :1");
    const QTreeWidgetItem* row = form4.ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(1), "SAY");
    EXPECT_EQ(row->text(2), "L2");
    EXPECT_EQ(row->text(3), "2 - 7");
    // A day with arrival and departure at 0 shows as empty text and not as "0 - 0".
    EXPECT_EQ(row->text(4), "");
    EXPECT_EQ(form4.CurrentRow(), -1);

    // Cancelling the next one adds nothing and makes no staff rows.
    testing_support::ModalScript cancel([&](QDialog&) {
        form5.Edit1->setText("12-SAY-B");
        QTest::mouseClick(form5.BitBtn2, Qt::LeftButton);
    });
    form4.BitBtn1Click();
    EXPECT_EQ(Count("TABLO_SINIF"), 1);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 2);
}

// A combo box without a choice has index -1, and that is stored as it is. The list has to turn
// such ids into empty texts instead of looking them up.
TEST_F(ClassWindows, AClassWithoutFieldOrLevelShowsEmptyTextsAndAnEmptyDay) {
    testing_support::ModalScript script([&](QDialog&) {
        form5.Edit1->setText("HAZIRLIK");
        QTest::mouseClick(form5.BitBtn1, Qt::LeftButton);
    });
    form4.BitBtn1Click();
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar("SELECT ALAN_ID FROM TABLO_SINIF")), -1);
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar("SELECT SUBE_ID FROM TABLO_SINIF")), -1);
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar("SELECT SINIF_TIP_ID FROM TABLO_SINIF")), -1);
    const QTreeWidgetItem* row = form4.ListView1->topLevelItem(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), "");
    EXPECT_EQ(row->text(2), "");
    EXPECT_EQ(row->text(3), "");
}

TEST_F(ClassWindows, WrongInputIsToldTheDialogStaysOpenAndNothingIsSaved) {
    // One stored class gives the duplicate case something to collide with and fixes the counts at
    // the end: 1 class and 6 week rows.
    AddClass("10-A", 0, 0);
    struct Case {
        const char* name;
        int edit; // hour edit 0..13, -1 none
        const char* text;
        std::string message;
    };
    // The edits run in pairs by day, arrival first. Edit 5 is therefore day 3, departure: 17 there
    // makes {3, 17}, and 5 in edit 0 makes {5, 3} on day 1.
    const Case cases[] = {
        {"YENİ", 0, "", "\"P.tesi Giriş\" alanına bir tam sayı yazınız."},
        {"YENİ", 5, "x", "\"Çrsm. Çıkış\" alanına bir tam sayı yazınız."},
        {"YENİ", 0, "5", entry::WrongHoursMessage(1, {5, 3})},
        {"YENİ", 5, "17", entry::WrongHoursMessage(3, {3, 17})},
        {"", -1, "", "'Sınıf Adı' kısmı boş bırakılamaz."},
        {"10-A", -1, "", "Aynı isimli birden fazla sınıf kaydedemezsiniz."},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        testing_support::ModalScript script([&](QDialog&) {
            form5.Edit1->setText(c.name);
            // Sets valid hours in all fields, which removes the wrong value that the previous case
            // left in the reused dialog.
            FillHours(3, 3);
            if (c.edit >= 0)
                form5.HourEdits[c.edit]->setText(c.text);
            QTest::mouseClick(form5.BitBtn1, Qt::LeftButton);
            // A refused confirm must keep the dialog and what was typed, so that the user can
            // correct one field without starting again.
            EXPECT_TRUE(form5.isVisible()) << c.message;
            EXPECT_EQ(form5.Edit1->text(), c.name);
            if (c.edit >= 0) {
                EXPECT_EQ(form5.HourEdits[c.edit]->text(), c.text);
            }
        });
        form4.BitBtn1Click();
        EXPECT_EQ(messages.Last(), c.message);
        // The dialog was left without a successful confirm, so the caller must not take its
        // contents as a new class.
        EXPECT_FALSE(form5.OkResult());
        EXPECT_EQ(Count("TABLO_SINIF"), 1) << c.message;
        EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS"), 6) << c.message;
    }
}

TEST_F(ClassWindows, EditShowsTheWeeksHoursSavesThemAndSelectsThePositionAgain) {
    AddClass("A", 0, 1, 1, 2, 6);
    AddClass("B", 0, 2, 1, 3, 8);
    AddClass("C", 0, 3);
    // Serves two purposes: week 1 is where A and B have their hours, and choosing it reloads the
    // list, so the classes just added can be selected.
    ChooseWeek(1);
    form4.SelectRow(1);
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form5.Edit1->text(), "B");
        EXPECT_EQ(form5.HourEdit(1, false)->text(), "3");
        EXPECT_EQ(form5.HourEdit(1, true)->text(), "8");
        EXPECT_EQ(form5.ComboBox3->currentIndex(), 2);
        form5.HourEdit(2, false)->setText("1");
        form5.HourEdit(2, true)->setText("4");
        form5.Edit1->setText("B2");
        QTest::mouseClick(form5.BitBtn1, Qt::LeftButton);
    });
    // Return on the list opens the edit dialog for the selected row.
    QTest::keyClick(form4.ListView1, Qt::Key_Return);
    ASSERT_EQ(script.shown, std::vector<QString>{"Form5"});
    const int b = static_cast<int>(db::ValueAsInt64(
        db.connection.Scalar("SELECT \"INDEX\" FROM TABLO_SINIF WHERE SINIF_ADI = 'B2'")));
    EXPECT_EQ(Hours(b, 1, "SALI"), "1/4");
    EXPECT_EQ(Hours(b, 1, "PAZARTESI"), "3/8");
    // An edit writes to the week on display; the same day in week 0 keeps its zeros.
    EXPECT_EQ(Hours(b, 0, "SALI"), "0/0");
    // The position is restored, not the class. Here they agree because renaming B to B2 changes
    // neither field nor level.
    EXPECT_EQ(form4.CurrentRow(), 1);
    EXPECT_EQ(form4.ListView1->topLevelItem(1)->text(4), "1 - 4");

    // A new class starts with what the dialog last showed.
    testing_support::ModalScript again([&](QDialog&) {
        EXPECT_EQ(form5.Edit1->text(), "B2");
        EXPECT_EQ(form5.HourEdit(2, true)->text(), "4");
        EXPECT_EQ(form5.ComboBox3->currentIndex(), 2);
    });
    form4.BitBtn1Click();
}

// The name's limit is for typing: a longer stored name survives an edit of the hours.
TEST_F(ClassWindows, ALongerStoredNameIsKeptWholeAndDoesNotGrow) {
    // Eleven characters, well past the six that can be typed.
    const int sinif = AddClass("SBS7 YOK-25", 0, 1);
    form4.RefreshSinifList();
    form4.SelectRow(0);
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form5.Edit1->text(), "SBS7 YOK-25");
        form5.Edit1->setFocus();
        // Moves the cursor to the end without a selection. With the text selected, X would replace
        // the name instead of trying to extend it.
        form5.Edit1->end(false);
        QTest::keyClick(form5.Edit1, Qt::Key_X);
        EXPECT_EQ(form5.Edit1->text(), "SBS7 YOK-25");
        // Changes something other than the name, so the save really runs and writes the long name
        // back.
        form5.HourEdit(1, true)->setText("4");
        QTest::mouseClick(form5.BitBtn1, Qt::LeftButton);
    });
    form4.BitBtn4Click();
    EXPECT_EQ(db::ValueAsText(db.connection.Scalar("SELECT SINIF_ADI FROM TABLO_SINIF")),
              "SBS7 YOK-25");
    EXPECT_EQ(Hours(sinif, 0, "PAZARTESI"), "0/4");

    // A new name is cut at six characters as it is typed.
    testing_support::ModalScript fresh([&](QDialog&) {
        form5.Edit1->clear();
        QTest::keyClicks(form5.Edit1, "12-say-b");
        EXPECT_EQ(form5.Edit1->text(), "12-SAY");
    });
    form4.BitBtn1Click();
}

TEST_F(ClassWindows, DeleteRemovesTheClassWithEveryWeekAndSelectsNothing) {
    AddClass("A", 0, 1);
    const int b = AddClass("B", 0, 2);
    form4.RefreshSinifList();
    form4.SelectRow(1);
    QTest::mouseClick(form4.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(Captions(), (Names{"A"}));
    // One class is left with its six week rows, so the six of the deleted class are gone too.
    EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS"), 6);
    EXPECT_EQ(Hours(b, 0, "PAZARTESI"), "-");
    EXPECT_EQ(form4.CurrentRow(), -1);
    EXPECT_EQ(form4.Label1->text(), "Kayıtlı Sınıf Sayısı :1");
}

// BitBtn5 copies the chosen week and BitBtn6 pastes it for the whole list, without a row being
// selected. What is copied is the week number, as in PastesWeek.
TEST_F(ClassWindows, ACopiedWeekIsPastedIntoTheChosenWeeksOfEveryClass) {
    const int a = AddClass("A", 0, 1, 0, 2, 6);
    const int b = AddClass("B", 0, 2, 0, 1, 9);
    AddClass("C", 0, 3, 1, 4, 5);
    form4.RefreshSinifList();

    // Nothing copied yet, then pasting onto the copied week itself: nothing happens.
    ChooseWeek(1);
    QTest::mouseClick(form4.BitBtn6, Qt::LeftButton);
    ChooseWeek(0);
    QTest::mouseClick(form4.BitBtn5, Qt::LeftButton);
    QTest::mouseClick(form4.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(Hours(a, 1, "PAZARTESI"), "0/0");

    // Two pastes follow a single copy, so the copied week has to survive the first paste.
    for (const int week : {1, 3}) {
        ChooseWeek(week);
        QTest::mouseClick(form4.BitBtn6, Qt::LeftButton);
        EXPECT_EQ(Hours(a, week, "PAZARTESI"), "2/6") << week;
        EXPECT_EQ(Hours(b, week, "PAZARTESI"), "1/9") << week;
    }
    // Week 3 is on display, so the list was reloaded after the paste.
    EXPECT_EQ(form4.ListView1->topLevelItem(0)->text(3), "2 - 6");
    EXPECT_EQ(Hours(a, 2, "PAZARTESI"), "0/0");
    // Three classes with six weeks each. Pasting overwrites the hours in existing rows, so the
    // count must not grow.
    EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS"), 18);
}

// BitBtn3 copies the hours of the dialog and BitBtn4 pastes them. The copy outlives the dialog
// being closed, which is what carries it to the next class.
TEST_F(ClassWindows, TheHourClipboardCarriesHoursToAnotherClassesDialog) {
    // Pasting before anything was copied leaves empty hours, which are told on confirm.
    testing_support::ModalScript empty([&](QDialog&) {
        form5.Edit1->setText("A");
        QTest::mouseClick(form5.BitBtn4, Qt::LeftButton);
        EXPECT_EQ(form5.HourEdit(3, true)->text(), "");
        QTest::mouseClick(form5.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(form5.isVisible());
    });
    form4.BitBtn1Click();
    EXPECT_EQ(messages.Last(), "\"P.tesi Giriş\" alanına bir tam sayı yazınız.");

    testing_support::ModalScript copy([&](QDialog&) {
        FillHours(2, 5);
        // Sunday gets hours of its own, so a paste that spread one day over the whole week would
        // be noticed.
        form5.HourEdit(7, true)->setText("0");
        form5.HourEdit(7, false)->setText("0");
        QTest::mouseClick(form5.BitBtn3, Qt::LeftButton);
        QTest::mouseClick(form5.BitBtn1, Qt::LeftButton);
    });
    form4.BitBtn1Click();
    testing_support::ModalScript paste([&](QDialog&) {
        form5.Edit1->setText("B");
        // The fields still hold the copied hours from the last opening. Zeros are written first,
        // so 2/5 can come from the paste alone.
        FillHours(0, 0);
        QTest::mouseClick(form5.BitBtn4, Qt::LeftButton);
        QTest::mouseClick(form5.BitBtn1, Qt::LeftButton);
    });
    form4.BitBtn1Click();
    const int b = static_cast<int>(db::ValueAsInt64(
        db.connection.Scalar("SELECT \"INDEX\" FROM TABLO_SINIF WHERE SINIF_ADI = 'B'")));
    EXPECT_EQ(Hours(b, 0, "CUMA"), "2/5");
    EXPECT_EQ(Hours(b, 0, "PAZAR"), "0/0");
}

TEST_F(ClassWindows, TheWeekdayTimesOfTheLessonHoursAreShownAndKeptInTheStore) {
    db::SaatRecords records{};
    // Records count from 1. The hour repeats after sixteen and the minutes change from 00 to 40:
    // record 1 is 07:00, record 16 is 22:00 and record 17 is 07:40.
    for (int i = 1; i <= store::kSaatRecordCount; ++i)
        records[i].SAAT_ADI = QString("%1:%2")
                                  .arg(7 + (i - 1) % 16, 2, 10, QChar('0'))
                                  .arg(i > 16 ? 40 : 0, 2, 10, QChar('0'))
                                  .toStdString();
    db.factory->saatOperator->SaveAll(records, store::kSaatRecordCount);
    ChooseWeek(2);
    // The times are loaded on showing, so the window is hidden and shown to pick up the saved
    // records. This also puts the week choice back from 2 to the first.
    form4.hide();
    form4.show();
    EXPECT_EQ(form4.RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(form4.TimeEdits[1]->text(), "07:00");
    EXPECT_EQ(form4.TimeEdits[16]->text(), "22:00");
    EXPECT_EQ(form4.TimeEdits[17]->text(), "07:40");
    EXPECT_FALSE(form4.TimeEdits[17]->isEnabled());
    // The table is indexed by lesson hour, then by group: [3][1] is record 3 and [3][2] is record
    // 19, sixteen further on.
    EXPECT_EQ(store->saatTable[3][1], "09:00");
    EXPECT_EQ(store->saatTable[3][2], "09:40");
}

TEST_F(ClassWindows, WithoutAWeekAClassCannotBeAdded) {
    // The week buttons are built on showing, so the window has to be shown again before it has
    // none.
    store->HaftaSayisi = 0;
    form4.hide();
    form4.show();
    testing_support::ModalScript script;
    form4.BitBtn1Click();
    // The check comes before the dialog, so the user is told at once and not after filling it in.
    EXPECT_TRUE(script.shown.empty());
    EXPECT_EQ(messages.Last(), "Sınıf eklemek için önce bir hafta seçiniz.");
}

} // namespace
