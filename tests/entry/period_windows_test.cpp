/*
 * Drives the class window form8, the teacher window form9 and the hours grid form56 with clicks
 * and keys, and compares what they show with the database. PrepareShow fills a window from the
 * tables, and the tag of its Edit1 holds the chosen id, or -1 for none. The edit button of either
 * window opens form56, where Button1 stores the typed hours and Button2 drops them; the opener
 * then shows what is stored. Such a click returns only after the dialog has closed, so the steps
 * inside it go into a ModalScript made before the click.
 */
#include "entry/period_grid_view.h"
#include "entry/up_down.h"
#include "period_grid_input.h"
#include "period_windows_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using testing_support::CellText;
using testing_support::Headings;
using testing_support::TypeIntoPeriodCell;

TEST_F(PeriodWindows, ClassWindowShowsTheFirstClassAndThenTheLastOneShown) {
    EXPECT_EQ(form8.windowTitle(), "SINIFLARA SANVEKLARDA VERDIĞINIZ DERS SAATLERİ");
    form8.PrepareShow();
    EXPECT_EQ(form8.Edit1->text(), "L1 EA-A");
    EXPECT_EQ(form8.Edit1->tag, a);
    EXPECT_EQ(form8.Edit2->text(), "EA");
    EXPECT_EQ(form8.Edit3->text(), "L1");
    // Two heading columns come before the lessons, so MAT is column 2, FİZ column 3 and the totals
    // column 4. The cell checks for this class count that way.
    EXPECT_EQ(Headings(form8.StringGrid1), (QStringList{"", "", "MAT", "FİZ", "TOPLAM"}));

    QTest::mouseClick(form8.UpDown1->upButton, Qt::LeftButton);
    EXPECT_EQ(form8.Edit1->text(), "L2 SAY-B");
    EXPECT_EQ(form8.Edit2->text(), "SAY");
    // The last class stays on the up arrow; the down arrow goes back.
    QTest::mouseClick(form8.UpDown1->upButton, Qt::LeftButton);
    EXPECT_EQ(form8.Edit1->tag, b);
    // Filling the window again must not jump back to the first class: b was on show, so b stays.
    form8.PrepareShow();
    EXPECT_EQ(form8.Edit1->tag, b);
    QTest::mouseClick(form8.UpDown1->downButton, Qt::LeftButton);
    EXPECT_EQ(form8.Edit1->tag, a);
}

// A cell reads saved/planned hours and is green only when both agree. With 3 hours saved for each
// lesson in period 1, MAT gives 3/3 and FİZ 3/2, and the row total is 3+3 over 3+2, so 6/5. MAT
// has nothing saved in period 2, which leaves its plan of 3 alone in red. Row 13 sums the periods:
// 3 saved against 3+3 planned.
TEST_F(PeriodWindows, BalancedCellsAreGreenAndTheOthersRed) {
    AddSaved(a, "MAT", 3, 1);
    AddSaved(a, "FİZ", 3, 1);
    form8.PrepareShow();
    const struct {
        int col, row;
        const char* text;
        QColor colour;
    } cases[] = {
        {2, 1, "3/3", QColor(0, 128, 0)},  {3, 1, "3/2", QColor(255, 0, 0)},
        {2, 2, "3", QColor(255, 0, 0)},    {4, 1, "6/5", QColor(255, 0, 0)},
        {2, 13, "3/6", QColor(255, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellText(form8.StringGrid1, c.col, c.row), c.text) << c.col << "," << c.row;
        // CellText takes the column first, while item() takes the row first, so the two arguments
        // swap places between these checks.
        EXPECT_EQ(form8.StringGrid1->item(c.row, c.col)->foreground().color(), c.colour)
            << c.col << "," << c.row;
    }
    // Nothing typed into this grid could ever be stored, so it takes no typing.
    EXPECT_FALSE(form8.StringGrid1->item(1, 2)->flags() & Qt::ItemIsEditable);
}

// The panel is red while its two numbers differ and green once they meet. The colour is looked for
// in the style sheet text, so a change in how the colour is written breaks this test too.
TEST_F(PeriodWindows, TotalsPanelComparesCapacityWithTheRowsHours) {
    GiveHours(a, 2);
    AddSod(mat, a, ayse);
    AddSod(fiz, a, can);
    form8.PrepareShow();
    EXPECT_EQ(form8.Panel1->text(), "40 / 38");
    EXPECT_TRUE(form8.Panel1->styleSheet().contains("#ff0000"));

    AddSod(kim, a, can);
    // The new lesson gets exactly 2 weekly hours, which closes the gap from 38 to 40. The update
    // has to come before PrepareShow, which reads the hours again.
    db.connection.Exec("UPDATE TABLO_DERS SET TDS = 2 WHERE \"INDEX\" = ?", {db::Int(kim)});
    form8.PrepareShow();
    EXPECT_EQ(form8.Panel1->text(), "40 / 40");
    EXPECT_TRUE(form8.Panel1->styleSheet().contains("#008000"));
}

TEST_F(PeriodWindows, NoClassChosenEmptiesTheGridButKeepsTheTexts) {
    form8.PrepareShow();
    // Rejecting the picker counts as choosing no class, not as keeping the old one: the tag drops
    // to -1 and the lesson columns shrink to one empty column, though the edits still show the
    // former class.
    testing_support::ModalScript cancel([](QDialog& d) { d.reject(); });
    QTest::mouseClick(form8.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(cancel.shown, std::vector<QString>{"Form20"});
    EXPECT_EQ(form8.Edit1->tag, -1);
    EXPECT_EQ(form8.Edit1->text(), "L1 EA-A");
    EXPECT_EQ(Headings(form8.StringGrid1), (QStringList{"", "", "", "TOPLAM"}));

    testing_support::ModalScript choose([&](QDialog&) {
        // The second row of the picker is class b. Choosing it from the emptied state shows that
        // the window recovers from a tag of -1.
        classPicker.ListView1->setCurrentItem(classPicker.ListView1->topLevelItem(1));
        classPicker.ChooseCurrent();
    });
    QTest::mouseClick(form8.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(form8.Edit1->tag, b);
}

TEST_F(PeriodWindows, EditOpensTheHoursGridForTheClassAndRefillsAfterIt) {
    AddSaved(a, "MAT", 3, 1);
    AddSaved(a, "FİZ", 1, 2);
    form8.PrepareShow();
    testing_support::ModalScript script([&](QDialog& d) {
        EXPECT_EQ(&d, &form56);
        EXPECT_EQ(form56.mode, entry::TForm56::kSinifMode);
        EXPECT_TRUE(form56.GroupBox1->isVisible());
        EXPECT_FALSE(form56.GroupBox2->isVisible());
        EXPECT_EQ(form56.Edit1->tag, a);
        EXPECT_EQ(form56.Edit1->text(), "L1 EA-A");
        EXPECT_EQ(form56.Edit2->text(), "EA");
        EXPECT_EQ(form56.Edit3->text(), "L1");
        // The hours grid shows saved hours alone, without the plan: 3 for MAT in period 1, and 0
        // in period 2, where nothing is saved for it.
        EXPECT_EQ(CellText(form56.StringGrid1, 2, 1), "3");
        EXPECT_EQ(CellText(form56.StringGrid1, 2, 2), "0");
        // The leading zero is typed on purpose: "05" has to be stored as the number 5 and come
        // back as "5/3" in the opener.
        TypeIntoPeriodCell(form56.StringGrid1, 2, 1, "05");
        QTest::mouseClick(form56.Button1, Qt::LeftButton);
        EXPECT_FALSE(form56.isVisible());
    });
    QTest::mouseClick(form8.Button3, Qt::LeftButton);
    EXPECT_EQ(script.shown, std::vector<QString>{"Form56"});
    EXPECT_EQ(Saved("TABLO_SINIF_DERS", "DERS_KISA_ADI = 'MAT'"), 5);
    // PrepareShow is not called again here, so the new value can appear only if the opener refills
    // itself once the hours grid has closed.
    EXPECT_EQ(CellText(form8.StringGrid1, 2, 1), "5/3");
}

TEST_F(PeriodWindows, CancelStoresNothingAndTheOpenerShowsTheStoredHours) {
    AddSaved(a, "MAT", 3, 1);
    form8.PrepareShow();
    testing_support::ModalScript script([&](QDialog&) {
        TypeIntoPeriodCell(form56.StringGrid1, 2, 1, "9");
        QTest::mouseClick(form56.Button2, Qt::LeftButton);
    });
    QTest::mouseClick(form8.Button3, Qt::LeftButton);
    EXPECT_EQ(form56.result(), QDialog::Rejected);
    EXPECT_EQ(Saved("TABLO_SINIF_DERS", "DERS_KISA_ADI = 'MAT'"), 3);
    // The 9 typed before the cancel must not reach the opener, which goes back to the stored 3
    // against the planned 3.
    EXPECT_EQ(CellText(form8.StringGrid1, 2, 1), "3/3");
}

// Every cell is checked before any is stored; the refused one is named and takes the
// edit, and the window keeps what was typed.
TEST_F(PeriodWindows, AnEmptyCellKeepsTheHoursGridOpenAndStoresNothing) {
    AddSaved(a, "MAT", 3, 1);
    AddSaved(a, "FİZ", 1, 2);
    form8.PrepareShow();
    testing_support::ModalScript script([&](QDialog&) {
        TypeIntoPeriodCell(form56.StringGrid1, 2, 1, "7");
        // The valid 7 comes in an earlier column than the emptied cell, so code that stored cells
        // while checking them would already have written it when it met the gap.
        TypeIntoPeriodCell(form56.StringGrid1, 3, 5, "");
        QTest::mouseClick(form56.Button1, Qt::LeftButton);
        EXPECT_TRUE(form56.isVisible());
        EXPECT_NE(messages.Last().find("Alanlara rakam giriniz."), std::string::npos);
        EXPECT_NE(messages.Last().find("FİZ"), std::string::npos);
        // The message has to name both the lesson and the period: column 3 is FİZ, and row 5 is
        // the fifth period.
        EXPECT_NE(messages.Last().find("5."), std::string::npos);
        EXPECT_EQ(CellText(form56.StringGrid1, 2, 1), "7");
        EXPECT_EQ(form56.StringGrid1->currentItem(), form56.StringGrid1->item(5, 3));
        EXPECT_EQ(Saved("TABLO_SINIF_DERS", "DERS_KISA_ADI = 'MAT'"), 3);
    });
    QTest::mouseClick(form8.Button3, Qt::LeftButton);
    // Read once more after the window has gone, since leaving it must not store the 7 either.
    EXPECT_EQ(Saved("TABLO_SINIF_DERS", "DERS_KISA_ADI = 'MAT'"), 3);
}

// A class without a plan shows one empty column. Rows whose short name is empty (a lesson
// saved without one, or deleted since) are no lesson column's: "Kaydet" goes through and
// leaves them as they are.
TEST_F(PeriodWindows, TheEmptyColumnOfAClassWithoutAPlanTakesNoRows) {
    AddSaved(b, "", 4, 1);
    AddSaved(b, "", 2, 3);
    form8.PrepareShow();
    QTest::mouseClick(form8.UpDown1->upButton, Qt::LeftButton);
    // The rest would prove nothing about a class without a plan if the arrow had left a on show,
    // so the test stops here in that case.
    ASSERT_EQ(form8.Edit1->tag, b);
    // The dump is taken after the window is filled and just before the edit, so the comparison
    // covers what opening the grid and storing it do, in whatever table that may be.
    const std::string before = db.Dump();
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(Headings(form56.StringGrid1), (QStringList{"", "", "", "TOPLAM"}));
        QTest::mouseClick(form56.Button1, Qt::LeftButton);
        EXPECT_FALSE(form56.isVisible());
    });
    QTest::mouseClick(form8.Button3, Qt::LeftButton);
    EXPECT_EQ(form56.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_EQ(db.Dump(), before);
}

// Gives ayse three lesson rows, two in class a and one in b, and can a single row in b. The ids in
// rows follow the order in which the list shows them, so rows[1] is the id behind list row 1. The
// row of can is left out of rows.
class TeacherWindow : public PeriodWindows {
protected:
    TeacherWindow() {
        rows = {AddSod(mat, a, ayse), AddSod(fiz, b, ayse), AddSod(kim, a, ayse)};
        AddSod(kim, b, can);
    }
    void DoubleClickRow(int row) {
        const QRect rect = form9.ListView1->visualItemRect(form9.ListView1->topLevelItem(row));
        // An item view reports a double click only on a row that was pressed before, so a plain
        // click goes first. The events go to the viewport because visualItemRect gives its
        // coordinates, and the window must be shown for the row to have a place.
        QTest::mouseClick(form9.ListView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(form9.ListView1->viewport(), Qt::LeftButton, {}, rect.center());
    }
    std::vector<int> rows;
};

TEST_F(TeacherWindow, ShowsTheFirstTeachersRowsAndPeriodGrid) {
    // The hours of b are saved before those of a, yet the columns must come out as a, then b.
    AddTeacherSaved(ayse, b, "FİZ", 4, 2);
    AddTeacherSaved(ayse, a, "MAT", 6, 1);
    form9.PrepareShow();
    form9.show();
    EXPECT_EQ(form9.windowTitle(),
              "ÖGRETMENLERE SANVEKLARDA VERDIGINIZ DERSLER VE TOPLAM SAATLERI");
    EXPECT_TRUE(form9.ListView1->isVisible());
    EXPECT_EQ(form9.Edit1->text(), "Ayşe Kaya");
    EXPECT_EQ(form9.Edit2->text(), "Matematik");
    const QTreeWidgetItem* header = form9.ListView1->headerItem();
    EXPECT_EQ(header->text(0), "Sinif");
    EXPECT_EQ(header->text(3), "Devre");
    EXPECT_GE(form9.ListView1->columnWidth(2), 40);
    EXPECT_EQ(Captions(form9.ListView1),
              (QStringList{"L1 EA-A Matematik", "L2 SAY-B Fizik", "L1 EA-A Kimya"}));
    EXPECT_EQ(Headings(form9.StringGrid1), (QStringList{"", "", "L1 EA-A", "L2 SAY-B", "TOPLAM"}));
    EXPECT_EQ(CellText(form9.StringGrid1, 3, 2), "4");
    // The last column and row 13 hold the grand total: 6 hours in a plus 4 in b.
    EXPECT_EQ(CellText(form9.StringGrid1, 4, 13), "10");

    QTest::mouseClick(form9.UpDown1->upButton, Qt::LeftButton);
    EXPECT_EQ(form9.Edit1->text(), "Can Demir");
    EXPECT_EQ(Captions(form9.ListView1), QStringList{"L2 SAY-B Kimya"});
}

TEST_F(TeacherWindow, DoubleClickTakesTheTeacherAwayFromTheRow) {
    form9.PrepareShow();
    form9.show();
    ASSERT_EQ(form9.ListView1->topLevelItemCount(), 3);
    // Without assignments to begin with, the later count of 0 would pass even if nothing had been
    // deleted.
    ASSERT_GT(CountWhere("TABLO_ATAMA", "SOD_ID = " + std::to_string(rows[1])), 0);
    DoubleClickRow(1);
    EXPECT_EQ(Captions(form9.ListView1), (QStringList{"L1 EA-A Matematik", "L1 EA-A Kimya"}));
    // The lesson row itself survives with its class and lesson and only loses its teacher, shown
    // by -1. Its rows in TABLO_ATAMA do go away.
    EXPECT_EQ(
        CountWhere("TABLO_SOD", "\"INDEX\" = " + std::to_string(rows[1]) +
                                    " AND OGRETMEN_ID = -1 AND SINIF_ID = " + std::to_string(b) +
                                    " AND DERS_ID = " + std::to_string(fiz)),
        1);
    EXPECT_EQ(CountWhere("TABLO_ATAMA", "SOD_ID = " + std::to_string(rows[1])), 0);
    EXPECT_TRUE(messages.shown.empty());

    // Enter on a row does the same.
    form9.ListView1->setCurrentItem(form9.ListView1->topLevelItem(0));
    QTest::keyClick(form9.ListView1, Qt::Key_Return);
    EXPECT_EQ(Captions(form9.ListView1), QStringList{"L1 EA-A Kimya"});
}

TEST_F(TeacherWindow, ADoubleClickOnTheEmptyAreaChangesNothing) {
    form9.PrepareShow();
    form9.show();
    // A current row is set so that a handler acting on the current row, rather than on the one
    // under the mouse, would take a lesson away and fail the test.
    form9.ListView1->setCurrentItem(form9.ListView1->topLevelItem(0));
    const QPoint below(20, form9.ListView1->viewport()->height() - 4);
    // Makes sure that the point really lies below the last row; on a taller list the click would
    // hit one.
    ASSERT_EQ(form9.ListView1->itemAt(below), nullptr);
    QTest::mouseDClick(form9.ListView1->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(form9.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(CountWhere("TABLO_SOD", "OGRETMEN_ID = -1"), 0);
}

TEST_F(TeacherWindow, NoTeacherChosenEmptiesTheListAndTheGrid) {
    form9.PrepareShow();
    testing_support::ModalScript cancel([](QDialog& d) { d.reject(); });
    QTest::mouseClick(form9.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(cancel.shown, std::vector<QString>{"Form21"});
    EXPECT_EQ(form9.Edit1->tag, -1);
    EXPECT_EQ(form9.Edit1->text(), "Ayşe Kaya");
    EXPECT_EQ(form9.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(Headings(form9.StringGrid1), (QStringList{"", "", "", "TOPLAM"}));
}

TEST_F(TeacherWindow, EditOpensTheHoursGridForTheTeacher) {
    // Both lessons belong to the same class and period, so they share one cell: the grid has a
    // column per class, not per lesson.
    AddTeacherSaved(ayse, b, "FİZ", 4, 2);
    AddTeacherSaved(ayse, b, "KİM", 1, 2);
    form9.PrepareShow();
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form56.mode, entry::TForm56::kOgretmenMode);
        EXPECT_FALSE(form56.GroupBox1->isVisible());
        EXPECT_TRUE(form56.GroupBox2->isVisible());
        EXPECT_EQ(form56.Edit7->tag, ayse);
        EXPECT_EQ(form56.Edit7->text(), "Ayşe Kaya");
        EXPECT_EQ(form56.Edit8->text(), "Matematik");
        EXPECT_EQ(Headings(form56.StringGrid1), (QStringList{"", "", "L2 SAY-B", "TOPLAM"}));
        TypeIntoPeriodCell(form56.StringGrid1, 2, 2, "06");
        QTest::mouseClick(form56.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form9.Button4, Qt::LeftButton);
    // The typed 6 goes to both lesson rows of that cell. The opener then shows 6 and not 12, so
    // hours of lessons in one class and period are not added up.
    EXPECT_EQ(CountWhere("TABLO_OGRETMEN_DERS", "DERS_SAATI = 6 AND SANVEK = 2"), 2);
    EXPECT_EQ(CellText(form9.StringGrid1, 2, 2), "6");
}

// Each class's rows take its own column's hours: those of a deleted class (its name now
// empty) are not overwritten with the hours of a class whose name is empty.
TEST_F(TeacherWindow, EachClassColumnStoresOnlyItsOwnClasssRows) {
    // The three classes get different hours, 3, 4 and 1, so that a value written to the wrong
    // class shows. Matching by name would give the deleted class the 4 of the unnamed one.
    const int unnamed = AddSinif("", 1, 1);
    const int gone = AddSinif("L3 SÖZ-C", 3, 3);
    AddTeacherSaved(ayse, a, "MAT", 3, 1);
    AddTeacherSaved(ayse, unnamed, "MAT", 4, 1);
    AddTeacherSaved(ayse, gone, "MAT", 1, 1);
    // Deleting the class leaves the teacher's saved row for it in place, but that row gets no
    // column: the grid has one for a and one for the unnamed class.
    F().sinifOperator->DeleteWithDependents(gone);
    form9.PrepareShow();
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(Headings(form56.StringGrid1), (QStringList{"", "", "L1 EA-A", "", "TOPLAM"}));
        TypeIntoPeriodCell(form56.StringGrid1, 2, 1, "05");
        QTest::mouseClick(form56.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form9.Button4, Qt::LeftButton);
    EXPECT_EQ(form56.result(), QDialog::Accepted);
    EXPECT_EQ(Saved("TABLO_OGRETMEN_DERS", "SINIF_ID = " + std::to_string(a)), 5);
    EXPECT_EQ(Saved("TABLO_OGRETMEN_DERS", "SINIF_ID = " + std::to_string(unnamed)), 4);
    EXPECT_EQ(Saved("TABLO_OGRETMEN_DERS", "SINIF_ID = " + std::to_string(gone)), 1);
}

} // namespace
