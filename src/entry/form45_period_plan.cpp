/*
 * Edits the lesson hours of one plan, chosen by branch and area, in a grid with lessons as columns
 * and periods as rows. Refill loads the plan together with planColumnKeys, which ties each grid
 * column to its database key, with -1 for a column that has none. Typed hours reach the database
 * through StringGrid1Exit, which runs shortly after a cell edit and before switching, adding,
 * deleting, pasting, applying, saving or closing. When it returns false a cell was refused, and
 * the action must stop so that the typing is not lost.
 */
#include "entry/form45_period_plan.h"

#include "entry/form13_lesson_picker.h"
#include "entry/period_grid_view.h"
#include "entry/period_rules.h"
#include "ui/messages.h"
#include "ui/qt/application.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace entry {
namespace {

constexpr int kPlanRows = 13;
constexpr int kPeriods = 12;

QComboBox* DropDown(const char* name, const std::vector<std::string>& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    box->setMinimumWidth(80);
    return box;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default in Qt, so without this Enter could press one of
    // them while the user works in the grid.
    button->setAutoDefault(false);
    return button;
}

QLabel* Caption(const char* name, const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// The entry at index k reads k + 1, which is why the handlers add 1 to ComboBox4's index to get
// the period.
std::vector<std::string> PeriodItems() {
    std::vector<std::string> items;
    for (int p = 1; p <= kPeriods; ++p)
        items.push_back(std::to_string(p));
    return items;
}

} // namespace

TForm45::TForm45(db::cTabloOperatorFactory& factory, TForm13& lessonPicker, QWidget* parent)
    : QDialog(parent), ComboBox1(DropDown("ComboBox1", {}, this)),
      ComboBox2(DropDown("ComboBox2", {}, this)),
      BitBtn1(Button("BitBtn1", "Alana Ders Ekle", this)),
      ComboBox3(DropDown("ComboBox3", {}, this)), BitBtn2(Button("BitBtn2", "Ders Sil", this)),
      StringGrid1(new PeriodGrid("StringGrid1", kPlanRows, this)),
      BitBtn3(Button("BitBtn3", "Alani Kopyala", this)),
      BitBtn4(Button("BitBtn4", "Alana Yapistir", this)),
      ComboBox4(DropDown("ComboBox4", {}, this)),
      BitBtn5(Button("BitBtn5", "Sanveku Uygula", this)),
      BitBtn6(Button("BitBtn6", "Kaydet", this)), BitBtn7(Button("BitBtn7", "Çikis", this)),
      factory_(factory), lessonPicker_(lessonPicker) {
    setObjectName("Form45");
    setWindowTitle("SANVEK PLANINIZI OLUSTURUNUZ");
    setModal(false);
    Label1 = Caption("Label1", "&Şube", ComboBox1, this);
    Label2 = Caption("Label2", "&Alan", ComboBox2, this);
    Label3 = Caption("Label3", "Sa&nvek", ComboBox4, this);
    ComboBox3->setMinimumWidth(120);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(ComboBox1);
    top->addSpacing(8);
    top->addWidget(Label2);
    top->addWidget(ComboBox2);
    top->addSpacing(16);
    top->addWidget(BitBtn1);
    top->addStretch();
    top->addWidget(ComboBox3);
    top->addWidget(BitBtn2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BitBtn3);
    bottom->addWidget(BitBtn4);
    bottom->addStretch();
    bottom->addWidget(Label3);
    bottom->addWidget(ComboBox4);
    bottom->addWidget(BitBtn5);
    bottom->addWidget(BitBtn6);
    bottom->addSpacing(16);
    bottom->addWidget(BitBtn7);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(bottom);

    // The grid reports column then row, while ShowRowTotal takes row then column.
    StringGrid1->onTyping = [this](int col, int row, const QString& text) {
        ShowRowTotal(row, col, text);
    };
    StringGrid1->onEdited = [this](int col, int row) { CellEdited(col, row); };
    // activated fires for the user's choice and not for clear or setCurrentIndex, so filling the
    // boxes or putting one back does not start ComboBoxChange again.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBoxChange(ComboBox1); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBoxChange(ComboBox2); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { close(); });
}

// A window already on screen is just brought forward: FormShow would go back to the first plan and
// load the grid over what is being typed.
void TForm45::ShowModeless() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    FormShow();
    show();
    raise();
    activateWindow();
}

void TForm45::FormShow() {
    const std::pair<QComboBox*, std::vector<std::string>> fills[] = {
        {ComboBox1, SubeItems()}, {ComboBox2, AlanItems()}, {ComboBox4, PeriodItems()}};
    for (const auto& [box, items] : fills) {
        box->clear();
        for (const std::string& item : items)
            box->addItem(QString::fromStdString(item));
    }
    // Index 0 of the branch and area boxes names no plan, so both start at 1; ComboBox4 has no
    // such entry and starts at 0, period 1. chosen_ is set by hand because setCurrentIndex does
    // not run ComboBoxChange.
    ComboBox1->setCurrentIndex(1);
    ComboBox2->setCurrentIndex(1);
    ComboBox4->setCurrentIndex(0);
    chosen_ = {1, 1};
    Refill();
}

// The code is built from positions in the two boxes, so the order of their entries matters.
int TForm45::CurrentCode() const {
    return db::PlanCode(ComboBox1->currentIndex(), ComboBox2->currentIndex());
}

void TForm45::Refill() {
    // The grid's content is about to be replaced, so a store still queued by CellEdited must find
    // nothing to do.
    storePending_ = false;
    ui::StringGrid& grid = StringGrid1->Grid();
    factory_.alanDersOperator->FillPlanGrid(grid, planColumnKeys, CurrentCode());
    // The test accepts cells in a period row whose column has a lesson key. The size check comes
    // before the lookup because the grid may have columns beyond planColumnKeys, such as the
    // total.
    StringGrid1->Filled([this](int col, int row) {
        return row >= kFirstPeriodRow && row <= kLastPeriodRow &&
               col < static_cast<int>(planColumnKeys.size()) && planColumnKeys[col] != -1;
    });
    // Must follow the grid, since BitBtn2Click turns an entry's index into a grid column.
    ComboBox3->clear();
    for (const std::string& item : DeleteListItems(grid))
        ComboBox3->addItem(QString::fromStdString(item));
    ComboBox3->setCurrentIndex(0);
    adjustSize();
}

// What was typed belongs to the plan shown: it is stored before another plan is shown.
// When it cannot be stored (a refused cell, or a write that fails) the drop-down goes back
// to the plan shown.
void TForm45::ComboBoxChange(QComboBox* changed) {
    const auto back = [&] {
        changed->setCurrentIndex(changed == ComboBox1 ? chosen_.sube : chosen_.alan);
    };
    bool stored = false;
    try {
        // The box already shows the new choice here, but planColumnKeys still belongs to the old
        // plan, so the typed hours go to the rows they were typed for.
        stored = StringGrid1Exit();
    } catch (...) {
        back();
        // Told here: an error must not unwind through the drop-down's own event handling,
        // which would keep what it holds.
        ui::qt::ShowCurrentException();
        return;
    }
    if (!stored) {
        back();
        return;
    }
    chosen_ = {ComboBox1->currentIndex(), ComboBox2->currentIndex()};
    // With index 0 in either box there is no plan to load, so the grid stays as it is and the user
    // is asked to choose.
    if (chosen_.sube > 0 && chosen_.alan > 0)
        Refill();
    else
        ui::warning("Alan Seciniz.");
}

// While a cell is being typed in, the grid still holds its old text, so the typed text stands in
// for it: with cells 2 and 3 and a 4 being typed over the 3, the total is taken from 2 and 4. A
// typedCol of -1 matches no column and takes all cells from the grid. The result goes into the
// last column.
void TForm45::ShowRowTotal(int row, int typedCol, const QString& typed) {
    if (row < kFirstPeriodRow || row > kLastPeriodRow)
        return;
    const ui::StringGrid& grid = StringGrid1->Grid();
    std::vector<std::string> cells;
    for (const int c : PlanLessonColumns(planColumnKeys, grid.ColCount()))
        cells.push_back(c == typedCol ? typed.toStdString() : grid.Cell(c, row));
    StringGrid1->Grid().SetCell(grid.ColCount() - 1, row, std::to_string(RowTotal(cells)));
}

void TForm45::StringGrid1KeyUp() {
    for (int r = kFirstPeriodRow; r <= kLastPeriodRow; ++r)
        ShowRowTotal(r, -1, {});
}

// The store runs once the edit has closed, so that a message never opens in the middle of
// the cell's commit.
void TForm45::CellEdited(int, int row) {
    ShowRowTotal(row, -1, {});
    // Several edits may queue several calls; the first store clears the flag and the later calls
    // then do nothing. Passing this as the timer's context drops the call if the window is
    // destroyed first.
    storePending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (storePending_)
            StringGrid1Exit();
    });
}

bool TForm45::StringGrid1Exit() {
    // The open editor's text must be in the grid before the grid is stored. The flag is cleared
    // after the commit, because a commit reported through onEdited sets it again, and before the
    // store, so that a write that throws is not repeated by the queued call.
    StringGrid1->CommitEdit();
    storePending_ = false;
    const auto bad = StorePlanGrid(*factory_.alanDersOperator, StringGrid1->Grid(), planColumnKeys);
    // The refused cell is opened for editing again, and the caller gets false.
    if (bad)
        StringGrid1->EditCell(bad->col, bad->row);
    return !bad;
}

void TForm45::BitBtn1Click() {
    // Stored first because the Refill at the end loads the grid from the database and would wipe
    // hours not yet written.
    if (!StringGrid1Exit())
        return;
    const db::TDersRecordResult ders = lessonPicker_.SelectDers();
    const std::string kisaAdi = ders.found ? ders.DERS_KISA_ADI : std::string();
    std::vector<std::string> names;
    const int n = factory_.alanDersOperator->GetDersKisaAdlari(names, CurrentCode());
    // The names are counted from 1 to n. A plan takes a short name once, so a match ends the
    // handler before anything is inserted.
    for (int k = 1; k <= n; ++k)
        if (names[k] == kisaAdi) {
            ui::warning("Aynı isimli dersten birden fazla kaydedilemez.");
            return;
        }
    if (ders.found) {
        db::TAlanDersRecord plan;
        plan.ALAN_ID = CurrentCode();
        plan.DERS_KISA_ADI = kisaAdi;
        factory_.alanDersOperator->Insert(plan);
    } else {
        ui::error("Hata Olustu.");
    }
    Refill();
}

void TForm45::BitBtn2Click() {
    if (!StringGrid1Exit())
        return;
    // Entry 0 stands for column 1, so the third entry, index 2, means column 3. An empty list has
    // index -1 and gives column 0. The bounds are tested before the key is read, and a key of -1
    // means there is no lesson to delete.
    const int column = ComboBox3->currentIndex() + 1;
    if (column >= kFirstLessonColumn && column < static_cast<int>(planColumnKeys.size()) &&
        planColumnKeys[column] != -1)
        factory_.alanDersOperator->DeleteByIndex(planColumnKeys[column]);
    Refill();
}

// Keeps the positions of the plan, not its hours, so a paste copies what is stored at that time.
// Without a full choice the plan remembered earlier stays.
void TForm45::BitBtn3Click() {
    if (ComboBox1->currentIndex() >= 1 && ComboBox2->currentIndex() >= 1)
        copySourcePlan = {ComboBox1->currentIndex(), ComboBox2->currentIndex()};
}

void TForm45::BitBtn4Click() {
    if (!StringGrid1Exit())
        return;
    // Both the plan shown and the remembered one must be real plans; before the first copy, or
    // with index 0 in a box, nothing is pasted.
    if (ComboBox1->currentIndex() <= 0 || ComboBox2->currentIndex() <= 0 ||
        copySourcePlan.sube <= 0 || copySourcePlan.alan <= 0)
        return;
    factory_.alanDersOperator->CopyPlan(db::PlanCode(copySourcePlan.sube, copySourcePlan.alan),
                                        CurrentCode());
    Refill();
}

void TForm45::BitBtn5Click() {
    // ApplySanvekPlan gets the factory and the period but not the grid, so the typed hours must be
    // in the database before it runs.
    if (StringGrid1Exit())
        ApplySanvekPlan(factory_, ComboBox4->currentIndex() + 1);
}

void TForm45::BitBtn6Click() {
    // As in BitBtn5Click, a refused cell stops the action, and index 0 is passed on as period 1.
    if (StringGrid1Exit())
        SaveSanvekPeriod(factory_, ComboBox4->currentIndex() + 1);
}

// Every way of closing stores the typed hours first; a refused cell keeps the window open.
void TForm45::done(int result) {
    // Closing the window also ends up here, since QDialog turns close() into reject() and that
    // into done(). Returning before the base call leaves the dialog visible with the refused cell
    // open.
    if (!StringGrid1Exit())
        return;
    QDialog::done(result);
}

} // namespace entry
