#pragma once

#include "config/database_open.h"
#include "config/secret_store.h"
#include "config/settings.h"
#include "db/connection.h"
#include "db/factory.h"
#include "store/plan_store.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

class QStatusBar;

namespace editor {
class TForm15;
class TForm40;
class TForm41;
} // namespace editor
namespace engine {
class Engine;
namespace qt {
class TForm19;
}
} // namespace engine
namespace entry {
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm16;
class TForm17;
class TForm20;
class TForm21;
class TForm33;
class TForm37;
class TForm38;
class TForm43;
class TForm44;
class TForm45;
class TForm46;
class TForm50;
class TForm51;
class TForm52;
class TForm53;
class TForm55;
class TForm56;
} // namespace entry

namespace app {

class TFormDBProgressBar;

// A transparent spot over a painted menu caption; any mouse button pressed on it runs
// its action at once.
class HotSpot : public QLabel {
public:
    HotSpot(const char* name, const QRect& rect, QWidget* parent);
    std::function<void()> action;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The one operator factory of the program, set by the main window's creation.
extern db::cTabloOperatorFactory* gFactory;

// The main window: the picture menu, the planning store, the connection and the factory.
class TForm1 : public QWidget {
public:
    TForm1(config::Settings& settings, config::SecretStore& secrets, config::PasswordPrompt prompt);
    ~TForm1() override;

    // Opens the database and builds the factory. When the database cannot be opened the
    // user is told which file and why, and false comes back: the program must end.
    bool FormCreate();
    // Creates every other window once, in the order of their numbers.
    void CreateWindows();
    // Runs once, at the first show.
    void FormShow();

    void LoadRegistrySettings();
    void SaveRegistrySettings();

    void Label1MouseDown();
    // The report run: the planning data loaded, the report tables filled, then the report
    // program started. A database error leaves the tables as they were and starts nothing.
    void Label9MouseDown();
    void Label15MouseDown();
    // The timetable: the weekly limits recomputed, the editor's grids sized to the period,
    // the run window's lesson counts written, then the editor shown.
    void Label8MouseDown();
    // The period plan dialog beside the menu, or brought to the front when it is open.
    void Label17MouseDown();
    void Label5MouseDown();
    void Label6MouseDown();
    // The class staff and the class-teacher-lesson windows open on the first class.
    void Label13MouseDown();
    void Label12MouseDown();

    std::unique_ptr<store::PlanStore> planStore;
    db::Connection ADOConnection1;
    std::unique_ptr<db::cTabloOperatorFactory> factory;
    config::DatabaseLogin login;

    QLabel* Image1;
    QStatusBar* StatusBar1;
    std::vector<HotSpot*> hotSpots;

    // Each list window creates its edit dialog.
    entry::TForm2* Form2 = nullptr;
    entry::TForm3* Form3 = nullptr;
    entry::TForm4* Form4 = nullptr;
    entry::TForm5* Form5 = nullptr;
    entry::TForm6* Form6 = nullptr;
    entry::TForm7* Form7 = nullptr;
    entry::TForm8* Form8 = nullptr;
    entry::TForm9* Form9 = nullptr;
    entry::TForm10* Form10 = nullptr;
    entry::TForm11* Form11 = nullptr;
    entry::TForm12* Form12 = nullptr;
    entry::TForm13* Form13 = nullptr;
    entry::TForm14* Form14 = nullptr;
    editor::TForm15* Form15 = nullptr;
    entry::TForm16* Form16 = nullptr;
    entry::TForm17* Form17 = nullptr;
    engine::qt::TForm19* Form19 = nullptr;
    entry::TForm20* Form20 = nullptr;
    entry::TForm21* Form21 = nullptr;
    entry::TForm33* Form33 = nullptr;
    entry::TForm37* Form37 = nullptr;
    entry::TForm38* Form38 = nullptr;
    editor::TForm40* Form40 = nullptr;
    editor::TForm41* Form41 = nullptr;
    entry::TForm43* Form43 = nullptr;
    entry::TForm44* Form44 = nullptr;
    entry::TForm45* Form45 = nullptr;
    entry::TForm46* Form46 = nullptr;
    entry::TForm50* Form50 = nullptr;
    entry::TForm51* Form51 = nullptr;
    entry::TForm52* Form52 = nullptr;
    entry::TForm53* Form53 = nullptr;
    TFormDBProgressBar* FormDBProgressBar = nullptr;
    entry::TForm55* Form55 = nullptr;
    entry::TForm56* Form56 = nullptr;
    // The assignment engine over the planning store, the editor and the run window.
    std::unique_ptr<engine::Engine> atama;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildMenu();

    config::Settings& settings_;
    config::SecretStore& secrets_;
    config::PasswordPrompt prompt_;
    bool shown_ = false;
};

// Exit code of the exit entry.
inline constexpr int kExitByMenu = 1;
// Exit code when the database cannot be opened at start-up.
inline constexpr int kExitNoDatabase = 2;

} // namespace app
