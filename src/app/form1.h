#pragma once

#include "app/database_open.h"
#include "app/secret_store.h"
#include "app/settings.h"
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
class TForm33;
class TForm37;
class TForm38;
class TForm46;
class TForm55;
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
    TForm1(Settings& settings, SecretStore& secrets, PasswordPrompt prompt);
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
    void Label10MouseDown();
    void Label11MouseDown();
    void Label15MouseDown();
    void Label16MouseDown();
    void Label18MouseDown();
    void Label8MouseDown();

    std::unique_ptr<store::PlanStore> planStore;
    db::Connection ADOConnection1;
    std::unique_ptr<db::cTabloOperatorFactory> factory;
    DatabaseLogin login;

    QLabel* Image1;
    QStatusBar* StatusBar1;
    std::vector<HotSpot*> hotSpots;

    editor::TForm15* Form15 = nullptr;
    engine::qt::TForm19* Form19 = nullptr;
    entry::TForm33* Form33 = nullptr;
    entry::TForm37* Form37 = nullptr;
    entry::TForm38* Form38 = nullptr;
    editor::TForm40* Form40 = nullptr;
    editor::TForm41* Form41 = nullptr;
    entry::TForm46* Form46 = nullptr;
    TFormDBProgressBar* FormDBProgressBar = nullptr;
    entry::TForm55* Form55 = nullptr;
    // The assignment engine over the planning store, the editor and the run window.
    std::unique_ptr<engine::Engine> atama;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildMenu();
    std::function<void()> ActionOf(const QString& name);

    Settings& settings_;
    SecretStore& secrets_;
    PasswordPrompt prompt_;
    bool shown_ = false;
};

// Exit code of the exit entry.
inline constexpr int kExitByMenu = 1;
// Exit code when the database cannot be opened at start-up.
inline constexpr int kExitNoDatabase = 2;

} // namespace app
