/*
 * Shows one teacher's lesson rows in a list and the hours per period and class in a grid below it.
 * Edit1's tag holds the teacher's key, and both fills read it, so it has to be set before
 * RefreshAll. A double click or Enter on a row goes through OpenRow to suitempButton2Click, which
 * takes the teacher off that row and refreshes both views. The list stays hidden until the window
 * is shown.
 */
#include "entry/form9_teacher_periods.h"

#include "entry/form21_teacher_picker.h"
#include "entry/form56_period_hours.h"
#include "entry/period_grid_view.h"
#include "entry/report_list.h"
#include "ui/qt/application.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace entry {
namespace {

// The narrow columns of the list: hours and cohort.
constexpr int kNarrowColumn = 40;
// The list shows up to this many rows (one spare below the last) before it scrolls.
constexpr int kListRows = 8;

} // namespace

TForm9::TForm9(db::cTabloOperatorFactory& factory, QWidget* parent)
    : PeriodBrowser("Form9", "ÖGRETMENLERE SANVEKLARDA VERDIGINIZ DERSLER VE TOPLAM SAATLERI",
                    *factory.ogretmenOperator, "Öğretmen Seç", parent),
      Edit2(new QLineEdit(this)), ListView1(new ui::qt::ListViewWidget(this)),
      Button4(new QPushButton("Duzenle", this)), factory_(factory), list_(ListView1) {
    Edit2->setObjectName("Edit2");
    ListView1->setObjectName("ListView1");
    Button4->setObjectName("Button4");

    SetUpReportList(ListView1, {"Sinif", "Ders", "HDS", "Devre"}, false);
    ListView1->setAlternatingRowColors(false);
    QPalette peach = ListView1->palette();
    peach.setColor(QPalette::Base, QColor(255, 201, 174));
    ListView1->setPalette(peach);
    // Lets eventFilter see the list's key presses before the list does, which is how Enter opens a
    // row.
    ListView1->installEventFilter(this);
    ListView1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ChooserBox("Ögretmen", {Edit2}));
    layout->addWidget(ListView1);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(ButtonRow({Button4}));

    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenRow(ListView1->indexOfTopLevelItem(item)); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm9::showEvent(QShowEvent* event) {
    PeriodBrowser::showEvent(event);
    FormShow();
}

void TForm9::FormShow() {
    ListView1->show();
}

// Told here: an error must not unwind through the list's own mouse and key handling, which
// would keep what it holds.
void TForm9::OpenRow(int row) {
    try {
        suitempButton2Click(row);
    } catch (...) {
        ui::qt::ShowCurrentException();
    }
}

// Enter on a row does what a double click does.
bool TForm9::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the number pad. Returning true ends the
        // event here, so neither the list nor the window acts on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenRow(list_.SelectedRow());
            return true;
        }
    }
    return PeriodBrowser::eventFilter(watched, event);
}

void TForm9::ShowOgretmen(const db::TOgretmenRecord& ogretmen) {
    Edit1->setText(QString::fromStdString(ogretmen.ADI));
    Edit1->tag = ogretmen.INDEX;
    Edit2->setText(QString::fromStdString(ogretmen.BRANSI));
}

// An unknown index leaves the teacher shown before in place and returns false.
bool TForm9::ShowByIndex(int index) {
    const db::TOgretmenRecordResult ogretmen = factory_.ogretmenOperator->GetByIndex(index);
    if (ogretmen.found)
        ShowOgretmen(ogretmen);
    return ogretmen.found;
}

void TForm9::BitBtn2Click() {
    if (!teacherPicker)
        return;
    const db::TOgretmenRecordResult ogretmen = teacherPicker->Execute();
    if (ogretmen.found)
        ShowOgretmen(ogretmen);
    else
        Edit1->tag = -1;
    RefreshAll();
}

// The window is fitted last, because FillList changes the list's minimum height.
void TForm9::RefreshAll() {
    FillList();
    FillGrid();
    adjustSize();
}

void TForm9::RefreshSelectedWeek() {
    RefreshAll();
}

void TForm9::FillList() {
    factory_.sodOperator->FillOgretmenHaftaListView(list_, Edit1->tag, 0);
    FitColumnsToTexts(ListView1);
    // The hours and cohort columns may grow with their texts but do not shrink below
    // kNarrowColumn.
    for (const int narrow : {2, 3})
        ListView1->setColumnWidth(narrow, std::max(ListView1->columnWidth(narrow), kNarrowColumn));
    // One spare row is added, then the height is held between 4 and 8 rows: an empty list gets 4,
    // five rows get 6 and twelve rows get 8 with scrolling.
    const int rows = std::clamp(list_.Count() + 1, 4, kListRows);
    // An empty list has no row to measure and gives a negative hint, so the height is then
    // estimated from the font.
    const int rowHeight = ListView1->sizeHintForRow(0) > 0 ? ListView1->sizeHintForRow(0)
                                                           : fontMetrics().height() + 6;
    ListView1->setMinimumHeight(ListView1->header()->sizeHint().height() + rows * rowHeight +
                                2 * ListView1->frameWidth());
}

void TForm9::FillGrid() {
    factory_.ogretmenOperator->FillSanvekSinifGrid(StringGrid1->Grid(), Edit1->tag);
    StringGrid1->Filled({});
}

void TForm9::suitempButton2Click(int row) {
    // The row can be -1 when nothing is selected or the clicked item is not a top-level one.
    if (row < 0 || row >= list_.Count())
        return;
    // The row's data is the record's key. The whole record is read again so that the update
    // changes the teacher alone and writes the other fields back as they are stored.
    db::TSodRecordResult sod =
        factory_.sodOperator->GetByIndex(static_cast<int>(list_.Item(row).data));
    if (!sod.found)
        return;
    // -1 stands for no teacher; the lesson row itself stays.
    sod.record.OGRETMEN_ID = -1;
    factory_.sodOperator->Update(sod.record);
    RefreshSelectedWeek();
}

// Fills the teacher box of the hours window, Edit7 and Edit8, and not the class box; the mode
// tells that window which of the two to use.
void TForm9::FillHoursGridBox(TForm56& grid) {
    grid.Edit7->tag = Edit1->tag;
    grid.Edit7->setText(Edit1->text());
    grid.Edit8->setText(Edit2->text());
    grid.mode = TForm56::kOgretmenMode;
}

} // namespace entry
