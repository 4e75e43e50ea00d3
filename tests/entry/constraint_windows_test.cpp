/*
 * Drives the constraint menu and the windows behind it: the daily maximum, the two lists of lesson
 * pairs and the lesson hours. The menu opens each window as a modal dialog, so the checks made
 * while one is open run inside a script that exists before the click. Both pair lists add through
 * the same dialog, form50, and store into the same table, where a type number keeps their rows
 * apart. Tests therefore compare the visible rows with the table and, in places, with the
 * operator's list in memory.
 */
#include "entry/form10_constraints.h"
#include "entry/form11_daily_maximum.h"
#include "entry/form13_lesson_picker.h"
#include "entry/form16_lesson_hours.h"
#include "entry/form17_lesson_hour.h"
#include "entry/form50_pair.h"
#include "entry/pair_lists.h"
#include "entry_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Covers the refusal rule alone, without the dialog. No value means that the pair may be stored.
TEST(PairRefusal, MissingOrRepeatedLessonsAreAnErrorAndStoredPairsExist) {
    struct Case {
        db::TDersVsDersKisitlamaData pair;
        bool valid;
        bool exists;
        std::optional<std::string> refusal;
    };
    // Lesson 1 paired with itself is "Hata" even when such a pair is already stored, so the error
    // is decided before "Mevcut". The pair 1 and 2 is refused only when it exists.
    const Case cases[] = {
        {{0, 0, 3}, false, false, "Hata"},      {{1, 1, 3}, true, false, "Hata"},
        {{1, 1, 3}, true, true, "Hata"},        {{1, 2, 3}, true, true, "Mevcut"},
        {{1, 2, 1}, true, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry::PairRefusal(c.pair, c.valid, c.exists), c.refusal)
            << c.pair.DERS_ID_1 << "-" << c.pair.DERS_ID_2 << " " << c.valid << c.exists;
}

class ConstraintWindows : public EntryTest {
protected:
    // form13 is declared before form17, which takes it, since members are built in declaration
    // order. form50 reaches the two lists through Connect, once all the forms exist.
    ConstraintWindows()
        : form11(*db.factory->ogretmenOperator), form12(*db.factory), form13(*db.factory),
          form14(*db.factory), form16(*db.factory), form17(*store, *db.factory, form13),
          form50(*db.factory) {
        form10.Connect(form11, form12, form14, form16);
        // Both lists get the same dialog object, so its label and its result belong to whichever
        // list opened it last.
        form12.Connect(form50);
        form14.Connect(form50);
        form16.Connect(form17);
    }

    // (short name 1, short name 2) of the rows a pair list shows.
    std::vector<std::pair<QString, QString>> Rows(const entry::PairListWindow& list) {
        std::vector<std::pair<QString, QString>> out;
        for (int r = 0; r < list.ListView1->topLevelItemCount(); ++r)
            out.emplace_back(list.ListView1->topLevelItem(r)->text(0),
                             list.ListView1->topLevelItem(r)->text(1));
        return out;
    }
    // Adds a pair through the list's "Yeni Kayıt", choosing the lessons at these places.
    void AddPair(entry::PairListWindow& list, int first, int second) {
        // The script must exist before the click below, which returns only when the dialog has
        // closed. A refused pair leaves the dialog open after Button1, and the end of the script
        // then closes it.
        testing_support::ModalScript script([&](QDialog&) {
            form50.ComboBox1->setCurrentIndex(first);
            form50.ComboBox2->setCurrentIndex(second);
            QTest::mouseClick(form50.Button1, Qt::LeftButton);
        });
        QTest::mouseClick(list.BitBtn1, Qt::LeftButton);
    }
    // (lesson 1, lesson 2, type) of every stored pair in stored order.
    std::vector<std::array<int, 3>> StoredPairs() {
        std::vector<std::array<int, 3>> out;
        // Ordered by rowid, so the result follows the order of insertion and shows which lesson
        // was stored first in each pair.
        for (const auto& row : db.connection
                                   .Select("SELECT DERS_ID_1, DERS_ID_2, KISITLAMA_TIPI FROM "
                                           "TABLO_DERS_VS_DERS_KISITLAMA ORDER BY rowid")
                                   .rows)
            out.push_back({static_cast<int>(db::ValueAsInt64(row[0])),
                           static_cast<int>(db::ValueAsInt64(row[1])),
                           static_cast<int>(db::ValueAsInt64(row[2]))});
        return out;
    }

    entry::TForm10 form10;
    entry::TForm11 form11;
    entry::TForm12 form12;
    entry::TForm13 form13;
    entry::TForm14 form14;
    entry::TForm16 form16;
    entry::TForm17 form17;
    entry::TForm50 form50;
};

// With a few short names the lists are narrow; the windows still show their whole titles,
// with room beside them for the window manager's icon and buttons, and a picker its list.
TEST_F(ConstraintWindows, ListsAndTheirPickerShowTheirWholeTitles) {
    AddDers("Matematik", "MAT", 12);
    AddDers("Fizik", "FİZ", 6);
    AddPair(form12, 0, 1);
    // Needs the window to be laid out, so callers show it first. A title 150 pixels wide, for
    // example, asks for a window of at least 350.
    auto wholeTitle = [](QDialog& window) {
        const int title = window.fontMetrics().horizontalAdvance(window.windowTitle());
        EXPECT_GE(window.width(), title + 200) << window.objectName().toStdString();
    };
    // The element type is spelled out because the three addresses have different types, from which
    // a loop over plain braces could not deduce one.
    for (QDialog* window : std::initializer_list<QDialog*>{&form12, &form14, &form16}) {
        window->show();
        wholeTitle(*window);
        window->close();
    }
    // The picker can be measured only while it is open, and SelectDers does not return before it
    // closes, so the checks run in the script.
    testing_support::ModalScript script([&](QDialog& picker) {
        wholeTitle(picker);
        EXPECT_GE(form13.ListView1->width(), 440);
    });
    form13.SelectDers();
}

// The close button stands apart from the others, also in the narrowest of the lists.
TEST_F(ConstraintWindows, TheCloseButtonStandsApart) {
    const std::pair<QDialog*, std::pair<QPushButton*, QPushButton*>> windows[] = {
        {&form12, {form12.BitBtn2, form12.BitBtn3}},
        {&form14, {form14.BitBtn2, form14.BitBtn3}},
        {&form16, {form16.BitBtn2, form16.BitBtn3}}};
    for (const auto& [window, buttons] : windows) {
        // Positions are settled by the layout when the window is shown.
        window->show();
        const auto& [last, close] = buttons;
        // Measures the gap from the right edge of the last button to the left edge of the close
        // button. With the last one at 100 and 80 wide, the close button must start at 204 or
        // later.
        EXPECT_GE(close->x() - (last->x() + last->width()), 24)
            << window->objectName().toStdString();
        window->close();
    }
}

TEST_F(ConstraintWindows, TheMenuOpensEachConstraintWindowAndCloses) {
    EXPECT_EQ(form10.windowTitle(), "  KISITLAMALAR");
    EXPECT_EQ(form10.BitBtn1->text(), "Maksimum Öğretmen Ders Saati");
    EXPECT_EQ(form10.BitBtn3->text(), "Arka Arkaya Gelmesi İstenmeyen Dersler");
    EXPECT_EQ(form10.BitBtn4->text(), "Aynı Güne Gelmesi İstenmeyen Dersler");
    EXPECT_EQ(form10.BitBtn5->text(), "Dersler İçin Saat Sınırlaması");
    EXPECT_EQ(form10.BitBtn7->text(), "Ana Menüye Dön");
    form10.show();
    const std::pair<QPushButton*, const char*> buttons[] = {{form10.BitBtn1, "Form11"},
                                                            {form10.BitBtn3, "Form12"},
                                                            {form10.BitBtn4, "Form14"},
                                                            {form10.BitBtn5, "Form16"}};
    for (const auto& [button, window] : buttons) {
        // A script without steps just notes the object name of each dialog and lets it close. It
        // is made anew for each button, so the list must hold exactly the one window that this
        // button opens.
        testing_support::ModalScript script;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(script.shown, std::vector<QString>{window});
    }
    EXPECT_EQ(form12.windowTitle(), "Arka arkaya gelmesi istenmeyen dersler ");
    EXPECT_EQ(form14.windowTitle(), "Ders Seçiniz");
    QTest::mouseClick(form10.BitBtn7, Qt::LeftButton);
    EXPECT_FALSE(form10.isVisible());
}

TEST_F(ConstraintWindows, DailyMaximumShowsTheStoredValueAndStoresItOnEveryTeacher) {
    EXPECT_EQ(form11.windowTitle(), "Genel Kısıtlamalar");
    EXPECT_EQ(form11.GroupBox1->title(), "Bir Öğretmene Verilebilecek Günlük Maksimum Ders Saati");
    // With no teacher stored there is no value to read, and the field shows 0.
    testing_support::ModalScript none([&](QDialog&) { EXPECT_EQ(form11.Edit1->text(), "0"); });
    // Calls the handler directly, so the menu itself need not be shown. It returns once the script
    // has finished with the dialog.
    form10.BitBtn1Click();

    AddOgretmen("AYŞE", "MAT", "A1");
    AddOgretmen("VELİ", "FİZ", "V1");
    db.factory->ogretmenOperator->SetMaxSaatAll(8);
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form11.Edit1->text(), "8");
        form11.Edit1->clear();
        QTest::keyClicks(form11.Edit1, "12");
        // One letter empties the whole field, so the 12 typed before it is lost and does not reach
        // the table.
        QTest::keyClicks(form11.Edit1, "a");
        EXPECT_EQ(form11.Edit1->text(), "");
        // Zero is a real value here and is stored, unlike an empty field.
        QTest::keyClicks(form11.Edit1, "0");
        QTest::mouseClick(form11.BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(form11.isVisible());
    });
    form10.BitBtn1Click();
    // Both teachers held 8 before, so a count of 2 shows that the save reached every one of them.
    EXPECT_EQ(Count("TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 0"), 2);
}

TEST_F(ConstraintWindows, AnEmptyDailyMaximumIsNamedAndStoresNothing) {
    AddOgretmen("AYŞE", "MAT", "A1");
    db.factory->ogretmenOperator->SetMaxSaatAll(8);
    testing_support::ModalScript script([&](QDialog&) {
        // An empty field is not read as 0: the save names the field, keeps the window open and
        // leaves the stored 8 alone.
        form11.Edit1->clear();
        QTest::mouseClick(form11.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(form11.isVisible());
        EXPECT_EQ(messages.Last(),
                  "\"Öğretmenin Maksimum Ders Saati\" alanına bir tam sayı yazınız.");
        QTest::mouseClick(form11.BitBtn2, Qt::LeftButton);
    });
    form10.BitBtn1Click();
    EXPECT_EQ(Count("TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 8"), 1);
}

TEST_F(ConstraintWindows, WithoutLessonsThePairDialogIsEmptyAndAddIsAnError) {
    form12.show();
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form50.windowTitle(), "Ders Kısıtlama");
        EXPECT_EQ(form50.Label1->text(), "Arka Arkaya Gelmesi İstenmeyen Dersleri Seçiniz");
        EXPECT_EQ(form50.ComboBox1->count(), 0);
        // Neither box has an entry to choose, so the add ends in the same error as a repeated
        // lesson.
        QTest::mouseClick(form50.Button1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "Hata");
        EXPECT_TRUE(form50.isVisible());
    });
    QTest::mouseClick(form12.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_DERS_VS_DERS_KISITLAMA"), 0);
}

TEST_F(ConstraintWindows, PairsAreAddedOncePerTypeInEitherOrder) {
    const int mat = AddDers("Matematik", "MAT", 6);
    const int fiz = AddDers("Fizik", "FİZ", 4);
    form12.show();
    // The same lesson twice is refused; the dialog keeps the choices.
    testing_support::ModalScript same([&](QDialog&) {
        // The boxes list the lessons in the order they were added, so place 1 is Fizik in both.
        form50.ComboBox1->setCurrentIndex(1);
        form50.ComboBox2->setCurrentIndex(1);
        QTest::mouseClick(form50.Button1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "Hata");
        EXPECT_EQ(form50.ComboBox1->currentText(), "Fizik");
        QTest::mouseClick(form50.Button2, Qt::LeftButton);
    });
    QTest::mouseClick(form12.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_DERS_VS_DERS_KISITLAMA"), 0);

    // Chosen as Fizik then Matematik, and both the list and the table keep that order.
    AddPair(form12, 1, 0);
    EXPECT_EQ(Rows(form12), (std::vector<std::pair<QString, QString>>{{"FİZ", "MAT"}}));
    // The first key of a fresh table, which also shows that the refused attempt used none. The
    // result can still be read after the dialog has closed.
    EXPECT_EQ(form50.result->INDEX, 1);

    // Emptied so that the next check can only see a message from this attempt.
    messages.shown.clear();
    // The same two lessons the other way round count as the stored pair, so nothing is added.
    AddPair(form12, 0, 1);
    EXPECT_EQ(messages.Last(), "Mevcut");
    EXPECT_EQ(Count("TABLO_DERS_VS_DERS_KISITLAMA"), 1);

    form14.show();
    testing_support::ModalScript prompt([&](QDialog&) {
        EXPECT_EQ(form50.Label1->text(), "Aynı Güne Gelmesi İstenmeyen Dersleri Seçiniz");
        // Only the second box is set, so the step relies on the first one standing at Matematik.
        form50.ComboBox2->setCurrentIndex(1);
        QTest::mouseClick(form50.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form14.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Rows(form14), (std::vector<std::pair<QString, QString>>{{"MAT", "FİZ"}}));
    EXPECT_EQ(Rows(form12), (std::vector<std::pair<QString, QString>>{{"FİZ", "MAT"}}));
    // The type tells the two lists apart: 3 was stored through form12 and 1 through form14. That
    // is why the same lessons are accepted once in each.
    EXPECT_EQ(StoredPairs(), (std::vector<std::array<int, 3>>{{fiz, mat, 3}, {mat, fiz, 1}}));
    const auto& relations = db.factory->dersVsDersKisitlamaOperator->relations;
    // Stops the test here on a wrong size, because the next line reads the second element.
    ASSERT_EQ(relations.size(), 2u);
    EXPECT_EQ(relations[1]->GetTip(), 1);
}

TEST_F(ConstraintWindows, CancellingOrClosingThePairDialogAddsNothing) {
    AddDers("Matematik", "MAT", 6);
    AddDers("Fizik", "FİZ", 4);
    form14.show();
    testing_support::ModalScript cancel([&](QDialog&) {
        // The choice makes a valid pair, Matematik and Fizik, so only the cancelling can keep it
        // out of the table.
        form50.ComboBox2->setCurrentIndex(1);
        QTest::mouseClick(form50.Button2, Qt::LeftButton);
    });
    QTest::mouseClick(form14.BitBtn1, Qt::LeftButton);
    // No button is pressed here: the dialog closes when the script ends, which must count as
    // cancelling.
    testing_support::ModalScript close([&](QDialog&) { form50.ComboBox2->setCurrentIndex(1); });
    QTest::mouseClick(form14.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_DERS_VS_DERS_KISITLAMA"), 0);
    // An empty result is how the dialog reports that no pair was added.
    EXPECT_EQ(form50.result, nullptr);
}

TEST_F(ConstraintWindows, DeleteTakesTheSelectedPairOnlyAndADeletedLessonShowsEmpty) {
    AddDers("Matematik", "MAT", 6);
    AddDers("Fizik", "FİZ", 4);
    const int kim = AddDers("Kimya", "KİM", 2);
    form12.show();
    AddPair(form12, 0, 1);
    AddPair(form12, 0, 2);
    AddPair(form12, 1, 2);

    // Stays alive to the end of the test and notes any dialog, so the last check proves that
    // deleting opened none.
    testing_support::ModalScript none;
    // With no row selected the delete does nothing, and all three pairs remain.
    form12.ListView1->clearSelection();
    QTest::mouseClick(form12.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_DERS_VS_DERS_KISITLAMA"), 3);

    // Row 1 is the middle pair, MAT and KİM. Its neighbours must both survive, which a delete that
    // missed by one place would not allow.
    form12.SelectRow(1);
    QTest::mouseClick(form12.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(Rows(form12),
              (std::vector<std::pair<QString, QString>>{{"MAT", "FİZ"}, {"FİZ", "KİM"}}));
    EXPECT_EQ(Count("TABLO_DERS_VS_DERS_KISITLAMA"), 2);
    // The operator's list in memory has to shrink together with the table.
    EXPECT_EQ(db.factory->dersVsDersKisitlamaOperator->relations.size(), 2u);
    // The selection stays at the same place, now held by the pair that moved up from row 2.
    EXPECT_EQ(form12.CurrentRow(), 1);

    // Deleting the lesson leaves the pair's row in place, so its second name can no longer be
    // found and shows empty. The list is refreshed by hand because the lesson was deleted through
    // the operator and not through the window.
    db.factory->dersOperator->DeleteWithSod(kim);
    form12.RefreshArkaArkayaGelemezList();
    EXPECT_EQ(Rows(form12),
              (std::vector<std::pair<QString, QString>>{{"MAT", "FİZ"}, {"FİZ", ""}}));
    EXPECT_TRUE(none.shown.empty());
}

} // namespace
