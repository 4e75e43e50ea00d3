#include "entry/form2_lessons.h"
#include "entry/form4_classes.h"
#include "entry/form6_teachers.h"
#include "entry_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

namespace {

// The row drawn as chosen while the list has the focus (its current row) is the row that
// "Düzelt" and "Sil" act on, or no row is drawn as chosen and they act on none.
void ExpectDrawnIsChosen(const entry::ListWindow& window, const char* when) {
    const QModelIndex current = window.ListView1->currentIndex();
    if (current.isValid()) {
        EXPECT_TRUE(window.ListView1->selectionModel()->isSelected(current)) << when;
        EXPECT_EQ(current.row(), window.CurrentRow()) << when;
    } else {
        EXPECT_EQ(window.CurrentRow(), -1) << when;
    }
}

class ChosenRows : public EntryTest {
protected:
    ChosenRows() { store->HaftaSayisi = 2; }

    // The lesson, class and teacher lists, each with the three rows of the names.
    std::unique_ptr<entry::ListWindow> Make(int which, const std::vector<std::string>& names) {
        db::cTabloOperatorFactory& f = *db.factory;
        for (const std::string& name : names) {
            if (which == 0) {
                db::TDersRecord r;
                r.DERS_ADI = name;
                r.DERS_KISA_ADI = name.substr(0, 3);
                r.TDS = 4;
                r.DERS_BLOGU = 2;
                f.dersOperator->Insert(r);
            } else if (which == 1) {
                db::TSinifGirisCikisRecord r;
                r.sinif.SINIF_ADI = name;
                r.sinif.ALAN_ID = 2;
                r.sinif.SUBE_ID = 1;
                f.sinifGirisCikisOperator->InsertSinifWithHours(r);
            } else {
                db::TOgretmenRecord r;
                r.ADI = name;
                r.BRANSI = "MAT";
                r.KODU = name.substr(0, 2);
                f.ogretmenOperator->Insert(r);
            }
        }
        if (which == 0)
            return std::make_unique<entry::TForm2>(*store, *f.dersOperator);
        if (which == 1)
            return std::make_unique<entry::TForm4>(*store, f);
        return std::make_unique<entry::TForm6>(f);
    }

    // The window in front and the list given the focus by Tab, as the user does (the list
    // may already have it from the showing).
    static void TabToList(entry::ListWindow& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (int tab = 0; tab < 40 && !window.ListView1->hasFocus(); ++tab)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : static_cast<QWidget*>(&window),
                            Qt::Key_Tab);
        ASSERT_TRUE(window.ListView1->hasFocus());
    }

    static std::vector<std::string> Rows(const entry::ListWindow& window) {
        std::vector<std::string> out;
        for (const QString& row : FirstColumn(window.ListView1))
            out.push_back(row.toStdString());
        return out;
    }
};

// In each list the first row is no longer drawn as chosen when the list takes the focus;
// the buttons then act on nothing, with nothing shown. A key that moves chooses a row, and
// the buttons act on the row it drew as chosen.
TEST_F(ChosenRows, WhatTheListDrawsAsChosenIsWhatDuzeltAndSilActOn) {
    const char* windows[] = {"Form2", "Form4", "Form6"};
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(windows[which]);
        db.connection.Exec("DELETE FROM TABLO_DERS");
        db.connection.Exec("DELETE FROM TABLO_SINIF");
        db.connection.Exec("DELETE FROM TABLO_SINIF_GIRIS_CIKIS");
        db.connection.Exec("DELETE FROM TABLO_OGRETMEN");
        messages.shown.clear();
        const auto window = Make(which, {"ALİ", "BURAK", "CEM"});
        auto* duzelt = window->findChild<QPushButton*>("BitBtn4");
        auto* sil = window->findChild<QPushButton*>("BitBtn3");
        ASSERT_TRUE(duzelt && sil);
        window->show();
        const std::vector<std::string> rows = Rows(*window);
        ASSERT_EQ(rows.size(), 3u);

        std::vector<std::string> edited;
        testing_support::ModalScript script([&](QDialog& dialog) {
            edited.push_back(dialog.findChild<QLineEdit*>("Edit1")->text().toStdString());
        });

        TabToList(*window);
        ExpectDrawnIsChosen(*window, "the list took the focus");
        EXPECT_FALSE(window->ListView1->currentIndex().isValid());
        QTest::mouseClick(duzelt, Qt::LeftButton);
        QTest::mouseClick(sil, Qt::LeftButton);
        EXPECT_TRUE(script.shown.empty());
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(Rows(*window), rows);

        // Back to the list: still nothing drawn as chosen until a key moves.
        TabToList(*window);
        ExpectDrawnIsChosen(*window, "the list took the focus again");
        QTest::keyClick(window->ListView1, Qt::Key_Down);
        ExpectDrawnIsChosen(*window, "down");
        EXPECT_EQ(window->CurrentRow(), 0);
        QTest::keyClick(window->ListView1, Qt::Key_Down);
        ExpectDrawnIsChosen(*window, "down twice");
        EXPECT_EQ(window->CurrentRow(), 1);
        QTest::mouseClick(duzelt, Qt::LeftButton);
        EXPECT_EQ(edited, std::vector<std::string>{rows[1]});

        // The edit selected its row again; Ctrl+Space takes the choice off it, and then
        // nothing is drawn as chosen either.
        TabToList(*window);
        ExpectDrawnIsChosen(*window, "after the edit");
        EXPECT_EQ(window->CurrentRow(), 1);
        QTest::keyClick(window->ListView1, Qt::Key_Space, Qt::ControlModifier);
        ExpectDrawnIsChosen(*window, "ctrl+space");
        EXPECT_EQ(window->CurrentRow(), -1);
        QTest::mouseClick(duzelt, Qt::LeftButton);
        EXPECT_EQ(edited.size(), 1u);

        // A row chosen by a click and taken off by Ctrl and a click is no longer chosen.
        const QPoint third =
            window->ListView1->visualItemRect(window->ListView1->topLevelItem(2)).center();
        QTest::mouseClick(window->ListView1->viewport(), Qt::LeftButton, {}, third);
        ExpectDrawnIsChosen(*window, "click");
        EXPECT_EQ(window->CurrentRow(), 2);
        QTest::mouseClick(window->ListView1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          third);
        ExpectDrawnIsChosen(*window, "ctrl+click");
        EXPECT_EQ(window->CurrentRow(), -1);

        // "Sil" deletes the row the keys chose, the last one.
        TabToList(*window);
        QTest::keyClick(window->ListView1, Qt::Key_End);
        ExpectDrawnIsChosen(*window, "end");
        EXPECT_EQ(window->CurrentRow(), 2);
        QTest::mouseClick(sil, Qt::LeftButton);
        EXPECT_EQ(Rows(*window), std::vector<std::string>(rows.begin(), rows.begin() + 2));
        // The teacher list asks first; the others delete without asking.
        EXPECT_EQ(messages.shown.size(), which == 2 ? 1u : 0u);
        TabToList(*window);
        ExpectDrawnIsChosen(*window, "after the delete");
    }
}

} // namespace
