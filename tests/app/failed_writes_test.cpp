// The main menu's commands with their write refused: by a trigger on the table they write,
// or by a settings file that cannot be written. One message; the database and the settings
// file as before; what the program holds and shows as before; and a later use of the same
// entry goes through.
#include "app_fixture.h"
#include "db/value.h"
#include "editor/form15_editor.h"
#include "editor/timetable_grid.h"
#include "entry/form46_period.h"
#include "support/read_only_file.h"
#include "support/temp_db.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class MenuFailedWrite;

struct MenuFailedWriteCase {
    const char* name;
    // The message names the settings file (else the trigger's text).
    bool settingsFile;
    std::function<void(MenuFailedWrite&)> arrange;
    // The command, its write refused while it runs.
    std::function<void(MenuFailedWrite&)> command;
    std::function<std::string(MenuFailedWrite&)> state;
    // Once the write can go through again: the same entry once more.
    std::function<void(MenuFailedWrite&)> later;
    // True when something of the refused command reached a file.
    std::function<bool(MenuFailedWrite&)> stored;
};

std::ostream& operator<<(std::ostream& out, const MenuFailedWriteCase& c) {
    return out << c.name;
}

// The menu on a new database of a period of four weeks with one lesson.
class MenuFailedWrite : public AppTest, public testing::WithParamInterface<MenuFailedWriteCase> {
public:
    using AppTest::form;
    using AppTest::messages;
    using AppTest::settings;

    void SetUp() override {
        AppTest::SetUp();
        app::TForm1& f = Make();
        f.factory->SaveDetails(4, store::DateFromYmd(2024, 9, 2), 0);
        f.factory->dersOperator->InsertRow({{"DERS_ADI", db::Text("Matematik")},
                                            {"DERS_KISA_ADI", db::Text("MAT")},
                                            {"TDS", db::Int(8)},
                                            {"DERS_BLOGU", db::Int(2)}});
        f.show();
        f.factory->SetWeekCount(*f.planStore, f.planStore->HaftaSayisi);
        settings->SaveRegistrySettings(*f.planStore);
    }

    app::HotSpot* Spot(const char* name) { return form->findChild<app::HotSpot*>(name); }
    void Press(const char* spot) { QTest::mousePress(Spot(spot), Qt::LeftButton); }
    void Refuse(const std::string& when) {
        form->ADOConnection1.Exec("CREATE TRIGGER refuse " + when +
                                  " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    }
    void Lift() { form->ADOConnection1.Exec("DROP TRIGGER IF EXISTS refuse"); }
    std::string SettingsFile() { return settings->FileName().toStdString(); }

    // The database's tables and the settings file, as they are stored.
    std::string Files() {
        QFile file(settings->FileName());
        file.open(QIODevice::ReadOnly);
        return testing_support::DumpPlanningTables(form->ADOConnection1) +
               file.readAll().toStdString();
    }
    std::string Period() {
        const store::PlanStore& s = *form->planStore;
        return std::to_string(s.HaftaSayisi) + " " + std::to_string(s.BaslangicTarihi) + " " +
               std::to_string(s.gunSayisi) + " " + std::to_string(form->factory->haftaSayisi) +
               " " + std::to_string(form->factory->gunSayisi);
    }
    // The period dialog from the menu: three weeks chosen and "TAMAM", with the settings
    // file read-only or not; then closed by its title bar when it stayed open.
    void ChooseThreeWeeks(bool settingsReadOnly) {
        testing_support::ModalScript script([&](QDialog&) {
            form->Form46->ComboBox1->setCurrentIndex(2);
            std::optional<testing_support::ReadOnlyFile> readOnly;
            if (settingsReadOnly)
                readOnly.emplace(SettingsFile(), std::vector{DataDir() / "W3917" / "data"});
            QTest::mouseClick(form->Form46->BitBtn2, Qt::LeftButton);
        });
        Press("Label15");
    }
};

TEST_P(MenuFailedWrite, ChangesNothingAndIsToldOnce) {
    const MenuFailedWriteCase& c = GetParam();
    if (c.arrange)
        c.arrange(*this);
    const std::string files = Files();
    const std::string state = c.state(*this);
    messages.shown.clear();
    c.command(*this);
    Lift();
    ASSERT_EQ(messages.shown.size(), 1u) << messages.Last();
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Error);
    const std::string cause =
        c.settingsFile ? "Ayar dosyası yazılamadı: " + SettingsFile() : "disk dolu";
    EXPECT_NE(messages.Last().find(cause), std::string::npos) << messages.Last();
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(c.state(*this), state);

    messages.shown.clear();
    c.later(*this);
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    if (c.stored) {
        EXPECT_FALSE(c.stored(*this));
    }
}

const MenuFailedWriteCase kCases[] = {
    // The program goes on running, so that the user may mend the file and leave again.
    {"ExitSettingsReadOnly", true, nullptr,
     [](MenuFailedWrite& t) {
         testing_support::ReadOnlyFile readOnly(t.SettingsFile());
         t.Press("Label1");
     },
     [](MenuFailedWrite& t) {
         return t.Period() + " " + std::to_string(t.form->ADOConnection1.IsOpen());
     },
     [](MenuFailedWrite& t) {
         QTimer::singleShot(0, [&t] { t.Press("Label1"); });
         EXPECT_EQ(QCoreApplication::exec(), app::kExitByMenu);
     },
     nullptr},
    // The menu hands the factory the week count that was stored, not the one refused.
    {"PeriodOk", false, nullptr,
     [](MenuFailedWrite& t) {
         t.Refuse("BEFORE UPDATE ON TABLO_DETAILS");
         t.ChooseThreeWeeks(false);
     },
     [](MenuFailedWrite& t) { return t.Period(); },
     [](MenuFailedWrite& t) {
         testing_support::ModalScript script;
         t.Press("Label15");
     },
     [](MenuFailedWrite& t) {
         store::PlanStore read;
         t.settings->LoadRegistrySettings(read);
         return read.HaftaSayisi == 3 || t.form->factory->haftaSayisi == 3 ||
                db::ValueAsInt64(
                    t.form->ADOConnection1.Scalar("SELECT HaftaSayisi FROM TABLO_DETAILS")) == 3;
     }},
    {"PeriodOkSettingsReadOnly", true, nullptr,
     [](MenuFailedWrite& t) { t.ChooseThreeWeeks(true); },
     [](MenuFailedWrite& t) { return t.Period(); },
     [](MenuFailedWrite& t) {
         testing_support::ModalScript script;
         t.Press("Label15");
     },
     nullptr},
    // The lessons' weekly limits are refused before the editor is sized or shown.
    {"Timetable", false, nullptr,
     [](MenuFailedWrite& t) {
         t.Refuse("BEFORE UPDATE ON TABLO_DERS");
         testing_support::ModalScript script;
         t.Press("Label8");
         EXPECT_TRUE(script.shown.empty());
     },
     [](MenuFailedWrite& t) {
         return t.Period() + " " + std::to_string(t.form->Form15->DrawGrid1->RowCount());
     },
     [](MenuFailedWrite& t) {
         testing_support::ModalScript script;
         t.Press("Label8");
         EXPECT_EQ(script.shown, std::vector<QString>{"Form15"});
         EXPECT_EQ(t.form->Form15->DrawGrid1->RowCount(), 29);
     },
     nullptr},
    // The editor's close stores its placements; the settings it cannot write again are told
    // and it closes all the same.
    {"TimetableCloseSettingsReadOnly", true,
     [](MenuFailedWrite& t) {
         testing_support::ModalScript script;
         t.Press("Label8");
     },
     [](MenuFailedWrite& t) {
         testing_support::ModalScript script([&](QDialog& editor) {
             testing_support::ReadOnlyFile readOnly(t.SettingsFile());
             editor.reject();
             EXPECT_FALSE(editor.isVisible());
         });
         t.Press("Label8");
         EXPECT_NE(t.messages.Last().find("Yerleşimler kaydedildi."), std::string::npos);
     },
     [](MenuFailedWrite& t) { return t.Period(); },
     [](MenuFailedWrite& t) {
         testing_support::ModalScript script;
         t.Press("Label8");
     },
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(EveryCommand, MenuFailedWrite, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MenuFailedWriteCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
