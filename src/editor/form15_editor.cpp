/*
 * Shows the timetable editor's window and turns keys, clicks and counter changes into calls on
 * EditorModel, whose state it then copies back into the widgets. A typical handler passes its
 * command to Run, which calls the model and then Sync. The grids keep no copy of the timetable:
 * their cell sources read the store and engineState_ when asked for a cell, so after a command
 * they only need a repaint. The constructor builds the widgets, but Connect has to follow before
 * the window is shown, because it creates the model and Run, Sync and FormShow return at once
 * without it. Opening loads through FormShow, and closing goes through reject, which writes
 * everything back and keeps the window open when that fails.
 */
#include "editor/form15_editor.h"

#include "config/outside_programs.h"
#include "editor/form40_clear.h"
#include "editor/form41_keys.h"
#include "editor/remaining_list.h"
#include "editor/timetable_grid.h"
#include "engine/qt/form19_run.h"
#include "entry/edit_dialog.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form3_lesson.h"
#include "ui/messages.h"
#include "ui/qt/modal.h"
#include "ui/qt/qt_controls.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace editor {

namespace {

// The three column widths are floors: FitColumns takes the larger of each and the measured text.
// The two row heights are handed to the grids as they are.
constexpr int kDayColumn = 120;
constexpr int kHourColumn = 54;
constexpr int kTotalsColumnWidth = 30;
constexpr int kDayRow = 16;
constexpr int kHeaderRow = 22;
// Names longer than this are cut in the grids rather than widening every hour column.
constexpr int kWidestHourColumn = 110;

// The circle spans 1.5 to 23.5 in a 25 pixel square, and its 1 pixel outline reaches half a pixel
// further on each side, so the antialiased edge is not cut. The gradient's centre lies up and to
// the left of the middle, which puts the highlight there.
QPixmap Ball(const QColor& colour) {
    QPixmap pixmap(25, 25);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shine(QPointF(9, 8), 14);
    shine.setColorAt(0, colour.lighter(190));
    shine.setColorAt(0.5, colour);
    shine.setColorAt(1, colour.darker(170));
    painter.setBrush(shine);
    painter.setPen(QPen(colour.darker(220), 1));
    painter.drawEllipse(QRectF(1.5, 1.5, 22, 22));
    return pixmap;
}

// QString::fromStdString reads the bytes as UTF-8, so the store's texts have to be in that
// encoding for Turkish letters to show properly.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter never presses a button by itself: it is one of the scheduler's working keys.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Builds the widgets and their signal connections only; the model comes with Connect. The side
// panel and the command bar must be built before the connections are made, since those need the
// widgets to exist.
TForm15::TForm15(store::PlanStore& store, db::cTabloOperatorFactory& factory,
                 config::Settings& settings, QWidget* parent)
    : QDialog(parent, Qt::Window), store_(store), factory_(factory), settings_(settings) {
    setObjectName("Form15");
    setWindowTitle("  Ders Programınızı Hazırlayabilirsiniz...");
    setModal(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    DrawGrid1 = new TimetableGrid(PageControl1);
    DrawGrid1->setObjectName("DrawGrid1");
    DrawGrid2 = new TimetableGrid(PageControl1);
    DrawGrid2->setObjectName("DrawGrid2");
    // The class page shows its grid but takes no clicks; the cell chosen in the teacher
    // grid stays marked on it.
    DrawGrid2->SetSelectable(false);
    // The tab order has to follow the Page enum, teacher 0 and class 1, because PageControl1Change
    // and Sync cast between the tab index and Page.
    PageControl1->addTab(DrawGrid1, "Öğretmen");
    PageControl1->addTab(DrawGrid2, "Sinif");
    // The source captures this and not the list itself: ListView1 is created further down by
    // BuildSidePanel, and the member is read when a cell is asked for. The list's selection and
    // focus are part of the state, so a change of either needs a repaint of this grid.
    DrawGrid1->SetCellSource([this](int col, int row) {
        const TeacherGridState g{engineState_.UpDown1Position, engineState_.UpDown2Position,
                                 ListHasSelection(), ListView1->hasFocus()};
        return TeacherCell(store_, g, col, row);
    });
    DrawGrid2->SetCellSource([this](int col, int row) {
        return ClassCell(store_, engineState_.UpDown2Position, col, row);
    });
    DrawGrid2->SetOverlay([this](QPainter& painter) { PaintOverlay(painter); });
    // On a narrow screen the hour columns give way down to their headers' width, so that
    // every hour of a day stays in view.
    const int narrowest = QFontMetrics(TimetableGrid::GridFont()).horizontalAdvance("16.Saat") + 8;
    for (TimetableGrid* grid : {DrawGrid1, DrawGrid2})
        grid->SetShrinkableColumns(1, store::kHoursPerDay, narrowest);

    // The grid column takes all spare width through its stretch of 1, while the side panel keeps
    // its fixed width.
    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    gridColumn_ = new QVBoxLayout;
    gridColumn_->setSpacing(6);
    gridColumn_->addWidget(PageControl1, 1);
    body->addLayout(gridColumn_, 1);
    body->addWidget(BuildSidePanel());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(body, 1);
    commandBar_ = BuildCommandBar();
    layout->addWidget(commandBar_);
    // Comes after the whole layout is in place, because ArrangeBoxes reads the window's layout,
    // the command bar's size hint and the boxes. The list has no model yet, so its column widths
    // are set only when Connect calls FitColumns again.
    SizeGrids(store.gunSayisi);

    // The keys work whichever control has the focus.
    AddKey("ak1", Qt::Key_F1, &TForm15::ak1Click);
    AddKey("Del1", Qt::Key_Delete, &TForm15::Del1Click);
    AddKey("EF31", Qt::Key_F3, &TForm15::EF31Click);
    AddKey("AktifSil1", Qt::Key_F5, &TForm15::AktifSil1Click);
    AddKey("teksaat1", Qt::Key_F7, &TForm15::teksaat1Click);
    AddKey("tumgun1", Qt::Key_F8, &TForm15::tumgun1Click);

    // valueChanged and currentChanged are also emitted when code sets the value, so Sync blocks
    // these signals while it writes, and the handlers return when syncing_ is set.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1Click(); });
    connect(UpDown2, &QSpinBox::valueChanged, this, [this] { UpDown2Click(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(RadioGroup3->Buttons(), &QButtonGroup::idClicked, this, [this] { RadioGroup3Click(); });
    connect(DrawGrid1, &TimetableGrid::cellSelected, this,
            [this](int col, int row) { DrawGrid1Click(col, row); });
    connect(DrawGrid1, &TimetableGrid::cellDoubleClicked, this, [this] { ak1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { suitempBitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { suitempBitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { suitempBitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { suitempBitBtn4Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { suitempBitBtn8Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { suitempBitBtn9Click(); });
    connect(suiButton3, &QPushButton::clicked, this, [this] { suiButton3Click(); });
    connect(suiButton1, &QPushButton::clicked, this, [this] { suiButton1Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { suitempBitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { suitempBitBtn6Click(); });
    // The number beside each box is the one TickDistribution expects. The boxes are connected by
    // clicked and not by toggled: Sync calls setChecked on them, which emits toggled but not
    // clicked, so showing the state does not run the command again.
    const std::pair<QCheckBox*, int> boxes[] = {{CheckBox2, 0}, {CheckBox3, 1}, {suiCheckBox1, 2}};
    for (const auto& [box, index] : boxes)
        connect(box, &QCheckBox::clicked, this,
                [this, index](bool checked) { CheckBoxClick(index, checked); });
    // The list is watched for focus changes and the two counters for the Del key; eventFilter
    // tells them apart by the watched object.
    ListView1->installEventFilter(this);
    for (QSpinBox* counter : {UpDown1, UpDown2})
        counter->installEventFilter(this);
}

// The list asks the editor's state for its rows to the last: it goes first.
TForm15::~TForm15() {
    // Child widgets are deleted by the base class, after this class's own members, model_ among
    // them, are gone. Without this line the view could still ask a list model that was built on
    // the destroyed EditorModel.
    ListView1->setModel(nullptr);
}

// Creates the list, the filter and the three boxes and stores them in the members that the
// constructor's connections and Sync use. The boxes share one container, boxes_, so that
// ArrangeBoxes can move them in one step.
QWidget* TForm15::BuildSidePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("SidePanel");
    auto* side = new QVBoxLayout(panel);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(6);
    sideColumn_ = side;

    ListCaption = new QLabel("KALAN   DERSLER", panel);
    ListCaption->setObjectName("ListCaption");
    ListCaption->setAlignment(Qt::AlignCenter);
    QFont bold = ListCaption->font();
    bold.setBold(true);
    ListCaption->setFont(bold);
    ListView1 = new QTreeView(panel);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAlternatingRowColors(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setStretchLastSection(false);
    side->addWidget(ListCaption);
    side->addWidget(ListView1, 1);

    // The items stand in the order of ListFilter: no filter 0, class 1, teacher 2. The index is
    // cast straight to that enum, so reordering them would change what each button filters by.
    RadioGroup3 = new ui::qt::QtRadioGroup("Filitre", panel);
    RadioGroup3->setObjectName("RadioGroup3");
    for (const char* item : {"Filitresiz", "Sınıf", "Öğretmen"})
        RadioGroup3->AddItem(item);
    RadioGroup3->SetColumns(3);
    RadioGroup3->SetItemIndex(0);
    side->addWidget(RadioGroup3);

    // The teacher, class and lesson boxes: under the list, or in a row under the grid.
    boxes_ = new QWidget(panel);
    boxes_->setObjectName("Boxes");
    boxesLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, boxes_);
    boxesLayout_->setContentsMargins(0, 0, 0, 0);
    boxesLayout_->setSpacing(6);
    side->addWidget(boxes_);

    auto* teachers = new QGroupBox("Öğretmenler", boxes_);
    teachers->setObjectName("GroupOgretmen");
    UpDown1 = new QSpinBox(teachers);
    UpDown1->setObjectName("UpDown1");
    // The counter holds only 1 until Sync raises its maximum to the number of teachers loaded.
    UpDown1->setRange(1, 1);
    UpDown1->setMinimumWidth(64);
    Edit1 = ReadOnlyEdit(teachers, "Edit1");
    Edit3 = ReadOnlyEdit(teachers, "Edit3");
    Edit4 = ReadOnlyEdit(teachers, "Edit4");
    BitBtn6 = Button(teachers, "BitBtn6", "Öğretmen Seç...");
    Label4 = new QLabel(teachers);
    Label4->setObjectName("Label4");
    Label1 = new QLabel(teachers);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(teachers);
    Label2->setObjectName("Label2");
    Image1 = new QLabel(teachers);
    Image1->setObjectName("Image1");
    Image1->setPixmap(Ball(QColor(30, 170, 60)));
    Image1->setFixedSize(25, 25);
    Image2 = new QLabel(teachers);
    Image2->setObjectName("Image2");
    Image2->setPixmap(Ball(QColor(210, 30, 30)));
    Image2->setFixedSize(25, 25);
    Image2->hide();
    auto* tg = new QGridLayout(teachers);
    tg->addWidget(UpDown1, 0, 0);
    tg->addWidget(Edit1, 0, 1, 1, 2);
    tg->addWidget(Edit3, 1, 0, 1, 2);
    tg->addWidget(Edit4, 1, 2);
    auto* status = new QHBoxLayout;
    status->addWidget(Label1);
    status->addSpacing(10);
    status->addWidget(Label2);
    status->addSpacing(10);
    status->addWidget(Label4);
    status->addStretch();
    // Both balls stand at the same place; one of them shows.
    auto* balls = new QGridLayout;
    balls->addWidget(Image1, 0, 0);
    balls->addWidget(Image2, 0, 0);
    status->addLayout(balls);
    tg->addLayout(status, 2, 0, 1, 3);
    tg->addWidget(BitBtn6, 3, 0, 1, 3);
    tg->setColumnStretch(1, 1);
    tg->setColumnStretch(2, 1);
    boxesLayout_->addWidget(teachers, 1, Qt::AlignTop);

    auto* classes = new QGroupBox("Sınıflar", boxes_);
    classes->setObjectName("GroupSinif");
    UpDown2 = new QSpinBox(classes);
    UpDown2->setObjectName("UpDown2");
    UpDown2->setRange(1, 1);
    UpDown2->setMinimumWidth(64);
    Edit2 = ReadOnlyEdit(classes, "Edit2");
    Edit5 = ReadOnlyEdit(classes, "Edit5");
    Edit5->setEnabled(false);
    Edit6 = ReadOnlyEdit(classes, "Edit6");
    Edit6->setEnabled(false);
    BitBtn5 = Button(classes, "BitBtn5", "Sınıf Seç...");
    auto* cg = new QGridLayout(classes);
    cg->addWidget(UpDown2, 0, 0);
    cg->addWidget(Edit2, 0, 1, 1, 2);
    cg->addWidget(Edit5, 1, 1);
    cg->addWidget(Edit6, 1, 2);
    cg->addWidget(BitBtn5, 2, 0, 1, 3);
    cg->setColumnStretch(1, 1);
    cg->setColumnStretch(2, 1);
    boxesLayout_->addWidget(classes, 1, Qt::AlignTop);

    auto* lesson = new QGroupBox("Ders", boxes_);
    lesson->setObjectName("GroupDers");
    // Holds the addresses of the members, so that the loop below can assign them: i = 0 creates
    // suiEdit1 and i = 5 creates suiEdit6.
    QLineEdit** edits[] = {&suiEdit1, &suiEdit2, &suiEdit3, &suiEdit4, &suiEdit5, &suiEdit6};
    for (int i = 0; i < 6; ++i) {
        *edits[i] = new QLineEdit(lesson);
        (*edits[i])->setObjectName(QString("suiEdit%1").arg(i + 1));
    }
    suiButton1 = Button(lesson, "suiButton1", "Uygula");
    auto* lg = new QGridLayout(lesson);
    lg->addWidget(suiEdit1, 0, 0, 1, 3);
    lg->addWidget(suiEdit2, 0, 3);
    const char* captions[] = {"TDS", "Blok", "H_Max", "H_Min"};
    // The captions belong to the last four edits: i = 0 puts TDS over suiEdit3 and i = 3 puts
    // H_Min over suiEdit6. suiButton1Click pairs the same labels with the same edits when it
    // reports a wrong number.
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(captions[i], lesson);
        caption->setObjectName(QString("LabelDers%1").arg(i + 1));
        caption->setAlignment(Qt::AlignCenter);
        lg->addWidget(caption, 1, i);
        lg->addWidget(*edits[i + 2], 2, i);
    }
    lg->addWidget(suiButton1, 3, 0, 1, 4);
    boxesLayout_->addWidget(lesson, 1, Qt::AlignTop);

    panel->setFixedWidth(330);
    return panel;
}

QWidget* TForm15::BuildCommandBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("CommandBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* rules = new QVBoxLayout;
    rules->setSpacing(2);
    CheckBox2 = new QCheckBox("DERSLERİ HAFTALARA EŞİT DAĞIT", bar);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox3 = new QCheckBox("DERSLERİ HAFTA AĞIRLIĞINA GÖRE DAĞIT-1", bar);
    CheckBox3->setObjectName("CheckBox3");
    suiCheckBox1 = new QCheckBox("DERSLERİ HAFTA AĞIRLIĞINA GÖRE DAĞIT-2", bar);
    suiCheckBox1->setObjectName("suiCheckBox1");
    for (QCheckBox* box : {CheckBox2, CheckBox3, suiCheckBox1})
        rules->addWidget(box);
    row->addLayout(rules);
    row->addStretch();
    BitBtn1 = Button(bar, "BitBtn1", "Atama Başlat");
    BitBtn2 = Button(bar, "BitBtn2", "Atama Sil");
    BitBtn8 = Button(bar, "BitBtn8", "Çak");
    BitBtn9 = Button(bar, "BitBtn9", "Çak Aç");
    BitBtn4 = Button(bar, "BitBtn4", "Tuşlar");
    suiButton3 = Button(bar, "suiButton3", "Uzak Bağlantı");
    BitBtn3 = Button(bar, "BitBtn3", "Kapat");
    QFont bold = BitBtn1->font();
    bold.setBold(true);
    BitBtn1->setFont(bold);
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn8, BitBtn9, BitBtn4, suiButton3, BitBtn3}) {
        button->setMinimumSize(104, 34);
        row->addWidget(button);
    }
    return bar;
}

// The action is added to the window with a window-wide shortcut, so it fires for a focused child
// widget too, unless that widget claims the key first. The object name identifies the action; the
// handler is called on this window.
void TForm15::AddKey(const char* name, const QKeySequence& key, void (TForm15::*handler)()) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    addAction(action);
}

// Makes the window usable and has to run before it is shown. The order matters: the list model
// needs the EditorModel, and the view has a selection model to connect to only after setModel.
void TForm15::Connect(engine::Engine& engine, const Windows& windows) {
    windows_ = windows;
    model_ = std::make_unique<EditorModel>(store_, factory_, engine, engineState_);
    listModel_ = new RemainingListModel(*model_, this);
    ListView1->setModel(listModel_);
    // Covers selection by keyboard as well as by mouse. The repaint stands apart from
    // ListView1Click because that returns early when the selection was cleared, and the teacher
    // grid has to be drawn anew in that case too.
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        DrawGrid1->viewport()->update();
        ListView1Click();
    });
    // Clicking the row that is already selected changes no selection, so only this signal brings
    // its lesson up again. For a newly clicked row both signals arrive and ListView1Click runs
    // twice with the same row.
    connect(ListView1, &QTreeView::clicked, this, [this] { ListView1Click(); });
    FitColumns();
}

// One row is added for the headers: 5 days give 6 rows, and a zero or negative count leaves the
// header row alone. The row heights are set before ArrangeBoxes, which measures the height of the
// grid's content.
void TForm15::SizeGrids(int gunSayisi) {
    const int rows = std::max(gunSayisi, 0) + 1;
    DrawGrid1->SetRowCount(rows);
    DrawGrid2->SetRowCount(rows);
    DrawGrid1->SetRowHeights(kHeaderRow, kDayRow);
    DrawGrid2->SetRowHeights(kHeaderRow, kDayRow);
    FitColumns();
    ArrangeBoxes();
}

// The boxes go under the grid where it keeps every day in view beside them, so that the
// remaining list takes the whole height of the side; otherwise they stay under the list.
void TForm15::ArrangeBoxes() {
    // Side by side, the boxes need the height of the tallest one. Size hints are used and not
    // current heights, so the figure does not depend on where the boxes stand now.
    int row = 0;
    for (const QGroupBox* box : boxes_->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        row = std::max(row, box->sizeHint().height());
    const QMargins margins = layout()->contentsMargins();
    // The height left for the grid column: the window without its margins, the command bar and the
    // gap above that bar.
    const int body = height() - margins.top() - margins.bottom() - layout()->spacing() -
                     commandBar_->sizeHint().height();
    // What the page control adds around its page: the tabs and the frame.
    const int pageFrame = PageControl1->sizeHint().height() - DrawGrid1->sizeHint().height();
    const int grid = pageFrame + DrawGrid1->ContentSize().height() + 2 * DrawGrid1->frameWidth();
    // With a body of 900, a tallest box of 200 and a spacing of 6, the boxes go below as long as
    // the grid needs no more than 694.
    const bool below = body - row - gridColumn_->spacing() >= grid;
    if (below == boxesBelow_)
        return;
    // boxesBelow_ has to match the layout that really holds the boxes, since the removal below
    // takes them out of the other one: with below true they leave sideColumn_ and join
    // gridColumn_. Returning early on no change spares a new layout at each resize.
    boxesBelow_ = below;
    (below ? sideColumn_ : gridColumn_)->removeWidget(boxes_);
    boxesLayout_->setDirection(below ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    (below ? gridColumn_ : sideColumn_)->addWidget(boxes_);
}

void TForm15::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangeBoxes();
}

// Columns of the sizes the grids are known by, widened where the loaded names or the
// headers would not fit.
void TForm15::FitColumns() {
    // Has to run again after each load, because the widths are measured from the names in the
    // store.
    const QFontMetrics grid(TimetableGrid::GridFont());
    int dayWidth = kDayColumn;
    for (int row = 1; row <= 7; ++row)
        dayWidth = std::max(
            dayWidth, grid.horizontalAdvance(Q(DayHeaderText(store_.BaslangicTarihi, row))) + 14);
    // Index 0 is skipped, as the store's arrays are read from 1 up to and including count. An
    // empty table gives 0, which leaves the floors and the header width to decide.
    auto widest = [&](auto&& textOf, int count) {
        int w = 0;
        for (int i = 1; i <= count; ++i)
            w = std::max(w, grid.horizontalAdvance(Q(textOf(i))));
        return w;
    };
    const int classes = store_.SinifCount();
    const int lessons = store_.DersCount();
    const int teachers = store_.OgretmenCount();
    const int header = grid.horizontalAdvance("16.Saat") + 12;
    const int lessonNames =
        widest([&](int i) { return store_.dersArray[i].DERS_KISA_ADI; }, lessons);
    // An hour cell on the teacher page must fit a class name or a lesson's short name; on the
    // class page it must fit a lesson's short name or a teacher's code. The wider one decides, so
    // all hour columns of a page are equal.
    const int teacherHour =
        std::max({kHourColumn, header,
                  widest([&](int i) { return store_.sinifArray[i].SINIF_ADI; }, classes) + 6,
                  lessonNames + 6});
    const int classHour =
        std::max({kHourColumn, header, lessonNames + 6,
                  widest([&](int i) { return store_.ogretmenArray[i].KODU; }, teachers) + 6});
    // Entry 0 is the day column and the rest are hours; the class grid has one more entry for its
    // totals. Only the hour columns are capped: a name 130 wide asks for 136 and gets 110, while
    // the day column keeps its full measured width.
    std::vector<int> teacherWidths(store::kHoursPerDay + 1,
                                   std::min(teacherHour, kWidestHourColumn));
    teacherWidths[0] = dayWidth;
    std::vector<int> classWidths(store::kHoursPerDay + 2, std::min(classHour, kWidestHourColumn));
    classWidths[0] = dayWidth;
    classWidths[kTotalsColumn] =
        std::max(kTotalsColumnWidth,
                 QFontMetrics(TimetableGrid::SmallFont()).horizontalAdvance("99 / 99") + 8);
    DrawGrid1->SetColumnWidths(teacherWidths);
    DrawGrid2->SetColumnWidths(classWidths);

    const QFontMetrics list(ListView1->font());
    const int listWidths[] = {
        std::max(110, widest([&](int i) { return store_.ogretmenArray[i].ADI; }, teachers) + 16),
        std::max(55, widest([&](int i) { return store_.sinifArray[i].SINIF_ADI; }, classes) + 16),
        std::max(45, lessonNames + 16), std::max(30, list.horizontalAdvance("Saat") + 16)};
    // Before Connect the list has no model and its header no sections to size.
    if (!listModel_)
        return;
    // Caps each visible column, so a long name cannot push the others out of the narrow panel: a
    // teacher's name 200 wide asks for 216 and gets 170.
    for (int c = 0; c < 4; ++c)
        ListView1->header()->resizeSection(c, std::min(listWidths[c], 170));
    ListView1->setColumnHidden(4, true);
    ListView1->setColumnHidden(5, true);
}

// A view without a model has no selection model, which is the case until Connect has run, and the
// teacher grid may ask before that.
bool TForm15::ListHasSelection() const {
    return ListView1->selectionModel() && ListView1->selectionModel()->hasSelection();
}

// The usual way from a handler to the model. The whole state is shown again afterwards, so a
// command need not tell which widgets it affected. If the command throws, Sync is not reached.
template <class F> void TForm15::Run(F&& command) {
    if (!model_)
        return;
    command(*model_);
    Sync();
}

// Copies the model's state into the widgets, never the other way. It has to leave syncing_ false
// at the end, or the counters, the tabs and the list would ignore the user from then on.
void TForm15::Sync() {
    if (!model_)
        return;
    EditorModel& m = *model_;
    // Covers what the signal blockers below do not: refilling the list can change its selection,
    // and that must not count as a click on a row.
    syncing_ = true;
    {
        const QSignalBlocker b1(UpDown1), b2(UpDown2), b3(PageControl1);
        // The maximum goes first because a spin box clamps its value to its range: with the
        // maximum still 1, setting teacher 12 of 40 would show 1. An empty table still gets a
        // maximum of 1.
        UpDown1->setMaximum(std::max(1, m.TeacherMax()));
        UpDown1->setValue(m.TeacherPos());
        UpDown2->setMaximum(std::max(1, m.ClassMax()));
        UpDown2->setValue(m.ClassPos());
        PageControl1->setCurrentIndex(static_cast<int>(m.activePage));
    }
    RadioGroup3->SetItemIndex(static_cast<int>(m.filter));
    const BoxTexts& t = m.boxes;
    Edit1->setText(Q(t.Edit1));
    Edit3->setText(Q(t.Edit3));
    Edit4->setText(Q(t.Edit4));
    Edit2->setText(Q(t.Edit2));
    Edit5->setText(Q(t.Edit5));
    Edit6->setText(Q(t.Edit6));
    Label1->setText(Q(t.Label1));
    Label2->setText(Q(t.Label2));
    Label2->setVisible(t.Label2Visible);
    Label4->setText(Q(t.Label4));
    Label4->setVisible(t.Label4Visible);
    Image1->setVisible(t.Image1Visible);
    Image2->setVisible(t.Image2Visible);
    // What the user typed into the lesson box stays until the editor shows another lesson.
    if (m.lesson != shownLesson_) {
        QLineEdit* edits[] = {suiEdit1, suiEdit2, suiEdit3, suiEdit4, suiEdit5, suiEdit6};
        for (int i = 0; i < 6; ++i)
            edits[i]->setText(Q(m.lesson[static_cast<std::size_t>(i)]));
        shownLesson_ = m.lesson;
    }
    // The boxes form no exclusive group of their own; ticking one shows the other two cleared
    // because all three are set from engineState_ here.
    CheckBox2->setChecked(engineState_.CheckBox2);
    CheckBox3->setChecked(engineState_.CheckBox3);
    suiCheckBox1->setChecked(engineState_.suiCheckBox1);
    // The list is told only of a real refill, so a command that leaves the rows alone does not
    // disturb the list's selection.
    if (m.listGeneration != shownListGeneration_) {
        listModel_->Refilled();
        shownListGeneration_ = m.listGeneration;
    }
    // Hours are columns and days are rows, so the hour is passed first.
    DrawGrid2->SetMarkedCell(m.selectedSaat, m.selectedGun);
    DrawGrid1->viewport()->update();
    DrawGrid2->viewport()->update();
    syncing_ = false;
}

// Paints over the class grid's finished cells: first the overlay's single cells, then one band per
// week in the totals column. Block 0 means there is no overlay.
void TForm15::PaintOverlay(QPainter& painter) {
    if (!model_ || model_->overlay.block == 0)
        return;
    const BlockOverlay& o = model_->overlay;
    for (const BlockOverlay::Cell& cell : o.cells) {
        const QRect rect = DrawGrid2->CellRect(cell.col, cell.row);
        if (!rect.isNull())
            TimetableGrid::DrawCell(painter, rect, OverlayCellPaint(cell));
    }
    if (DrawGrid2->ColCount() <= kTotalsColumn)
        return;
    // The bands reach below their week; under the last day row there is no grid to paint.
    const QRect lastRow = DrawGrid2->CellRect(kTotalsColumn, DrawGrid2->RowCount() - 1);
    // Intersecting with the existing clip keeps the painting inside the area being redrawn.
    // QRect::bottom() is the last pixel inside the rectangle, so a last row 16 high starting at
    // 100 has its bottom at 115 and needs a clip height of 116.
    painter.setClipRect(painter.clipBoundingRect().toRect().intersected(
        QRect(0, 0, DrawGrid2->viewport()->width(), lastRow.bottom() + 1)));
    for (int w = 0; w < kOverlayWeeks; ++w) {
        const QRect first = DrawGrid2->CellRect(kTotalsColumn, OverlayWeekRow(w));
        if (first.isNull())
            continue;
        TimetableGrid::DrawCell(painter, first.adjusted(0, 0, 0, kOverlayBandExtra),
                                OverlayWeekPaint(o, w));
    }
}

// --- Showing and closing -----------------------------------------------------------------

void TForm15::showEvent(QShowEvent* event) {
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. They must not run FormShow, which is for a real opening and would reconnect in the
    // middle of editing.
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The scheduler's working window takes the whole screen when it first opens.
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
    }
    FormShow();
}

void TForm15::FormShow() {
    if (!model_)
        return;
    // The model's generation starts at 0 and only grows, so it never equals -1 and the next Sync
    // is bound to refresh the list.
    shownListGeneration_ = -1;
    try {
        model_->FormShow(reconnect_);
    } catch (const std::exception& e) {
        // The closing below is queued with a zero timer, because this runs inside showEvent and
        // the showing has to finish first. With Loaded() false, SaveAll returns true without
        // writing, so reject goes through.
        ui::error(e.what());
        // Nothing was loaded that could be shown, edited or written back.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    FitColumns();
    Sync();
}

// Returns false only when the write to the database failed; having nothing to write counts as
// success. With alsoStore given, WriteBack is called even when the tables are not loaded, so the
// extra write still happens, but the snapshot is then left alone. The snapshot has to be filled
// before WriteBack. A settings error is shown and does not change the result, since the database
// is already written by then.
bool TForm15::SaveAll(const std::function<void()>& alsoStore) {
    if (!model_ || (!model_->Loaded() && !alsoStore))
        return true;
    const std::string what = alsoStore ? "Ders ve yerleşimler" : "Yerleşimler";
    try {
        if (model_->Loaded())
            model_->StoreWeekSnapshot();
        model_->WriteBack(alsoStore);
    } catch (const std::exception& e) {
        TellWriteFailed(what + " kaydedilemedi; hiçbir değişiklik yazılmadı. Yaptıklarınız "
                               "ekranda duruyor, yeniden deneyebilirsiniz.",
                        e);
        return false;
    }
    // The editor changes neither the week count nor the start: a settings file that cannot
    // take them again is told, and closing goes on.
    try {
        settings_.SaveRegistrySettings(store_);
    } catch (const config::SettingsError& e) {
        ui::error(what + " kaydedildi.\n" + e.what());
    }
    return true;
}

// A failed write stops the closing before the run window is hidden, so the user returns to the
// editor with the work still on screen.
bool TForm15::FormClose() {
    if (!SaveAll())
        return false;
    if (windows_.form19)
        windows_.form19->hide();
    return true;
}

// The close button and the window's own close box both end here, as QDialog's close event calls
// reject. If FormClose refuses, the dialog stays visible and QDialog ignores the close event.
void TForm15::reject() {
    if (FormClose())
        QDialog::reject();
}

void TForm15::keyPressEvent(QKeyEvent* event) {
    // Esc does not close the editor: closing writes everything back.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would call reject on Esc, so the key is taken here and not passed
        // on.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm15::eventFilter(QObject* watched, QEvent* event) {
    // The teacher grid is drawn differently depending on whether the list has the focus. The event
    // is not consumed: it goes on to the base class so that the list handles its focus as usual.
    if (watched == ListView1 &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        DrawGrid1->viewport()->update();
    // The counters' own edit would take Del for itself.
    if (event->type() == QEvent::ShortcutOverride && watched != ListView1 &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Qt first offers a shortcut key to the focused widget as a ShortcutOverride, and an
        // accepted offer turns it into plain typing. Leaving the event ignored and returning true
        // keeps the counter from accepting it, so Del reaches the Del1 action.
        event->ignore();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- Browsing ------------------------------------------------------------------------------

void TForm15::UpDown1Click() {
    if (syncing_)
        return;
    // A list row chosen for the previous teacher must not stay selected. The clearing calls
    // ListView1Click through the selection signal, which finds no row and returns, so the model is
    // called only once, by Run.
    ListView1->clearSelection();
    Run([&](EditorModel& m) { m.UpDown1Click(UpDown1->value()); });
}

void TForm15::UpDown2Click() {
    if (syncing_)
        return;
    Run([&](EditorModel& m) { m.UpDown2Click(UpDown2->value()); });
}

void TForm15::PageControl1Change() {
    if (syncing_)
        return;
    Run([&](EditorModel& m) {
        m.PageControl1Change(static_cast<Page>(PageControl1->currentIndex()));
    });
}

// Needs no check of syncing_: idClicked is emitted for a click on a button, not when code checks
// one.
void TForm15::RadioGroup3Click() {
    Run([&](EditorModel& m) {
        m.RadioGroup3Click(static_cast<ListFilter>(RadioGroup3->ItemIndex()));
    });
}

void TForm15::ListView1Click() {
    // A refill during Sync may change the selection; without this check that would start a command
    // while the widgets are being written.
    if (syncing_)
        return;
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.front().row();
    Run([&](EditorModel& m) { m.ListView1Click(row); });
}

// The grid reports column and row, the model takes day and hour, so the two are swapped: column 3
// in row 2 is day 2, hour 3. A cell selected while the focus is elsewhere leaves the model's cell
// as it was.
void TForm15::DrawGrid1Click(int col, int row) {
    if (!DrawGrid1->hasFocus())
        return;
    Run([&](EditorModel& m) { m.DrawGrid1Click(row, col); });
}

// --- Commands --------------------------------------------------------------------------------

void TForm15::ak1Click() {
    Run([](EditorModel& m) { m.ak1Click(); });
}

void TForm15::Del1Click() {
    Run([](EditorModel& m) { m.Del1Click(); });
}

void TForm15::EF31Click() {
    Run([](EditorModel& m) { m.EF31Click(); });
}

void TForm15::AktifSil1Click() {
    Run([](EditorModel& m) { m.AktifSil1Click(); });
}

// The grid's current cell is handed to the model first, since a cell selected without the focus
// was not passed on by DrawGrid1Click. When the grid lacks the focus the model keeps its cell and
// is told so by the flag. Run brings the widgets up to date after both calls.
void TForm15::teksaat1Click() {
    const bool focused = DrawGrid1->hasFocus();
    if (focused)
        model_->DrawGrid1Click(DrawGrid1->Row(), DrawGrid1->Col());
    Run([&](EditorModel& m) { m.teksaat1Click(focused); });
}

// Hands over the current cell in the same way as teksaat1Click before the command acts on it.
void TForm15::tumgun1Click() {
    const bool focused = DrawGrid1->hasFocus();
    if (focused)
        model_->DrawGrid1Click(DrawGrid1->Row(), DrawGrid1->Col());
    Run([&](EditorModel& m) { m.tumgun1Click(focused); });
}

void TForm15::suitempBitBtn1Click() {
    // Does not go through Run because the result decides whether the run window opens. A refusal
    // still ends in Sync, so whatever the checks changed in the model is shown.
    if (!model_ || !model_->StartChecks()) {
        Sync();
        return;
    }
    if (windows_.form19)
        ui::showModal(*windows_.form19);
    Run([](EditorModel& m) { m.AfterRun(); });
}

// The option is filled only when the dialog was accepted. AfterClearing runs in either case, with
// an empty option standing for no clearing applied.
void TForm15::suitempBitBtn2Click() {
    std::optional<ClearOption> applied;
    if (windows_.form40 && ui::showModal(*windows_.form40) == QDialog::Accepted)
        applied = windows_.form40->Option();
    Run([&](EditorModel& m) { m.AfterClearing(applied); });
}

void TForm15::suitempBitBtn3Click() {
    reject();
}

void TForm15::suitempBitBtn4Click() {
    if (!windows_.form41)
        return;
    windows_.form41->LoadKeys();
    ui::showModal(*windows_.form41);
}

void TForm15::suitempBitBtn8Click() {
    Run([](EditorModel& m) { m.suitempBitBtn8Click(); });
}

void TForm15::suitempBitBtn9Click() {
    Run([](EditorModel& m) { m.suitempBitBtn9Click(); });
}

void TForm15::suiButton3Click() {
    config::StartOutsideProgram(settings_, config::OutsideProgram::UzakBaglanti);
}

// "Uygula": the numbers are read and the lesson's blocks checked first, so that a wrong
// one stores nothing at all; then the placements are stored, the lesson after them, and
// everything is loaded again, since a changed lesson is cut into new blocks.
void TForm15::suiButton1Click() {
    // -1 means that no lesson is selected, so there is nothing to apply.
    if (!model_ || model_->selectedDersId == -1)
        return;
    QLineEdit* numbers[] = {suiEdit3, suiEdit4, suiEdit5, suiEdit6};
    const char* labels[] = {"TDS", "Blok", "H_Max", "H_Min"};
    std::int32_t values[4] = {};
    // Stops at the first field that cannot be read, before the lesson is fetched or anything is
    // written.
    for (int i = 0; i < 4; ++i)
        if (!entry::ReadNumberField(numbers[i], labels[i], values[i]))
            return;
    db::cTabloDersOperator& lessons = *factory_.dersOperator;
    // The record is read anew and only the six fields of the box are replaced, so Update gets the
    // others as they were stored. If the lesson is no longer found, the checks and the update are
    // skipped, but the placements are still saved and the tables reloaded.
    db::TDersRecordResult r = lessons.GetByIndex(model_->selectedDersId);
    if (r.found) {
        r.DERS_ADI = suiEdit1->text().toStdString();
        r.DERS_KISA_ADI = suiEdit2->text().toStdString();
        r.TDS = values[0];
        r.DERS_BLOGU = values[1];
        r.HAFTALIK_MAX = values[2];
        r.HAFTALIK_MIN = values[3];
        if (entry::RefuseLessonBlocks(r, suiEdit3, labels[0], suiEdit4, labels[1]))
            return;
    }
    if (const std::uint8_t code = r.found ? lessons.CheckForUpdate(r) : 0; code != 0) {
        lessons.ShowError(code);
        return;
    }
    // The placements and the lesson in one transaction: a failure of either stores neither.
    if (!SaveAll([&] {
            // Runs inside the transaction of WriteBack. The lambda refers to r and lessons by
            // reference, which holds because SaveAll calls it before returning.
            if (r.found)
                lessons.Update(r);
        }))
        return;
    // Reached only after SaveAll succeeded, so the placements made so far are already in the
    // database when the tables are read again.
    Run([&](EditorModel& m) { m.Reload(reconnect_); });
    // The lesson's short name may have changed, and the hour columns are measured from it.
    FitColumns();
}

void TForm15::suitempBitBtn6Click() {
    if (!windows_.form21)
        return;
    // The picker's result is passed on even when nothing was chosen; the found flag then tells the
    // model to fall back, and the index is not to be relied on.
    const db::TOgretmenRecordResult r = windows_.form21->Execute();
    Run([&](EditorModel& m) { m.ShowPickedTeacher(r.found != 0, r.INDEX); });
}

void TForm15::suitempBitBtn5Click() {
    if (!windows_.form20)
        return;
    const db::TSinifRecordResult r = windows_.form20->Execute();
    Run([&](EditorModel& m) { m.ShowPickedClass(r.found != 0, r.INDEX); });
}

// The tick the user just made is provisional: Sync sets all three boxes again from engineState_
// once the model has applied it.
void TForm15::CheckBoxClick(int box, bool checked) {
    Run([&](EditorModel& m) { m.TickDistribution(box, checked); });
}

} // namespace editor
