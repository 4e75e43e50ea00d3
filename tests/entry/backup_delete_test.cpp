/*
 * Drives two dialogs by mouse click against a real database file: one that empties groups of
 * planning tables, and one that lets go of the file for a backup program and takes it back. The
 * delete tests give each table one row, so a count of 0 or 1 tells whether a table was emptied or
 * spared. The backup tests act from a script that runs while the dialog is modal, and use a second
 * connection to play the part of the outside program. Both check the factory's in-memory lists as
 * well as the tables, since the two can differ until the lists are read again.
 */
#include "db/schema.h"
#include "entry/form38_backup.h"
#include "entry/form55_delete_records.h"
#include "entry_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

namespace {

const char* const kDone = "Bütün bilgiler silindi.";
const char* const kQuestion =
    "Silme isleminden sonra bilgiler kaybolacaktır. Silmeyi onaylıyor musunuz?";

// Tables emptied by each group, in the order of the tick boxes.
const std::vector<std::vector<std::string>> kGroupTables = {
    {"TABLO_DERS"},
    {"TABLO_SINIF", "TABLO_SINIF_GIRIS_CIKIS"},
    {"TABLO_OGRETMEN"},
    {"TABLO_SINIF_KADRO"},
    {"TABLO_ALAN_DERS"},
    {"TABLO_ATAMA", "TABLO_SOD"},
    {"TABLO_DERS_SAATI_KISITLAMA", "TABLO_DERS_VS_DERS_KISITLAMA"},
};
// No tick box may touch these tables. Fill gives each of them one row as well, so a count of 1
// proves it was left alone.
const std::vector<std::string> kNeverEmptied = {"TABLO_DETAILS", "TABLO_SAAT", "TABLO_SANVEK_TARIH",
                                                "TABLO_SINIF_DERS", "TABLO_OGRETMEN_DERS"};

class DeleteRecords : public EntryTest {
protected:
    DeleteRecords() { Fill(); }

    // One row in every planning table, and a dialog on a factory that has read them.
    void Fill() {
        // The old dialog was built on the factory, so it goes before the reconnect and a new one
        // is made after it.
        dialog.reset();
        for (const auto& group : kGroupTables)
            for (const std::string& table : group) {
                // Emptying before inserting leaves exactly one row however often Fill is called,
                // and the tests count on 0 or 1.
                db.connection.Exec("DELETE FROM \"" + table + "\"");
                db.connection.Exec("INSERT INTO \"" + table + "\" (\"INDEX\") VALUES (1)");
            }
        // Dropping these tables and letting CreateTables make them again gives them empty, ready
        // for the single row inserted below.
        for (const std::string& table : kNeverEmptied)
            db.connection.Exec("DROP TABLE IF EXISTS \"" + table + "\"");
        db::CreateTables(db.connection, db::PlanningTables());
        db.connection.Exec("UPDATE TABLO_DERS_VS_DERS_KISITLAMA SET KISITLAMA_TIPI = 1");
        db.factory->SaveDetails(4, 0, 0);
        db.connection.Exec("INSERT INTO TABLO_SAAT (\"INDEX\") VALUES (1)");
        db.connection.Exec("INSERT INTO TABLO_SANVEK_TARIH (Sanvek_No) VALUES (1)");
        db.connection.Exec("INSERT INTO TABLO_SINIF_DERS (SINIF_ID) VALUES (1)");
        db.connection.Exec("INSERT INTO TABLO_OGRETMEN_DERS (SINIF_ID) VALUES (1)");
        // The rows above were written by plain SQL. Reconnecting makes the factory read them, so
        // that its relation lists hold one entry each before a test starts.
        db.Reconnect();
        dialog = std::make_unique<entry::TForm55>(*db.factory);
        // Drops whatever was told during the setup, because the tests check the exact number of
        // messages.
        messages.shown.clear();
    }
    // Leaves exactly the given groups ticked. Ticking a box also ticks the ones that depend on it,
    // so the last loop clears those again: Tick({0}) first gets 0, 5 and 6 and ends with 0 alone.
    // This works because unticking a box changes no other.
    void Tick(const std::vector<int>& groups) {
        for (QCheckBox* box : dialog->CheckBoxes)
            box->setChecked(false);
        for (const int g : groups)
            dialog->CheckBoxes[g]->setChecked(true);
        for (int g = 0; g < 7; ++g)
            if (std::find(groups.begin(), groups.end(), g) == groups.end())
                dialog->CheckBoxes[g]->setChecked(false);
    }
    void PressOk() { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }

    std::unique_ptr<entry::TForm55> dialog;
};

TEST_F(DeleteRecords, CaptionsAndTickRules) {
    EXPECT_EQ(dialog->windowTitle(), "KAYIT SİL");
    EXPECT_EQ(dialog->BitBtn1->text(), "TAMAM");
    EXPECT_EQ(dialog->BitBtn2->text(), "ÇIKIŞ");
    const QStringList captions = {"Dersler",
                                  "Siniflar",
                                  "Ogretmenler",
                                  "Sinif Kadrolari",
                                  "Sinif Alan Tanimlamalari",
                                  "Sinif-Ogretmen-Ders",
                                  "Kisitlamalar"};
    for (int g = 0; g < 7; ++g) {
        EXPECT_EQ(dialog->CheckBoxes[g]->text(), captions[g]);
        EXPECT_FALSE(dialog->CheckBoxes[g]->isChecked());
    }
    // Entry g lists the boxes that are on after only box g was clicked, itself included. Ticking
    // box 1, the classes, must also tick 3, 4 and 5, while box 3 brings in nothing else.
    const std::vector<std::vector<int>> ticks = {{0, 5, 6}, {1, 3, 4, 5}, {2, 3, 5}, {3},
                                                 {4},       {5},          {6}};
    for (int g = 0; g < 7; ++g) {
        // The boxes of the previous round are still ticked and would hide a missing or wrong
        // dependency.
        Tick({});
        dialog->CheckBoxes[g]->setChecked(true);
        for (int other = 0; other < 7; ++other) {
            const bool expected =
                std::find(ticks[g].begin(), ticks[g].end(), other) != ticks[g].end();
            EXPECT_EQ(dialog->CheckBoxes[other]->isChecked(), expected) << g << " " << other;
        }
    }
    // Unticking changes no other box.
    Tick({});
    dialog->CheckBoxes[0]->setChecked(true);
    dialog->CheckBoxes[0]->setChecked(false);
    EXPECT_TRUE(dialog->CheckBoxes[5]->isChecked());
    EXPECT_TRUE(dialog->CheckBoxes[6]->isChecked());
}

TEST_F(DeleteRecords, EachGroupEmptiesExactlyItsTables) {
    for (int g = 0; g < 7; ++g) {
        // The round before emptied its tables, so each group starts from freshly filled ones.
        Fill();
        Tick({g});
        PressOk();
        // Two messages are expected in this order: the question, then the notice that all is done.
        ASSERT_EQ(messages.shown.size(), 2u) << g;
        EXPECT_EQ(messages.shown[0].text, kQuestion);
        EXPECT_TRUE(messages.shown[0].question);
        EXPECT_EQ(messages.Last(), kDone);
        for (int other = 0; other < 7; ++other)
            for (const std::string& table : kGroupTables[other])
                EXPECT_EQ(Count(table), other == g ? 0 : 1) << g << " " << table;
        for (const std::string& table : kNeverEmptied)
            EXPECT_EQ(Count(table), 1) << table;
    }
}

TEST_F(DeleteRecords, NoDeletesNothingAndNothingTickedStillTellsDone) {
    Tick({0});
    // With No as the answer the question stays the only message, so the closing notice must not
    // appear.
    messages.answers = {ui::Answer::No};
    PressOk();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Count("TABLO_DERS"), 1);

    // With no box ticked the closing notice still comes and each group table keeps its row. Only
    // the last message is checked here, not how many were shown.
    Tick({});
    messages.shown.clear();
    PressOk();
    EXPECT_EQ(messages.Last(), kDone);
    for (const auto& group : kGroupTables)
        for (const std::string& table : group)
            EXPECT_EQ(Count(table), 1) << table;
}

TEST_F(DeleteRecords, AFailingTableDeletesNothingAtAll) {
    // One table of group 5 refuses deletion while all seven groups are ticked. Each row must
    // survive, so whatever was deleted before the failure has to be rolled back with it.
    db.connection.Exec("CREATE TRIGGER engel BEFORE DELETE ON TABLO_SOD "
                       "BEGIN SELECT RAISE(ABORT, 'silinemez'); END");
    Tick({0, 1, 2, 3, 4, 5, 6});
    PressOk();
    ASSERT_EQ(messages.shown.size(), 2u);
    // The second message carries the database's own error text in place of the closing notice.
    EXPECT_NE(messages.Last().find("silinemez"), std::string::npos);
    for (const auto& group : kGroupTables)
        for (const std::string& table : group)
            EXPECT_EQ(Count(table), 1) << table;
}

TEST_F(DeleteRecords, ConstraintsGroupRebuildsTheRelationLists) {
    // Checked first, so that the empty lists at the end are known to come from the deletion and
    // not from a factory that never read the rows.
    ASSERT_EQ(db.factory->dersVsDersKisitlamaOperator->relations.size(), 1u);
    ASSERT_EQ(db.factory->dersSaatiKisitlamaOperator->relations.size(), 1u);
    Tick({6});
    PressOk();
    EXPECT_TRUE(db.factory->dersVsDersKisitlamaOperator->relations.empty());
    EXPECT_TRUE(db.factory->dersSaatiKisitlamaOperator->relations.empty());
}

class Backup : public EntryTest {
protected:
    Backup() : login{db.path, ""}, dialog(db.connection, login, *store, *db.factory, settings) {}
    // Declared before dialog because members are built in declaration order and the dialog is
    // constructed from login.
    config::DatabaseLogin login;
    entry::TForm38 dialog;
};

TEST_F(Backup, ReleasingTheFileClosesTheConnectionAndCloseTakesItBack) {
    EXPECT_EQ(dialog.windowTitle(), "Yedekleme");
    EXPECT_EQ(dialog.BitBtn1->text(), "Sunucudan Yedek yükle / Yedek al");
    const std::string program = db.dir.File("yedek.sh");
    std::ofstream(program) << "#!/bin/sh\n";
    // The script file needs the execute permission before it can be started as a program.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    settings.WriteText("YedekProgramYolu", program);
    // Showing the dialog blocks until it closes, so the steps to take meanwhile are handed over
    // beforehand and run while it is open.
    testing_support::ModalScript script([&](QDialog&) {
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(db.connection.IsOpen());
        EXPECT_TRUE(dialog.isVisible());
        // Meanwhile the backup program puts a constraint and a settings row in the file.
        {
            // The inner block closes this second connection before the dialog is told to take the
            // file back.
            db::Connection other;
            other.Open(db.path, "");
            other.Exec("INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA VALUES (1, 1, 2, 3)");
            db::cTabloOperatorFactory otherFactory(other);
            // These values differ from what the dialog's side holds, so finding 2, 45000 and 4 in
            // the store later proves that the row was read again after the backup.
            otherFactory.SaveDetails(2, 45000, 4);
        }
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(db.connection.IsOpen());
    EXPECT_EQ(db.factory->dersVsDersKisitlamaOperator->relations.size(), 1u);
    EXPECT_EQ(store->HaftaSayisi, 2);
    EXPECT_EQ(store->BaslangicTarihi, 45000);
    EXPECT_EQ(store->SubeParametresi, 4);
    EXPECT_EQ(db.factory->haftaSayisi, 2);
    // Two weeks of seven days make 14; the day count has to follow the week count in the factory
    // and in the store.
    EXPECT_EQ(db.factory->gunSayisi, 14);
    EXPECT_EQ(store->gunSayisi, 14);
    EXPECT_TRUE(messages.shown.empty());
}

// Closed by its close box, the window leaves the file released: the next database access
// opens it again by itself, and only "Kapat" would have read the relations afresh. A
// backup program that is not there is told, and the file stays released all the same.
TEST_F(Backup, AfterTheCloseBoxTheNextAccessOpensTheFileAgain) {
    // No file of this name is created, so starting the program fails.
    settings.WriteText("YedekProgramYolu", db.dir.File("yok"));
    // Remembered to show later that the list in memory did not change although the table gained a
    // row.
    const std::size_t relations = db.factory->dersVsDersKisitlamaOperator->relations.size();
    testing_support::ModalScript script([&](QDialog& d) {
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(
            messages.Last().find("Yedekleme programı başlatılamadı: dosya bulunamadı.\nYol: " +
                                 db.dir.File("yok")),
            std::string::npos)
            << messages.Last();
        EXPECT_NE(messages.Last().find("YedekProgramYolu"), std::string::npos);
        EXPECT_FALSE(db.connection.IsOpen());
        {
            db::Connection other;
            other.Open(db.path, "");
            other.Exec("INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA VALUES (1, 1, 2, 3)");
        }
        // Rejecting the dialog stands in for its close box and bypasses the button that takes the
        // file back.
        d.reject();
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(db.connection.IsOpen());
    // This count is itself the next database access. The connection is closed on the line before
    // and open on the line after, so the order of the three checks matters.
    EXPECT_EQ(Count("TABLO_DERS_VS_DERS_KISITLAMA"), 1);
    EXPECT_TRUE(db.connection.IsOpen());
    EXPECT_EQ(db.factory->dersVsDersKisitlamaOperator->relations.size(), relations);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(Backup, StartsTheBackupProgramAndRetriesCloseUntilTheFileIsBack) {
    const std::string marker = db.dir.File("yedek-calisti");
    const std::string program = db.dir.File("yedek.sh");
    // The script leaves a marker file, the only sign by which the test can tell that the program
    // really ran.
    std::ofstream(program) << "#!/bin/sh\ntouch '" << marker << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    settings.WriteText("YedekProgramYolu", program);
    const std::string away = db.path + ".tasindi";
    testing_support::ModalScript script([&](QDialog&) {
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        // The program runs on its own, so the test polls for the marker for up to 100 times 50 ms,
        // about five seconds. Waiting through qWait keeps Qt's events running meanwhile.
        for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i)
            QTest::qWait(50);
        EXPECT_TRUE(std::filesystem::exists(marker));
        // The backup program still holds the file elsewhere: "Kapat" tells and stays.
        std::filesystem::rename(db.path, away);
        // With the file moved away the connection cannot be restored, so the dialog must stay open
        // and name the path.
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.Last().find(db.path), std::string::npos);
        // Once the file is back under its name, the same button must succeed without any other
        // step.
        std::filesystem::rename(away, db.path);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(db.connection.IsOpen());
}

TEST_F(Backup, CloseWithoutBackupRewritesTheSettingsRowCreatingItWhenMissing) {
    // The whole table goes, not just its row, so closing has to create the table before it can
    // write.
    db.connection.Exec("DROP TABLE TABLO_DETAILS");
    testing_support::ModalScript script(
        [&](QDialog&) { QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton); });
    ui::showModal(dialog);
    // The missing row was told and replaced by the fallback, then written.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(store->HaftaSayisi, 6);
    EXPECT_EQ(Count("TABLO_DETAILS"), 1);
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar("SELECT HaftaSayisi FROM TABLO_DETAILS")), 6);
    // The fallback of six weeks gives 6 times 7, that is 42 days.
    EXPECT_EQ(db.factory->gunSayisi, 42);
}

} // namespace
