/*
 * Checks lesson-hour constraints at two levels: free functions that compute texts, toggles and
 * refusals, then the real windows, worked by mouse and keyboard against a database. Form16 lists
 * the constraints and opens Form17, which edits a grid of day and hour cells; Form13 lets Form17
 * pick a lesson. An open dialog blocks the call that opened it, so a ModalScript has to exist
 * before the opening click, and its callback works the dialog from inside that call. Saved rows
 * are then read back with SQL, so a test sees what was stored and not what a form believes.
 */
#include "entry/form13_lesson_picker.h"
#include "entry/form16_lesson_hours.h"
#include "entry/form17_lesson_hour.h"
#include "entry/hour_grid.h"
#include "entry/tag_edit.h"
#include "entry/up_down.h"
#include "entry_fixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

using entry::HourCells;

// Rows count from 1, so row n is the start date plus n - 1 days: row 35 is 2 September plus 34
// days, 6 October. Row 8 shows the weekday names starting over.
TEST(LessonHourRules, DayRowsReadTheirDateAndWeekday) {
    const store::Date monday = store::DateFromYmd(2024, 9, 2);
    struct Case {
        int row;
        const char* text;
    };
    const Case cases[] = {
        {1, "02.09.2024   Pzts"},   {2, "03.09.2024   Salı"}, {3, "04.09.2024   Çrş"},
        {4, "05.09.2024   Prş"},    {5, "06.09.2024   Cuma"}, {6, "07.09.2024   Ctesi"},
        {7, "08.09.2024   Pazar"},  {8, "09.09.2024   Pzts"}, {35, "06.10.2024   Pazar"},
        {42, "13.10.2024   Pazar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry::DayRowText(monday, c.row), c.text) << c.row;
}

// A click swaps 0 and 1 and leaves other stored values as they are. Allowed means non-zero, so 5
// and 9 count as allowed although a click cannot turn them off.
TEST(LessonHourRules, ClicksToggleOnlyZeroAndOne) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {5, 5}, {9, 9}};
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(entry::ClickedCell(before), after) << before;
        EXPECT_EQ(entry::CellAllowed(before), before != 0) << before;
    }
}

TEST(LessonHourRules, WeeksShownAndRefusals) {
    // Five weeks are the least the grid shows, so periods of 0 to 5 weeks give five. Six weeks
    // give 6 * 7 = 42 day rows.
    const std::pair<int, int> weeks[] = {{0, 5}, {1, 5}, {4, 5}, {5, 5}, {6, 6}};
    for (const auto& [period, shown] : weeks)
        EXPECT_EQ(entry::ShownWeeks(period), shown) << period;
    EXPECT_EQ(entry::ShownDays(6), 42);
    // The flags say, in order, that a lesson is chosen, that the constraint is new and that the
    // lesson already has one. A missing lesson decides first. "Mevcut" needs both other flags,
    // otherwise an edited row could not be saved because of its own existence.
    EXPECT_EQ(entry::ConstraintRefusal(false, true, false), "Hata");
    EXPECT_EQ(entry::ConstraintRefusal(false, false, false), "Hata");
    EXPECT_EQ(entry::ConstraintRefusal(true, true, true), "Mevcut");
    EXPECT_EQ(entry::ConstraintRefusal(true, false, true), std::nullopt);
    EXPECT_EQ(entry::ConstraintRefusal(true, true, false), std::nullopt);
}

TEST(LessonHourRules, DamagedWeeksAreNamed) {
    // No damaged week gives an empty text, one week the singular sentence, several the plural one,
    // with "ve" before the last number.
    EXPECT_EQ(entry::DamagedWeeksMessage({}), "");
    EXPECT_EQ(entry::DamagedWeeksMessage({2}),
              "Bu dersin saat kısıtlamasında 2. hafta bozuk kaydedilmiş. O haftanın bütün "
              "saatleri serbest gösteriliyor; düzeltip \"Tamam\" ile kaydediniz.");
    EXPECT_EQ(entry::DamagedWeeksMessage({1, 3, 6}),
              "Bu dersin saat kısıtlamasında 1., 3. ve 6. hafta bozuk kaydedilmiş. Bu haftaların "
              "bütün saatleri serbest gösteriliyor; düzeltip \"Tamam\" ile kaydediniz.");
}

TEST(LessonHourRules, HiddenWeeksTakeTheLastShownWeek) {
    HourCells cells{};
    cells[store::CellIndex(29, 3)] = 1;  // week 5, Monday, hour 3
    cells[store::CellIndex(36, 16)] = 1; // week 6, Monday, hour 16: stale
    // The hidden week is overwritten, not merged: the mark at hour 3 of day 29 arrives on day 36,
    // and the stale one at hour 16 goes because day 29 has none there.
    entry::FillHiddenWeeks(cells, 5);
    EXPECT_EQ(cells[store::CellIndex(36, 3)], 1);
    EXPECT_EQ(cells[store::CellIndex(36, 16)], 0);
    HourCells six = cells;
    // With six weeks shown nothing is hidden, so the call must leave the cells alone.
    entry::FillHiddenWeeks(six, 6);
    EXPECT_EQ(six, cells);
}

class LessonHourWindows : public EntryTest {
protected:
    // Members are built in declaration order, and form17 takes form13, so form13 must stay
    // declared before it. Period and start date are set before a dialog opens; tests that need
    // another length change HaftaSayisi before their own opening click.
    LessonHourWindows()
        : form13(*db.factory), form16(*db.factory), form17(*store, *db.factory, form13) {
        form16.Connect(form17);
        store->HaftaSayisi = 5;
        store->BaslangicTarihi = store::DateFromYmd(2024, 9, 2);
        mat = AddDers("Matematik", "MAT", 6);
        fiz = AddDers("Fizik", "FİZ", 4);
        form16.show();
    }

    // CellRect takes the hour (column) first and the day (row) second, the reverse of this helper
    // and of CellIndex.
    void ClickCell(int day, int hour) {
        QTest::mouseClick(form17.DrawGrid1, Qt::LeftButton, {},
                          form17.DrawGrid1->CellRect(hour, day).center());
    }
    // Returns one week's stored text from the row with that key. A text has 113 digits: 7 days of
    // 16 hours make 112, with hour h of the week's day d at position (d - 1) * 16 + h - 1, and the
    // last digit repeats the first cell of the following week.
    std::string Week(int week, int index = 1) {
        return db::ValueAsText(
            db.connection.Scalar("SELECT HAFTA_" + std::to_string(week) +
                                     " FROM TABLO_DERS_SAATI_KISITLAMA WHERE \"INDEX\" = ?",
                                 {db::Int(index)}));
    }
    int Stored(const std::string& column, int index = 1) {
        return static_cast<int>(db::ValueAsInt64(db.connection.Scalar(
            "SELECT " + column + " FROM TABLO_DERS_SAATI_KISITLAMA WHERE \"INDEX\" = ?",
            {db::Int(index)})));
    }
    // Inserts by plain SQL so that a test can store texts of its choice, damaged ones included.
    // The key is fixed at 7, so read the row back with index 7 and call this once per test. Day 3
    // and hours 4 to 5 are there to show that an edit preserves them.
    void AddStored(int ders, const std::string (&weeks)[6]) {
        db.connection.Exec(
            "INSERT INTO TABLO_DERS_SAATI_KISITLAMA (\"INDEX\", DERS_ID, KISITLAMA_GUNU, "
            "KISITLAMA_SAATI_BASLANGIC, KISITLAMA_SAATI_BITIS, HAFTA_1, HAFTA_2, HAFTA_3, HAFTA_4, "
            "HAFTA_5, HAFTA_6) VALUES (7, ?, 3, 4, 5, ?, ?, ?, ?, ?, ?)",
            {db::Int(ders), db::Text(weeks[0]), db::Text(weeks[1]), db::Text(weeks[2]),
             db::Text(weeks[3]), db::Text(weeks[4]), db::Text(weeks[5])});
        // The raw insert bypasses the operator, so its records are reloaded first and the list
        // that shows them is refreshed after that; otherwise there would be no row to select.
        db.factory->dersSaatiKisitlamaOperator->LoadRelations();
        form16.RefreshDersSaatiKisitlamaList();
    }

    entry::TForm13 form13;
    entry::TForm16 form16;
    entry::TForm17 form17;
    int mat = 0;
    int fiz = 0;
};

TEST_F(LessonHourWindows, ANewConstraintStoresTheClickedCellsInItsWeekTexts) {
    EXPECT_EQ(form16.windowTitle(), "Ders Seçiniz");
    EXPECT_EQ(form16.ListView1->headerItem()->text(1), "Yerlesebilecegi Saat");
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form17.Edit1->text(), "MAT");
        EXPECT_EQ(form17.Edit1->tag, mat);
        EXPECT_TRUE(form17.UpDown1->isVisible());
        EXPECT_EQ(form17.DrawGrid1->Days(), 35);
        ClickCell(1, 1);
        ClickCell(1, 2);
        ClickCell(1, 3);
        // The second click on the same cell takes the first one back, so hour 3 is stored as 0.
        ClickCell(1, 3);
        // Day 8, hour 1 opens week 2 and is therefore stored twice: as the last digit of week 1
        // and as the first digit of week 2.
        ClickCell(8, 1);
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(form16.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(script.shown, std::vector<QString>{"Form17"});
    EXPECT_EQ(Week(1), "11" + std::string(110, '0') + "1");
    EXPECT_EQ(Week(2), "1" + std::string(112, '0'));
    // Week 6 is not shown in this period and takes the cells of week 5, where nothing was clicked.
    EXPECT_EQ(Week(6), std::string(113, '0'));
    EXPECT_EQ(Stored("KISITLAMA_GUNU") + Stored("KISITLAMA_SAATI_BASLANGIC") +
                  Stored("KISITLAMA_SAATI_BITIS"),
              0);
    EXPECT_EQ(FirstColumn(form16.ListView1), QStringList{"MAT"});
    EXPECT_EQ(form16.ListView1->topLevelItem(0)->text(1), "");
    EXPECT_EQ(db.factory->dersSaatiKisitlamaOperator->relations.at(0)->DERS_ID, mat);
}

// The cursor starts on day 1, hour 1. Right and Down lead over hour 2 of day 1 to hour 2 of day 2,
// and the cell passed on the way must stay 0. Current() gives the hour as x and the day as y.
TEST_F(LessonHourWindows, TheKeyboardMovesOverTheGridAndSpaceToggles) {
    testing_support::ModalScript script([&](QDialog&) {
        form17.DrawGrid1->setFocus();
        QTest::keyClick(form17.DrawGrid1, Qt::Key_Space);
        QTest::keyClick(form17.DrawGrid1, Qt::Key_Right);
        QTest::keyClick(form17.DrawGrid1, Qt::Key_Down);
        QTest::keyClick(form17.DrawGrid1, Qt::Key_Space);
        EXPECT_EQ(form17.DrawGrid1->Current(), QPoint(2, 2));
    });
    form16.BitBtn1Click();
    // The cells belong to the form, so they can still be read once the dialog is done.
    EXPECT_EQ(form17.cells[store::CellIndex(1, 1)], 1);
    EXPECT_EQ(form17.cells[store::CellIndex(2, 2)], 1);
    EXPECT_EQ(form17.cells[store::CellIndex(1, 2)], 0);
}

TEST_F(LessonHourWindows, ASecondConstraintOfALessonExistsAndEditingStoresTheChange) {
    testing_support::ModalScript add(
        [&](QDialog&) { QTest::mouseClick(form17.BitBtn1, Qt::LeftButton); });
    form16.BitBtn1Click();
    // Emptied so that the message found below must come from the second attempt.
    messages.shown.clear();
    testing_support::ModalScript again([&](QDialog&) {
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "Mevcut");
        EXPECT_TRUE(form17.isVisible());
    });
    form16.BitBtn1Click();
    EXPECT_EQ(Count("TABLO_DERS_SAATI_KISITLAMA"), 1);

    // Puts a value into a column that the script does not touch. The records are reloaded so that
    // the edit starts from it, and finding 4 again after saving shows that the edit carries it
    // through.
    db.connection.Exec("UPDATE TABLO_DERS_SAATI_KISITLAMA SET KISITLAMA_GUNU = 4");
    db.factory->dersSaatiKisitlamaOperator->LoadRelations();
    form16.SelectRow(0);
    testing_support::ModalScript edit([&](QDialog&) {
        // The lesson is fixed during an edit: arrows and picker are hidden and the name field is
        // disabled.
        EXPECT_FALSE(form17.UpDown1->isVisible());
        EXPECT_FALSE(form17.BitBtn3->isVisible());
        EXPECT_FALSE(form17.Edit1->isEnabled());
        ClickCell(35, 16);
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(form16.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(edit.shown, std::vector<QString>{"Form17"});
    // Day 35 is the seventh day of week 5, so hour 16 sits at 6 * 16 + 15 = 111.
    EXPECT_EQ(Week(5)[111], '1');
    EXPECT_EQ(Stored("KISITLAMA_GUNU"), 4);
    EXPECT_EQ(Stored("DERS_ID"), mat);
    EXPECT_EQ(form16.CurrentRow(), 0);
}

TEST_F(LessonHourWindows, EditingDecodesEveryWeekAndAFiveStaysAllowed) {
    std::string weeks[6];
    for (auto& w : weeks)
        w = std::string(113, '0');
    weeks[0][0] = '1';
    weeks[1][0] = '1';  // decided by week 1's last digit: forbidden
    weeks[2][17] = '5'; // day 16, hour 2
    weeks[5][15] = '1'; // day 36, hour 16, in the week the grid does not show
    AddStored(fiz, weeks);
    form16.SelectRow(0);
    testing_support::ModalScript edit([&](QDialog&) {
        EXPECT_EQ(form17.Edit1->text(), "FİZ");
        EXPECT_EQ(form17.cells[store::CellIndex(1, 1)], 1);
        EXPECT_EQ(form17.cells[store::CellIndex(8, 1)], 0);
        // The click meets a 5 and changes nothing; the digit is saved as 5 again at position 16 +
        // 1 = 17.
        ClickCell(16, 2);
        EXPECT_EQ(form17.cells[store::CellIndex(16, 2)], 5);
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
    });
    form16.BitBtn4Click();
    EXPECT_EQ(Week(3, 7)[17], '5');
    // An edit leaves the hidden week's own mark in place, whereas a new constraint would get a
    // copy of week 5 there.
    EXPECT_EQ(Week(6, 7)[15], '1');
    // The cell was read as 0 from the end of week 1, and saving replaces the contradicting 1 in
    // week 2 with it.
    EXPECT_EQ(Week(2, 7)[0], '0');
    EXPECT_EQ(Stored("KISITLAMA_SAATI_BASLANGIC", 7), 4);
    EXPECT_EQ(Stored("KISITLAMA_SAATI_BITIS", 7), 5);
}

TEST_F(LessonHourWindows, ADamagedWeekOpensAllowedWithAMessageAndCanBeRepaired) {
    std::string weeks[6];
    for (auto& w : weeks)
        w = std::string(113, '0');
    // Four digits instead of 113 make the week unreadable. Its days 8 to 14 then open as 1, while
    // day 7 in the intact week 1 keeps its 0.
    weeks[1] = "0101";
    AddStored(mat, weeks);
    form16.SelectRow(0);
    testing_support::ModalScript edit([&](QDialog&) {
        EXPECT_EQ(messages.Last(), entry::DamagedWeeksMessage({2}));
        EXPECT_EQ(form17.cells[store::CellIndex(8, 1)], 1);
        EXPECT_EQ(form17.cells[store::CellIndex(14, 16)], 1);
        EXPECT_EQ(form17.cells[store::CellIndex(7, 16)], 0);
        ClickCell(9, 4);
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
    });
    form16.BitBtn4Click();
    ASSERT_EQ(edit.shown, std::vector<QString>{"Form17"});
    // Everything in week 2 is allowed except the clicked cell: day 9 is the second day of the
    // week, so hour 4 is at 16 + 3 = 19.
    std::string repaired(113, '1');
    repaired[16 + 3] = '0';
    repaired[112] = '0'; // the first cell of week 3, as week 3 holds it
    EXPECT_EQ(Week(2, 7), repaired);
}

TEST_F(LessonHourWindows, TheSixthWeekIsShownOnlyInASixWeekPeriod) {
    store->HaftaSayisi = 6;
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form17.DrawGrid1->Days(), 42);
        ClickCell(42, 16);
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
    });
    form16.BitBtn1Click();
    EXPECT_EQ(Week(6)[111], '1');

    // In a shorter period a new constraint's sixth week repeats the fifth as stored.
    store->HaftaSayisi = 4;
    testing_support::ModalScript shorter([&](QDialog&) {
        EXPECT_EQ(form17.DrawGrid1->Days(), 35);
        ClickCell(29, 5);
        // Matematik already has a constraint from the first half, so saving needs another lesson
        // or it would end in "Mevcut". The cell clicked before the change of lesson is kept.
        form17.UpDown1Click(true);
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
    });
    form16.BitBtn1Click();
    EXPECT_EQ(Stored("DERS_ID", 2), fiz);
    // The last digits may differ: in week 5 it stands for the first cell of week 6, while week 6
    // has no week after it and ends in 0.
    EXPECT_EQ(Week(6, 2), Week(5, 2).substr(0, 112) + "0");
    EXPECT_EQ(Week(5, 2)[4], '1');
}

TEST_F(LessonHourWindows, ArrowsBrowseTheLessonsWithinTheirCounter) {
    const int kim = AddDers("Kimya", "KİM", 2);
    testing_support::ModalScript script([&](QDialog&) {
        // The counter starts at 0: down does nothing.
        QTest::mouseClick(form17.UpDown1->downButton, Qt::LeftButton);
        EXPECT_EQ(form17.Edit1->tag, mat);
        EXPECT_EQ(form17.Edit1->text(), "MAT");
        QTest::mouseClick(form17.UpDown1->upButton, Qt::LeftButton);
        // An arrow step shows the lesson's full name, where the opening showed its short one.
        EXPECT_EQ(form17.Edit1->text(), "Fizik");
        QTest::mouseClick(form17.UpDown1->upButton, Qt::LeftButton);
        // The third step up has no further lesson and stays on Kimya, yet the counter goes on to
        // 3. One step down then gives 2 and Fizik, and the Up key gives 3 and Kimya again, the
        // position checked after the dialog.
        QTest::mouseClick(form17.UpDown1->upButton, Qt::LeftButton);
        EXPECT_EQ(form17.Edit1->tag, kim);
        QTest::mouseClick(form17.UpDown1->downButton, Qt::LeftButton);
        EXPECT_EQ(form17.Edit1->tag, fiz);
        QTest::keyClick(form17.UpDown1, Qt::Key_Up);
        EXPECT_EQ(form17.Edit1->text(), "Kimya");
    });
    form16.BitBtn1Click();
    // The counter keeps its place from one use to the next, up to 100.
    EXPECT_EQ(form17.UpDown1->Position(), 3);
    // At 100 the counter cannot rise, so the click upwards has no effect and the lesson shown at
    // opening stays.
    form17.UpDown1->SetPosition(100);
    testing_support::ModalScript top([&](QDialog&) {
        QTest::mouseClick(form17.UpDown1->upButton, Qt::LeftButton);
        EXPECT_EQ(form17.Edit1->tag, mat);
    });
    form16.BitBtn1Click();
}

TEST_F(LessonHourWindows, ThePickerChoosesTheLessonAndNothingChosenIsAnError) {
    // The callback is entered again for Form13 while its run for Form17 still waits inside the
    // click on BitBtn3. The messages tell the two picker visits apart: there is none at the first,
    // which is cancelled, and "Hata" has been shown before the second.
    testing_support::ModalScript script([&](QDialog& d) {
        if (d.objectName() == "Form13") {
            if (messages.shown.empty())
                d.reject();
            else
                DoubleClickRow(form13.ListView1, 1);
            return;
        }
        QTest::mouseClick(form17.BitBtn3, Qt::LeftButton);
        // Cancelling the picker does not bring Matematik back: the lesson is cleared to -1, which
        // saving then refuses.
        EXPECT_EQ(form17.Edit1->tag, -1);
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "Hata");
        QTest::mouseClick(form17.BitBtn3, Qt::LeftButton);
        EXPECT_EQ(form17.Edit1->text(), "Fizik");
        QTest::mouseClick(form17.BitBtn1, Qt::LeftButton);
    });
    form16.BitBtn1Click();
    EXPECT_EQ(script.shown, (std::vector<QString>{"Form17", "Form13", "Form13"}));
    EXPECT_EQ(Stored("DERS_ID"), fiz);
}

TEST_F(LessonHourWindows, CancelStoresNothingButKeepsTheCellsAndDeleteTakesTheRow) {
    testing_support::ModalScript cancel([&](QDialog&) {
        ClickCell(3, 3);
        QTest::mouseClick(form17.BitBtn2, Qt::LeftButton);
    });
    form16.BitBtn1Click();
    EXPECT_EQ(Count("TABLO_DERS_SAATI_KISITLAMA"), 0);
    EXPECT_EQ(form17.cells[store::CellIndex(3, 3)], 1);

    testing_support::ModalScript add(
        [&](QDialog&) { QTest::mouseClick(form17.BitBtn1, Qt::LeftButton); });
    form16.BitBtn1Click();
    // With no row selected, deleting must leave the table as it is.
    form16.ListView1->clearSelection();
    form16.BitBtn2Click();
    EXPECT_EQ(Count("TABLO_DERS_SAATI_KISITLAMA"), 1);
    form16.SelectRow(0);
    QTest::mouseClick(form16.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_DERS_SAATI_KISITLAMA"), 0);
    // The row has to go from the operator's records and from the list as well as from the table.
    EXPECT_TRUE(db.factory->dersSaatiKisitlamaOperator->relations.empty());
    EXPECT_EQ(form16.ListView1->topLevelItemCount(), 0);
}

} // namespace

namespace {

// At its first opening the dialog already has the size of its grid: placed with that size,
// it lies inside the screen with its buttons, and a grid taller than the screen scrolls.
TEST_F(LessonHourWindows, TheFirstOpeningLiesInsideTheScreenWithItsButtons) {
    for (const int weeks : {5, 6}) {
        store->HaftaSayisi = weeks;
        // Declared outside the callback so that the checks can run after the dialog has closed.
        QRect room;
        QRect shown;
        QRect buttons;
        testing_support::ModalScript script([&](QDialog& dialog) {
            // Pending layout and placement events have to run first, or the geometry read below
            // could be out of date.
            QCoreApplication::processEvents();
            room = dialog.screen()->availableGeometry();
            shown = dialog.frameGeometry();
            // The buttons are mapped to screen coordinates because the frame, which includes the
            // title bar, is measured in those.
            buttons =
                QRect(form17.BitBtn1->mapToGlobal(QPoint()), form17.BitBtn1->size())
                    .united(QRect(form17.BitBtn2->mapToGlobal(QPoint()), form17.BitBtn2->size()));
        });
        form16.BitBtn1Click();
        EXPECT_TRUE(room.contains(shown)) << weeks << ": " << shown.y() << "+" << shown.height();
        EXPECT_TRUE(shown.contains(buttons)) << weeks;
    }
}

} // namespace
