/*
 * Checks how lessons are entered: the weekly limits computed from a total, then the list window
 * Form2 and its dialog Form3, worked as a user would. Form2 opens Form3 to add or edit, Form3
 * validates the fields, and an accepted lesson goes to TABLO_DERS and back into the list. One
 * Form3 object serves the whole test and keeps its field values from one opening to the next.
 * Scripts are set up before the call that opens the dialog, since that call does not return until
 * the dialog is done.
 */
#include "entry/form2_lessons.h"
#include "entry/form3_lesson.h"
#include "entry_fixture.h"
#include "ui/qt/qt_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

TEST(WeeklyLimits, MaximumRoundsUpAndMinimumDown) {
    struct Case {
        const char* total;
        int weeks;
        std::optional<entry::WeeklyLimits> limits;
    };
    // 10 hours in 4 weeks are 2.5 a week, giving at most 3 and at least 2. A negative total counts
    // as 0. There are no limits for an empty text, a text with a letter, a number too large for an
    // int, or zero weeks, which could not be divided by.
    const Case cases[] = {
        {"10", 4, entry::WeeklyLimits{3, 2}},
        {"12", 4, entry::WeeklyLimits{3, 3}},
        {"1", 5, entry::WeeklyLimits{1, 0}},
        {"12", 5, entry::WeeklyLimits{3, 2}},
        {"0", 5, entry::WeeklyLimits{0, 0}},
        {"-3", 4, entry::WeeklyLimits{0, 0}},
        {"", 5, std::nullopt},
        {"1x2", 5, std::nullopt},
        {"99999999999", 5, std::nullopt},
        {"12", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto limits = entry::WeeklyLimitsOf(c.total, c.weeks);
        // Stops here on a mismatch, because the block below reads both optionals once the computed
        // one has a value.
        ASSERT_EQ(limits.has_value(), c.limits.has_value()) << c.total << " / " << c.weeks;
        if (limits) {
            EXPECT_EQ(limits->maximum, c.limits->maximum) << c.total << " / " << c.weeks;
            EXPECT_EQ(limits->minimum, c.limits->minimum) << c.total << " / " << c.weeks;
        }
    }
}

class LessonWindows : public EntryTest {
protected:
    // form3 is a reference to the dialog held by form2, so form2 must stay declared first.
    LessonWindows() : form2(*store, *db.factory->dersOperator), form3(*form2.Form3) {
        store->HaftaSayisi = 5;
        form2.show();
    }

    // Inserts through the operator without telling the window, so a test that needs the lesson in
    // the list calls RefreshDersList afterwards.
    void AddLesson(const std::string& adi, int tds) {
        db::TDersRecord r;
        r.DERS_ADI = adi;
        r.DERS_KISA_ADI = adi.substr(0, 3);
        r.TDS = tds;
        r.DERS_BLOGU = 2;
        db.factory->dersOperator->Insert(r);
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (int r = 0; r < form2.ListView1->topLevelItemCount(); ++r)
            out.push_back(form2.ListView1->topLevelItem(r)->text(0).toStdString());
        return out;
    }
    // Gives the value as text whatever the column's type, hence comparisons such as "12" or "1" in
    // the tests.
    std::string Stored(const std::string& column, int index) {
        return db::ValueAsText(db.connection.Scalar(
            "SELECT \"" + column + "\" FROM TABLO_DERS WHERE \"INDEX\" = ?", {db::Int(index)}));
    }
    void Fill(const QString& adi, const QString& kisa, const QString& tds, const QString& blogu) {
        form3.Edit1->setText(adi);
        form3.Edit2->setText(kisa);
        form3.Edit3->setText(tds);
        form3.Edit4->setText(blogu);
        // The weekly fields are set after the total, so they end up as 3 and 2 even if setting the
        // total recalculates them.
        form3.Edit5->setText("3");
        form3.Edit6->setText("2");
    }

    entry::TForm2 form2;
    entry::TForm3& form3;
};

TEST_F(LessonWindows, EmptyTableShowsACountOfZeroAndDeleteAndEditDoNothing) {
    EXPECT_EQ(form2.windowTitle(), "Siniflarinizin Aldigi Dersleri Kaydediniz");
    EXPECT_EQ(form2.Label1->text(), "Kayıtlı Ders Sayısı :0");
    testing_support::ModalScript script;
    // With no row to act on, deleting and editing must return without opening a dialog.
    form2.BitBtn3Click();
    form2.BitBtn4Click();
    EXPECT_TRUE(script.shown.empty());
    EXPECT_EQ(Count("TABLO_DERS"), 0);
}

TEST_F(LessonWindows, AddStoresTheTypedLessonInUpperCaseAndListsIt) {
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form3.windowTitle(), "Ders Ekleyiniz");
        EXPECT_EQ(form3.BitBtn1->text(), "Ekle");
        // Typed in lower case to check Turkish capitals: i becomes İ, not I.
        QTest::keyClicks(form3.Edit1, "fizik ileri");
        // Seven characters are typed and five are stored, the limit for the short name.
        QTest::keyClicks(form3.Edit2, "fizikk2");
        QTest::keyClicks(form3.Edit3, "12");
        QTest::keyClicks(form3.Edit4, "2");
        // Item 0 means yes and item 1 no. The other group is left at its initial no, hence 1 and 0
        // in the table and EVET and HAYIR in the list.
        form3.RadioGroupBolunebilir->SetItemIndex(0);
        QTest::mouseClick(form3.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(form2.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(script.shown, std::vector<QString>{"Form3"});
    EXPECT_EQ(Stored("DERS_ADI", 1), "FİZİK İLERİ");
    EXPECT_EQ(Stored("DERS_KISA_ADI", 1), "FİZİK");
    EXPECT_EQ(Stored("TDS", 1), "12");
    // The weekly fields were not typed: 12 hours in the fixture's 5 weeks are 2.4, rounded up to 3
    // and down to 2.
    EXPECT_EQ(Stored("HAFTALIK_MAX", 1), "3");
    EXPECT_EQ(Stored("HAFTALIK_MIN", 1), "2");
    EXPECT_EQ(Stored("BOLUNEBILIR", 1), "1");
    EXPECT_EQ(Stored("BIRLESEBILIR", 1), "0");
    EXPECT_EQ(form2.Label1->text(), "Kayıtlı Ders Sayısı :1");
    const QTreeWidgetItem* row = form2.ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(5), "EVET");
    EXPECT_EQ(row->text(6), "HAYIR");
    // Adding a lesson leaves no row selected.
    EXPECT_EQ(form2.CurrentRow(), -1);
}

TEST_F(LessonWindows, TypingTheTotalFillsTheWeeklyFieldsAndANonDigitClearsIt) {
    testing_support::ModalScript script([&](QDialog&) {
        // The limits follow each key: 1 hour in 5 weeks gives 0 and 1, then 12 hours give 2 and 3.
        QTest::keyClick(form3.Edit3, Qt::Key_1);
        EXPECT_EQ(form3.Edit6->text(), "0");
        EXPECT_EQ(form3.Edit5->text(), "1");
        QTest::keyClick(form3.Edit3, Qt::Key_2);
        EXPECT_EQ(form3.Edit6->text(), "2");
        EXPECT_EQ(form3.Edit5->text(), "3");
        // A letter empties the whole field, not just the last character. The weekly fields keep
        // their last valid values, as an empty total gives no new limits.
        QTest::keyClick(form3.Edit3, Qt::Key_X);
        EXPECT_EQ(form3.Edit3->text(), "");
        EXPECT_EQ(form3.Edit6->text(), "2");
        EXPECT_EQ(form3.Edit5->text(), "3");
        QTest::keyClicks(form3.Edit5, "4a");
        EXPECT_EQ(form3.Edit5->text(), "");
    });
    form2.BitBtn1Click();
}

TEST_F(LessonWindows, ABadNumberNamesItsFieldKeepsTheDialogOpenAndSavesNothing) {
    const std::pair<QLineEdit*, std::string> cases[] = {
        {form3.Edit3, "\"Toplam Ders Saati\" alanına bir tam sayı yazınız."},
        {form3.Edit4, "\"Ders Bloğu\" alanına bir tam sayı yazınız."},
        {form3.Edit5, "\"Haftalık Maximum\" alanına bir tam sayı yazınız."},
        {form3.Edit6, "\"Haftalık Minimum\" alanına bir tam sayı yazınız."},
    };
    // In each round the other number fields are valid, so the message must name the emptied one.
    for (const auto& [edit, text] : cases) {
        messages.shown.clear();
        testing_support::ModalScript script([&](QDialog&) {
            Fill("KİMYA", "KİM", "10", "2");
            edit->setText("");
            QTest::mouseClick(form3.BitBtn1, Qt::LeftButton);
            EXPECT_TRUE(form3.isVisible());
            EXPECT_EQ(messages.Last(), text);
            EXPECT_EQ(form3.Edit1->text(), "KİMYA");
        });
        form2.BitBtn1Click();
        // The refused click must not leave an accepted result behind, or Form2 would take the
        // dialog as confirmed.
        EXPECT_FALSE(form3.OkResult());
        EXPECT_EQ(Count("TABLO_DERS"), 0) << text;
    }
}

TEST_F(LessonWindows, ALessonThatCanBeNeitherSplitNorMergedNeedsABlockOfOneOrMore) {
    testing_support::ModalScript script([&](QDialog&) {
        // The same block of 0 is tried twice. With both groups on no it is refused; once merging
        // is allowed, the lesson is saved with that 0, so the rule depends on both answers
        // together.
        Fill("KİMYA", "KİM", "10", "0");
        form3.RadioGroupBolunebilir->SetItemIndex(1);
        form3.RadioGroupBirlesebilir->SetItemIndex(1);
        QTest::mouseClick(form3.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(form3.isVisible());
        EXPECT_NE(messages.Last().find("Ders Bloğu"), std::string::npos);
        form3.RadioGroupBirlesebilir->SetItemIndex(0);
        QTest::mouseClick(form3.BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(form3.isVisible());
    });
    form2.BitBtn1Click();
    EXPECT_EQ(Count("TABLO_DERS"), 1);
}

// A lesson that would need more blocks than one class-teacher-lesson row holds is refused
// with the limit and the field to change; the dialog stays open with everything typed.
TEST_F(LessonWindows, ALessonNeedingMoreBlocksThanARowHoldsIsRefusedWithTheLimit) {
    const std::string limit = "Bir sınıf-öğretmen-ders satırı en çok 199 blok alır. ";
    // The number of blocks is the total divided by the block size, rounded up: 995 / 5 = 199 fits,
    // while 996 / 5 needs a 200th block. A splittable lesson counts in one-hour blocks whatever
    // its block size, so 200 hours in blocks of 2 are refused. The large values check the
    // arithmetic at the edge of int: 199 * 10791375 = 2147483625 is still reported exactly, and a
    // block of 2147483647 is stored as a single block although 199 times that would overflow an
    // int.
    const struct {
        const char* tds;
        const char* blogu;
        bool oneHour;        // splittable
        std::string refusal; // empty: stored
    } cases[] = {
        {"200", "1", false,
         limit + "\"Ders Bloğu\" 1 iken \"Toplam Ders Saati\" en çok 199 olabilir."},
        {"996", "5", false,
         limit + "\"Ders Bloğu\" 5 iken \"Toplam Ders Saati\" en çok 995 olabilir."},
        {"2000000000", "1", false,
         limit + "\"Ders Bloğu\" 1 iken \"Toplam Ders Saati\" en çok 199 olabilir."},
        {"2147483647", "10791375", false,
         limit + "\"Ders Bloğu\" 10791375 iken \"Toplam Ders Saati\" en çok 2147483625 "
                 "olabilir."},
        {"200", "2", true,
         limit + "Bölünebilir ya da birleşebilir bir ders 1 saatlik bloklara bölündüğünden "
                 "\"Toplam Ders Saati\" en çok 199 olabilir."},
        {"2000000000", "2000000000", true,
         limit + "Bölünebilir ya da birleşebilir bir ders 1 saatlik bloklara bölündüğünden "
                 "\"Toplam Ders Saati\" en çok 199 olabilir."},
        {"199", "1", false, ""},
        {"995", "5", false, ""},
        {"199", "2", true, ""},
        {"2147483647", "2147483647", false, ""},
    };
    std::int64_t stored = 0;
    for (const auto& c : cases) {
        messages.shown.clear();
        testing_support::ModalScript script([&](QDialog&) {
            Fill("KİMYA", "KİM", c.tds, c.blogu);
            // Merging stays on no, so splitting alone decides between one-hour blocks and the
            // typed block size.
            form3.RadioGroupBolunebilir->SetItemIndex(c.oneHour ? 0 : 1);
            form3.RadioGroupBirlesebilir->SetItemIndex(1);
            QTest::mouseClick(form3.BitBtn1, Qt::LeftButton);
            if (c.refusal.empty()) {
                EXPECT_FALSE(form3.isVisible()) << c.tds << " / " << c.blogu;
                EXPECT_TRUE(messages.shown.empty()) << messages.Last();
                return;
            }
            EXPECT_TRUE(form3.isVisible()) << c.tds << " / " << c.blogu;
            EXPECT_EQ(messages.Last(), c.refusal);
            // The focus moves to the total, the field that the refusal asks to change.
            EXPECT_EQ(form3.focusWidget(), form3.Edit3);
            EXPECT_EQ(form3.Edit1->text(), "KİMYA");
            EXPECT_EQ(form3.Edit2->text(), "KİM");
            EXPECT_EQ(form3.Edit3->text(), c.tds);
            EXPECT_EQ(form3.Edit4->text(), c.blogu);
            EXPECT_EQ(form3.Edit5->text(), "3");
            EXPECT_EQ(form3.Edit6->text(), "2");
            EXPECT_EQ(form3.RadioGroupBolunebilir->ItemIndex(), c.oneHour ? 0 : 1);
            // A refusal leaves the dialog open, so the script closes it itself.
            form3.close();
        });
        form2.BitBtn1Click();
        if (c.refusal.empty())
            ++stored;
        // An accepted lesson shows no message and a refused one exactly one. The row count grows
        // with accepted lessons only, as the table is not emptied between cases.
        EXPECT_EQ(messages.shown.size(), c.refusal.empty() ? 0u : 1u);
        EXPECT_EQ(Count("TABLO_DERS"), stored) << c.tds << " / " << c.blogu;
    }
}

TEST_F(LessonWindows, CancelEscAndTheCloseIconSaveNothing) {
    // Three ways out of the same dialog, which must agree: the cancel button, the Escape key and
    // closing the window.
    const std::function<void()> ways[] = {
        [&] { QTest::mouseClick(form3.BitBtn2, Qt::LeftButton); },
        [&] { QTest::keyClick(&form3, Qt::Key_Escape); },
        [&] { form3.close(); },
    };
    for (const auto& close : ways) {
        testing_support::ModalScript script([&](QDialog&) {
            Fill("KİMYA", "KİM", "10", "2");
            close();
        });
        form2.BitBtn1Click();
        EXPECT_FALSE(form3.OkResult());
    }
    EXPECT_EQ(Count("TABLO_DERS"), 0);
}

TEST_F(LessonWindows, EditShowsTheLessonSavesItAndSelectsItsPositionAgain) {
    AddLesson("BİYOLOJİ", 8);
    AddLesson("ALMANCA", 6);
    AddLesson("COĞRAFYA", 4);
    form2.RefreshDersList();
    // The list is sorted by name, not by insertion: BİYOLOJİ was added first and has key 1, but
    // stands in row 1, counted from 0, after ALMANCA.
    ASSERT_EQ(Captions(), (std::vector<std::string>{"ALMANCA", "BİYOLOJİ", "COĞRAFYA"}));
    form2.SelectRow(1);
    testing_support::ModalScript script([&](QDialog&) {
        EXPECT_EQ(form3.BitBtn1->text(), "Tamam");
        EXPECT_EQ(form3.Edit1->text(), "BİYOLOJİ");
        EXPECT_EQ(form3.Edit3->text(), "8");
        EXPECT_EQ(form3.RadioGroupBolunebilir->ItemIndex(), 1);
        form3.Edit1->setText("ZOOLOJİ");
        QTest::mouseClick(form3.BitBtn1, Qt::LeftButton);
    });
    // Mouse events go to the viewport, so the point is taken from the row's rectangle in the
    // viewport's own coordinates.
    const QPoint second =
        form2.ListView1->visualItemRect(form2.ListView1->topLevelItem(1)).center();
    QTest::mouseClick(form2.ListView1->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(form2.ListView1->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(Stored("DERS_ADI", 1), "ZOOLOJİ");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"ALMANCA", "COĞRAFYA", "ZOOLOJİ"}));
    // The position is selected again, not the lesson: ZOOLOJİ has moved to the end, and row 1 now
    // holds COĞRAFYA.
    EXPECT_EQ(form2.CurrentRow(), 1);

    // A new lesson starts with the values of the one last shown.
    testing_support::ModalScript again([&](QDialog&) {
        EXPECT_EQ(form3.BitBtn1->text(), "Ekle");
        EXPECT_EQ(form3.Edit1->text(), "ZOOLOJİ");
        QTest::mouseClick(form3.BitBtn1, Qt::LeftButton);
    });
    form2.BitBtn1Click();
    // The copy is stored under the same name, so a repeated lesson name is accepted.
    EXPECT_EQ(Count("TABLO_DERS"), 4);
}

TEST_F(LessonWindows, EnterOnTheListEditsTheCurrentRow) {
    AddLesson("ALMANCA", 6);
    form2.RefreshDersList();
    form2.SelectRow(0);
    // The list needs the focus and a current row, since Enter acts on that row.
    form2.ListView1->setFocus();
    testing_support::ModalScript script;
    QTest::keyClick(form2.ListView1, Qt::Key_Return);
    EXPECT_EQ(script.shown, std::vector<QString>{"Form3"});
}

TEST_F(LessonWindows, DeleteSelectsTheRowBeforeOrTheOneThatMovedUp) {
    struct Case {
        int lessons;
        int deleted;
        int selected;
    };
    // Deleting row 3 of 5 selects row 2, the one before. Deleting row 1 or 0 of 5 keeps the index,
    // which now belongs to the lesson that moved up. With row 1 of 2 or the sole row deleted, that
    // index no longer exists and nothing is selected.
    const Case cases[] = {{5, 3, 2}, {5, 1, 1}, {5, 0, 0}, {2, 1, -1}, {1, 0, -1}};
    for (const Case& c : cases) {
        db.connection.Exec("DELETE FROM TABLO_DERS");
        // The names A, B, C and so on sort in the order of insertion, so the row index and the
        // loop index agree.
        for (int i = 0; i < c.lessons; ++i)
            AddLesson(std::string(1, static_cast<char>('A' + i)), 2);
        form2.RefreshDersList();
        form2.SelectRow(c.deleted);
        // The name is read before the click because the row is gone afterwards.
        const std::string gone = Captions()[c.deleted];
        QTest::mouseClick(form2.BitBtn3, Qt::LeftButton);
        const auto left = Captions();
        EXPECT_EQ(std::count(left.begin(), left.end(), gone), 0);
        EXPECT_EQ(form2.CurrentRow(), c.selected) << c.lessons << " / " << c.deleted;
        EXPECT_EQ(form2.dersCount, c.lessons - 1);
    }
}

} // namespace
