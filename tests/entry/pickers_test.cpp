/*
 * Runs the lesson, class and teacher pickers as dialogs over small tables and checks what they
 * list and return. SelectDers or Execute shows the picker and returns a record once it has closed,
 * with found telling whether a row was chosen. Since that call blocks, the typing and clicking sit
 * in a ModalScript made just before it. The filters narrow the list by prefix, while Enter or a
 * double click takes a row. A chosen row that has since been deleted keeps the picker open. The
 * lesson filter starts empty on each run, whereas the other two pickers keep theirs.
 */
#include "entry/form13_lesson_picker.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

using Pickers = EntryTest;

// Five lessons whose first letters test the filter: two begin with M, one with the dotted İ and
// one with the dotless I. The picker is a member and so is built before the constructor body adds
// them, which means it has to read the table later, when it is started.
class LessonPicker : public Pickers {
protected:
    LessonPicker() {
        AddDers("Matematik", "MAT", 12);
        AddDers("Fizik", "FİZ", 6);
        AddDers("İngilizce", "İNG", 4);
        AddDers("Işık ve Renk", "IŞK", 2);
        AddDers("Müzik", "MÜZ", 2);
    }
    entry::TForm13 picker{*db.factory};
};

TEST_F(LessonPicker, CaptionColumnsAndFilterLabel) {
    EXPECT_EQ(picker.windowTitle(), "Ders Seçiniz");
    EXPECT_EQ(picker.findChild<QLabel*>("Label1")->text(), "Süzgeç");
    const QTreeWidgetItem* header = picker.ListView1->headerItem();
    EXPECT_EQ(header->text(0), "Ders Adi");
    EXPECT_EQ(header->text(1), "Kisa Adi");
    EXPECT_EQ(header->text(2), "HDS");
}

// Typed letters turn upper case the Turkish way, and the list keeps the names that begin
// with them, whatever their case.
TEST_F(LessonPicker, TypingNarrowsByPrefixWithTurkishCase) {
    const struct {
        const char* typed;
        const char* shown;
        QStringList listed;
    } cases[] = {
        {"", "", {"Matematik", "Fizik", "İngilizce", "Işık ve Renk", "Müzik"}},
        {"m", "M", {"Matematik", "Müzik"}},
        {"mü", "MÜ", {"Müzik"}},
        {"i", "İ", {"İngilizce"}},
        {"ı", "I", {"Işık ve Renk"}},
        {"x", "X", {}},
    };
    for (const auto& c : cases) {
        testing_support::ModalScript script([&](QDialog&) {
            // The table holds UTF-8 bytes, so they are converted explicitly before the Turkish
            // letters are typed or compared.
            Type(picker.Edit1, QString::fromUtf8(c.typed));
            EXPECT_EQ(picker.Edit1->text(), QString::fromUtf8(c.shown)) << c.typed;
            EXPECT_EQ(FirstColumn(picker.ListView1), c.listed) << c.typed;
        });
        // Each case needs its own run, because the filter is emptied only at a start; within one
        // run the letters of the cases would pile up.
        picker.SelectDers();
    }
}

TEST_F(LessonPicker, EveryStartEmptiesTheFilterAndListsEveryLesson) {
    testing_support::ModalScript first([&](QDialog&) { Type(picker.Edit1, "ma"); });
    picker.SelectDers();
    // The text is still there after the first run has ended, so it is the next start that empties
    // the filter, not the closing.
    EXPECT_EQ(picker.Edit1->text(), "MA");

    testing_support::ModalScript second([&](QDialog&) {
        EXPECT_EQ(picker.Edit1->text(), "");
        EXPECT_EQ(FirstColumn(picker.ListView1).size(), 5);
    });
    picker.SelectDers();
}

TEST_F(LessonPicker, DoubleClickReturnsTheWholeLesson) {
    testing_support::ModalScript script([&](QDialog&) {
        ASSERT_EQ(picker.ListView1->topLevelItem(0)->text(1), "MAT");
        EXPECT_EQ(picker.ListView1->topLevelItem(0)->text(2), "12");
        DoubleClickRow(picker.ListView1, 0);
        EXPECT_FALSE(picker.isVisible());
    });
    // The record carries fields that the three columns do not show, such as DERS_BLOGU and
    // HAFTALIK_MAX, so it cannot be put together from the texts of the row.
    const db::TDersRecordResult lesson = picker.SelectDers();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    ASSERT_TRUE(lesson.found);
    EXPECT_EQ(lesson.INDEX, 1);
    EXPECT_EQ(lesson.DERS_ADI, "Matematik");
    EXPECT_EQ(lesson.DERS_KISA_ADI, "MAT");
    EXPECT_EQ(lesson.TDS, 12);
    EXPECT_EQ(lesson.DERS_BLOGU, 2);
    EXPECT_EQ(lesson.HAFTALIK_MAX, 3);
    EXPECT_EQ(lesson.HAFTALIK_MIN, 2);
    EXPECT_TRUE(lesson.BOLUNEBILIR);
    EXPECT_FALSE(lesson.BIRLESEBILIR);
}

// No arrow key is pressed: narrowing the list has to make its first row the current one, so that
// Enter can take it while the focus stays in the filter.
TEST_F(LessonPicker, EnterInTheFilterTakesTheFirstMatch) {
    testing_support::ModalScript script([&](QDialog&) {
        Type(picker.Edit1, "f");
        QTest::keyClick(picker.Edit1, Qt::Key_Return);
    });
    const db::TDersRecordResult lesson = picker.SelectDers();
    ASSERT_TRUE(lesson.found);
    EXPECT_EQ(lesson.DERS_ADI, "Fizik");
}

// A Ctrl+click takes the choice off the chosen row: then no row is drawn as chosen, Enter
// takes nothing, and the next arrow key chooses a row that Enter then takes.
TEST_F(LessonPicker, ARowTakenOffIsNoLongerDrawnAsChosen) {
    testing_support::ModalScript script([&](QDialog&) {
        QTreeWidget* list = picker.ListView1;
        const QRect first = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, first.center());
        EXPECT_TRUE(list->selectedItems().isEmpty());
        // Qt leaves a row current when Ctrl+click takes away its selection, so an empty selection
        // is not enough. Were the row still current, Enter would take a row that is not drawn as
        // chosen.
        EXPECT_FALSE(list->currentIndex().isValid());
        QTest::keyClick(picker.Edit1, Qt::Key_Return);
        EXPECT_TRUE(picker.isVisible());
        QTest::keyClick(picker.Edit1, Qt::Key_Down);
        // With no current row, Down goes to row 0. Had row 0 stayed current, Down would have gone
        // on to row 1.
        EXPECT_EQ(list->currentIndex().row(), 0);
        EXPECT_TRUE(list->currentItem()->isSelected());
        QTest::keyClick(picker.Edit1, Qt::Key_Return);
    });
    EXPECT_EQ(picker.SelectDers().DERS_ADI, "Matematik");
}

// The list opens with row 0 current, so two presses of Down reach row 2, İngilizce. The keys go to
// the filter, which has to pass them on to the list. Key_Enter is the keypad key, while the other
// tests press Key_Return.
TEST_F(LessonPicker, ArrowKeysInTheFilterMoveThroughTheList) {
    testing_support::ModalScript script([&](QDialog&) {
        QTest::keyClick(picker.Edit1, Qt::Key_Down);
        QTest::keyClick(picker.Edit1, Qt::Key_Down);
        QTest::keyClick(picker.Edit1, Qt::Key_Enter);
    });
    EXPECT_EQ(picker.SelectDers().DERS_ADI, "İngilizce");
}

TEST_F(LessonPicker, EscapeAndCloseChooseNothing) {
    // A choice first, so that a stale found flag would show.
    testing_support::ModalScript choose([&](QDialog&) { DoubleClickRow(picker.ListView1, 0); });
    ASSERT_TRUE(picker.SelectDers().found);

    // Escape is pressed in the list here and in the filter in the class picker's test, so both
    // places are covered.
    testing_support::ModalScript escape(
        [&](QDialog&) { QTest::keyClick(picker.ListView1, Qt::Key_Escape); });
    EXPECT_FALSE(picker.SelectDers().found);
    EXPECT_EQ(picker.result(), QDialog::Rejected);

    testing_support::ModalScript close([&](QDialog& d) { d.close(); });
    EXPECT_FALSE(picker.SelectDers().found);
}

TEST_F(LessonPicker, ALessonDeletedMeanwhileKeepsThePickerOpenAndLeavesTheList) {
    testing_support::ModalScript script([&](QDialog&) {
        Type(picker.Edit1, "m");
        // The row is deleted behind the open picker, so the list still shows Matematik when it is
        // double-clicked. The choice must be looked up in the table at that moment, and the list
        // filled again with the filter M still on.
        db.connection.Exec("DELETE FROM TABLO_DERS WHERE DERS_ADI = 'Matematik'");
        DoubleClickRow(picker.ListView1, 0);
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(FirstColumn(picker.ListView1), QStringList{"Müzik"});
        // Typing goes on over the table as it now stands.
        QTest::keyClick(picker.Edit1, Qt::Key_Backspace);
        // An empty filter now lists four lessons, the five of the fixture less the deleted one.
        EXPECT_EQ(FirstColumn(picker.ListView1).size(), 4);
    });
    EXPECT_FALSE(picker.SelectDers().found);
}

TEST_F(LessonPicker, DoubleClickOnNoRowDoesNothing) {
    testing_support::ModalScript script([&](QDialog&) {
        Type(picker.Edit1, "x");
        // The point lies where the first row would be, but "x" matches no lesson, so neither the
        // double click nor Enter has a row to take.
        QTest::mouseDClick(picker.ListView1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::keyClick(picker.Edit1, Qt::Key_Return);
        EXPECT_TRUE(picker.isVisible());
    });
    EXPECT_FALSE(picker.SelectDers().found);
}

// A picker opened again and again stays as wide as it was the first time.
TEST_F(LessonPicker, KeepsItsWidthFromRunToRun) {
    std::vector<int> widths;
    for (int run = 0; run < 3; ++run) {
        // The width is noted while the dialog is open, once per run. Fitting the columns must not
        // add to the width of the run before.
        testing_support::ModalScript script([&](QDialog& d) { widths.push_back(d.width()); });
        picker.SelectDers();
    }
    EXPECT_EQ(widths, std::vector<int>(3, widths.front()));
}

// The numbers are chosen so that sorting by name, or by field before level, gives another order
// than the expected one. Hazırlık has -1 for both and so comes first.
class ClassPicker : public Pickers {
protected:
    ClassPicker() {
        AddSinif("9-B", 2, 1);
        AddSinif("10-A", 1, 3);
        AddSinif("9-A", 1, 2);
        AddSinif("Hazırlık", -1, -1);
    }
    entry::TForm20 picker{*db.factory};
};

TEST_F(ClassPicker, ListsByLevelThenFieldWithTheirCodes) {
    EXPECT_EQ(picker.windowTitle(), "Sinif Seçiniz");
    EXPECT_EQ(picker.findChild<QLabel*>("Label1")->text(), "Süzgeç");
    const QTreeWidgetItem* header = picker.ListView1->headerItem();
    EXPECT_EQ(header->text(0), "Sinif");
    EXPECT_EQ(header->text(1), "Alan");
    EXPECT_EQ(header->text(2), "Sinif");
    testing_support::ModalScript script([&](QDialog&) {
        // 9-A and 10-A share level 1 and are ordered by their fields 2 and 3; 9-B follows with
        // level 2 although its field is 1.
        EXPECT_EQ(FirstColumn(picker.ListView1), (QStringList{"Hazırlık", "9-A", "10-A", "9-B"}));
        // A class without field and level shows its -1.
        EXPECT_EQ(picker.ListView1->topLevelItem(0)->text(1), "-1");
        EXPECT_EQ(picker.ListView1->topLevelItem(1)->text(1), "2");
        // Two columns carry the heading Sinif: the first holds the name, this one the class type
        // id.
        EXPECT_EQ(picker.ListView1->topLevelItem(1)->text(2), "7");
    });
    picker.Execute();
}

TEST_F(ClassPicker, TheFilterStaysAsTypedForTheNextRun) {
    testing_support::ModalScript first([&](QDialog&) {
        Type(picker.Edit1, "h");
        // Unlike the lesson filter, this one leaves the letters as typed, yet "h" still finds
        // Hazırlık, so the comparison has to ignore case.
        EXPECT_EQ(picker.Edit1->text(), "h");
        EXPECT_EQ(FirstColumn(picker.ListView1), QStringList{"Hazırlık"});
        picker.Edit1->setText("9");
    });
    picker.Execute();

    testing_support::ModalScript second([&](QDialog&) {
        EXPECT_EQ(picker.Edit1->text(), "9");
        // The kept filter must already narrow the list when the picker opens, before a key is
        // pressed.
        EXPECT_EQ(FirstColumn(picker.ListView1), (QStringList{"9-A", "9-B"}));
        // clear() emits textChanged but not textEdited, so a list that followed only the latter
        // would stay at two rows.
        picker.Edit1->clear();
        EXPECT_EQ(FirstColumn(picker.ListView1).size(), 4);
    });
    picker.Execute();
}

TEST_F(ClassPicker, EnterOnTheListChoosesAndEscapeDoesNot) {
    testing_support::ModalScript choose([&](QDialog&) {
        picker.ListView1->setFocus();
        // Down moves from Hazırlık in row 0 to 9-A in row 1.
        QTest::keyClick(picker.ListView1, Qt::Key_Down);
        QTest::keyClick(picker.ListView1, Qt::Key_Return);
    });
    const db::TSinifRecordResult chosen = picker.Execute();
    ASSERT_TRUE(chosen.found);
    EXPECT_EQ(chosen.SINIF_ADI, "9-A");
    EXPECT_EQ(chosen.SUBE_ID, 1);
    EXPECT_EQ(chosen.ALAN_ID, 2);
    EXPECT_EQ(chosen.SINIF_TIP_ID, 7);
    EXPECT_EQ(chosen.DEVRE, 1);

    testing_support::ModalScript escape(
        [&](QDialog&) { QTest::keyClick(picker.Edit1, Qt::Key_Escape); });
    // The run before ended with a choice, so a found flag left over from it would show here.
    EXPECT_FALSE(picker.Execute().found);
}

TEST_F(ClassPicker, AClassDeletedMeanwhileKeepsThePickerOpen) {
    testing_support::ModalScript script([&](QDialog&) {
        db.connection.Exec("DELETE FROM TABLO_SINIF WHERE SINIF_ADI = 'Hazırlık'");
        DoubleClickRow(picker.ListView1, 0);
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(FirstColumn(picker.ListView1).size(), 3);
    });
    EXPECT_FALSE(picker.Execute().found);
}

// Four teachers, listed in the order they are added and so with the ids 1 to 4. Two teach
// MATEMATİK and one MÜZİK, which lets a second letter in the subject filter tell them apart.
class TeacherPicker : public Pickers {
protected:
    TeacherPicker() {
        AddOgretmen("ALİ KAYA", "MATEMATİK", "AK");
        AddOgretmen("AYŞE DEMİR", "FİZİK", "AD");
        AddOgretmen("MEHMET ŞAHİN", "MATEMATİK", "MŞ");
        AddOgretmen("AHMET IŞIK", "MÜZİK", "AI");
    }
    entry::TForm21 picker{*db.factory};
};

TEST_F(TeacherPicker, CaptionLabelsAndColumns) {
    EXPECT_EQ(picker.windowTitle(), "Öğretmeni Seçiniz");
    EXPECT_EQ(picker.findChild<QLabel*>("Label1")->text(), "Adı");
    EXPECT_EQ(picker.findChild<QLabel*>("Label2")->text(), "Branş");
    const QTreeWidgetItem* header = picker.ListView1->headerItem();
    EXPECT_EQ(header->text(0), "Adı Soyadı");
    EXPECT_EQ(header->text(1), "Branşı");
    EXPECT_EQ(header->text(2), "Kodu");
}

TEST_F(TeacherPicker, NameAndSubjectFiltersJoin) {
    testing_support::ModalScript script([&](QDialog&) {
        Type(picker.Edit1, "a");
        Type(picker.Edit2, "m");
        EXPECT_EQ(picker.Edit1->text(), "A");
        EXPECT_EQ(picker.Edit2->text(), "M");
        // A row must pass both filters: "A" alone would also keep AYŞE DEMİR, and "M" alone MEHMET
        // ŞAHİN.
        EXPECT_EQ(FirstColumn(picker.ListView1), (QStringList{"ALİ KAYA", "AHMET IŞIK"}));
        picker.Edit1->clear();
        EXPECT_EQ(FirstColumn(picker.ListView1),
                  (QStringList{"ALİ KAYA", "MEHMET ŞAHİN", "AHMET IŞIK"}));
        // The letter is added to the M already in the filter, making "MÜ", which only MÜZİK begins
        // with.
        Type(picker.Edit2, "ü");
        EXPECT_EQ(FirstColumn(picker.ListView1), QStringList{"AHMET IŞIK"});
    });
    picker.Execute();
}

TEST_F(TeacherPicker, FiltersStayForTheNextRun) {
    testing_support::ModalScript first([&](QDialog&) { Type(picker.Edit2, "fi"); });
    picker.Execute();
    testing_support::ModalScript second([&](QDialog&) {
        // "fi" becomes "Fİ" with the dotted capital; "FI" would not be a prefix of FİZİK. Both the
        // text and the narrowed list have to survive into the second run.
        EXPECT_EQ(picker.Edit2->text(), "Fİ");
        EXPECT_EQ(FirstColumn(picker.ListView1), QStringList{"AYŞE DEMİR"});
    });
    picker.Execute();
}

TEST_F(TeacherPicker, DoubleClickReturnsTheTeacherAndCloseReturnsNothing) {
    testing_support::ModalScript choose([&](QDialog&) { DoubleClickRow(picker.ListView1, 2); });
    const db::TOgretmenRecordResult chosen = picker.Execute();
    ASSERT_TRUE(chosen.found);
    // Row 2 is the third teacher added, hence id 3. UNVAN_ID and NOBET_GUN_ID have no column in
    // the list and still come back with the record.
    EXPECT_EQ(chosen.INDEX, 3);
    EXPECT_EQ(chosen.ADI, "MEHMET ŞAHİN");
    EXPECT_EQ(chosen.BRANSI, "MATEMATİK");
    EXPECT_EQ(chosen.KODU, "MŞ");
    EXPECT_EQ(chosen.UNVAN_ID, 2);
    EXPECT_EQ(chosen.NOBET_GUN_ID, 3);

    testing_support::ModalScript close([&](QDialog& d) { d.close(); });
    EXPECT_FALSE(picker.Execute().found);
}

TEST_F(TeacherPicker, ATeacherDeletedMeanwhileKeepsThePickerOpen) {
    testing_support::ModalScript script([&](QDialog&) {
        db.connection.Exec("DELETE FROM TABLO_OGRETMEN WHERE KODU = 'AK'");
        DoubleClickRow(picker.ListView1, 0);
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(FirstColumn(picker.ListView1).size(), 3);
        // Filtering goes on over the refilled list: ALİ KAYA also begins with A but is deleted and
        // must not return.
        Type(picker.Edit1, "a");
        EXPECT_EQ(FirstColumn(picker.ListView1), (QStringList{"AYŞE DEMİR", "AHMET IŞIK"}));
    });
    EXPECT_FALSE(picker.Execute().found);
}

} // namespace
