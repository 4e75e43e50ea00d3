#pragma once

#include "config/settings.h"
#include "db/factory.h"
#include "editor/editor_model.h"
#include "store/plan_store.h"
#include "ui/engine_state.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeView;
class QVBoxLayout;

namespace engine {
class Engine;
namespace qt {
class TForm19;
}
} // namespace engine
namespace entry {
class TForm20;
class TForm21;
} // namespace entry
namespace ui::qt {
class QtRadioGroup;
}

namespace editor {

class RemainingListModel;
class TForm40;
class TForm41;
class TimetableGrid;

// The timetable editor: one teacher's or one class's days against the sixteen hours, the
// blocks not yet placed, and every command on them. Each showing loads the database
// afresh; closing writes the changes back.
class TForm15 : public QDialog {
public:
    TForm15(store::PlanStore& store, db::cTabloOperatorFactory& factory, config::Settings& settings,
            QWidget* parent = nullptr);
    ~TForm15() override;

    // The windows the editor opens, and the engine that works on its store.
    struct Windows {
        engine::qt::TForm19* form19 = nullptr;
        TForm40* form40 = nullptr;
        TForm41* form41 = nullptr;
        entry::TForm20* form20 = nullptr; // class picker
        entry::TForm21* form21 = nullptr; // teacher picker
    };
    void Connect(engine::Engine& engine, const Windows& windows);
    // Reopens the database connection; every load starts with it.
    void SetReconnect(std::function<void()> reconnect) { reconnect_ = std::move(reconnect); }

    // The editor's state the engine reads and writes.
    ui::EditorEngineState& EngineState() { return engineState_; }
    EditorModel& Model() { return *model_; }

    // Both grids get a header row and one row per day of the period.
    void SizeGrids(int gunSayisi);

    void FormShow();
    // The write-back. False when it failed: the editor then stays open with all its work.
    bool FormClose();
    // The placements, every teacher's closed hours and the period settings stored, and
    // alsoStore's writes with them in one transaction; false after telling the user that
    // nothing could be stored.
    bool SaveAll(const std::function<void()>& alsoStore = {});

    void UpDown1Click();
    void UpDown2Click();
    void PageControl1Change();
    void RadioGroup3Click();
    void ListView1Click();
    void DrawGrid1Click(int col, int row);
    void ak1Click();
    void Del1Click();
    void EF31Click();
    void AktifSil1Click();
    void teksaat1Click();
    void tumgun1Click();
    void suitempBitBtn1Click();
    void suitempBitBtn2Click();
    void suitempBitBtn3Click();
    void suitempBitBtn4Click();
    void suitempBitBtn8Click();
    void suitempBitBtn9Click();
    void suiButton3Click();
    void suiButton1Click();
    void suitempBitBtn5Click();
    void suitempBitBtn6Click();
    void CheckBoxClick(int box, bool checked);

    // Shows the editor's state in the controls.
    void Sync();
    // Closing by the close box, "Kapat" or a test's script.
    void reject() override;

    QTabWidget* PageControl1;
    TimetableGrid* DrawGrid1;
    TimetableGrid* DrawGrid2;
    QLabel* ListCaption;
    QTreeView* ListView1;
    ui::qt::QtRadioGroup* RadioGroup3;
    QSpinBox* UpDown1;
    QLineEdit* Edit1;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* BitBtn6;
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Image1;
    QLabel* Image2;
    QSpinBox* UpDown2;
    QLineEdit* Edit2;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QPushButton* BitBtn5;
    QLineEdit* suiEdit1;
    QLineEdit* suiEdit2;
    QLineEdit* suiEdit3;
    QLineEdit* suiEdit4;
    QLineEdit* suiEdit5;
    QLineEdit* suiEdit6;
    QPushButton* suiButton1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* suiCheckBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtn4;
    QPushButton* suiButton3;
    QPushButton* BitBtn3;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildSidePanel();
    QWidget* BuildCommandBar();
    void AddKey(const char* name, const QKeySequence& key, void (TForm15::*handler)());
    void PaintOverlay(QPainter& painter);
    void FitColumns();
    void ArrangeBoxes();
    bool ListHasSelection() const;
    // Runs a command of the model and shows its outcome.
    template <class F> void Run(F&& command);

    store::PlanStore& store_;
    db::cTabloOperatorFactory& factory_;
    config::Settings& settings_;
    ui::EditorEngineState engineState_;
    std::unique_ptr<EditorModel> model_;
    Windows windows_;
    std::function<void()> reconnect_;
    RemainingListModel* listModel_ = nullptr;
    QVBoxLayout* gridColumn_ = nullptr;
    QVBoxLayout* sideColumn_ = nullptr;
    QWidget* boxes_ = nullptr;
    QBoxLayout* boxesLayout_ = nullptr;
    QWidget* commandBar_ = nullptr;
    bool boxesBelow_ = false;
    int shownListGeneration_ = -1;
    LessonTexts shownLesson_;
    bool syncing_ = false;
    bool placed_ = false;
};

} // namespace editor
