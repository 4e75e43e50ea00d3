/*
 * Edits one lesson-hour constraint: a lesson, held as the tag of its edit field, and a grid of
 * cells for days and hours. PrepareNew or PrepareEdit must run before the dialog is shown, since
 * they set the mode, the lesson and the constraint pointer that the later steps rely on. Clicks
 * change the cells array directly, and a confirm encodes it week by week into data_, which
 * CheckRecord tests and the opener's save reads through Data(). The cells belong to the dialog and
 * not to the constraint, so cancelling leaves the stored constraint untouched.
 */
#include "entry/form17_lesson_hour.h"

#include "db/factory.h"
#include "db/hour_texts.h"
#include "entry/form13_lesson_picker.h"
#include "entry/hour_grid.h"
#include "entry/tag_edit.h"
#include "entry/up_down.h"
#include "ui/messages.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace entry {

namespace {

// A small square of a cell colour with its meaning, for the legend under the grid.
QWidget* LegendEntry(const Rgb& colour, const QString& text, QWidget* parent) {
    auto* entry = new QWidget(parent);
    auto* swatch = new QLabel(entry);
    swatch->setFixedSize(16, 14);
    swatch->setStyleSheet(QString("background: rgb(%1, %2, %3); border: 1px solid #969fa9;")
                              .arg(colour.r)
                              .arg(colour.g)
                              .arg(colour.b));
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(swatch);
    layout->addWidget(new QLabel(text, entry));
    return entry;
}

} // namespace

TForm17::TForm17(const store::PlanStore& store, db::cTabloOperatorFactory& factory, TForm13& form13,
                 QWidget* parent)
    : EditDialog("Form17", "Ders Seçiniz", parent), Edit1(new TagEdit("Edit1", this)),
      UpDown1(new UpDown("UpDown1", this)), BitBtn3(new QPushButton("Ders Seç...", this)),
      DrawGrid1(new HourGrid("DrawGrid1")), BitBtn1(new QPushButton("Tamam", this)),
      BitBtn2(new QPushButton("Vazgeç", this)), store_(store), factory_(factory), form13_(form13),
      scroll_(new QScrollArea(this)) {
    BitBtn3->setObjectName("BitBtn3");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(240);
    UpDown1->SetRange(0, 100);
    BitBtn3->setAutoDefault(false);
    // The grid gets the address of this dialog's own array, so decoding, filling and clicking all
    // work on the same cells and nothing is copied back.
    DrawGrid1->SetCells(&cells);
    scroll_->setWidget(DrawGrid1);
    // The grid keeps the size SetupGrid gives it; a resizable area would stretch or squeeze it to
    // the viewport.
    scroll_->setWidgetResizable(false);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Tab reaches the grid where it stands, between the lesson and the buttons; the area
    // around it is no stop of its own.
    scroll_->setFocusPolicy(Qt::NoFocus);
    setTabOrder(BitBtn3, DrawGrid1);
    setTabOrder(DrawGrid1, BitBtn1);

    auto* lesson = new QHBoxLayout;
    auto* lessonLabel = new QLabel("Ders", this);
    lessonLabel->setBuddy(Edit1);
    lesson->addWidget(lessonLabel);
    lesson->addWidget(Edit1);
    lesson->addWidget(UpDown1);
    lesson->addWidget(BitBtn3);
    lesson->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LegendEntry(kAllowedColour, "Ders bu saatte başlayabilir", this));
    bottom->addSpacing(12);
    bottom->addWidget(LegendEntry(kForbiddenColour, "Başlayamaz", this));
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lesson);
    layout->addWidget(scroll_, 1);
    layout->addLayout(bottom);
    BitBtn1->setDefault(true);

    UpDown1->onStep = [this](bool up) { UpDown1Click(up); };
    DrawGrid1->onToggle = [this](int day, int hour) { DrawGrid1Click(day, hour); };
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Cancel(); });
}

// Shown for adding, hidden for editing, because the lesson of a stored constraint is fixed.
void TForm17::ShowBrowse(bool shown) {
    UpDown1->setVisible(shown);
    BitBtn3->setVisible(shown);
    Edit1->setEnabled(shown);
}

void TForm17::PrepareNew() {
    ShowBrowse(true);
    Prepare(EditMode::Add);
    // A null pointer is what makes FormToRecord treat the record as new, so one left from an
    // earlier edit must not remain.
    constraint_ = nullptr;
    Edit1->tag = factory_.dersOperator->GetMinIndex();
    Edit1->setText(
        QString::fromStdString(factory_.dersOperator->GetDersKisaAdi(Edit1->tag, false)));
    // Only the weeks beyond the period are filled; the shown weeks keep the cells of the last use.
    FillHiddenWeeks(cells, ShownWeeks(store_.HaftaSayisi));
}

void TForm17::PrepareEdit(db::cBaseDersSaatRelation& constraint) {
    ShowBrowse(false);
    Prepare(EditMode::Edit);
    // The pointer is kept until the next preparation and is read again on confirm, so the
    // constraint has to stay alive while the dialog is open.
    constraint_ = &constraint;
    Edit1->tag = constraint.DERS_ID;
    Edit1->setText(
        QString::fromStdString(factory_.dersOperator->GetDersKisaAdi(constraint.DERS_ID, false)));
    // This overwrites the shared cells, so a constraint added next starts from the ones decoded
    // here. The damaged weeks are told last, when lesson and grid are already in place.
    const std::vector<int> damaged = db::DecodeHaftaDigits(constraint.HAFTA, cells);
    SetupGrid();
    if (!damaged.empty())
        ui::warning(DamagedWeeksMessage(damaged));
}

void TForm17::SetupGrid() {
    DrawGrid1->SetupGrid(ShownDays(store_.HaftaSayisi), store_.BaslangicTarihi);
    // The whole grid in view when the screen has room for it.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // 160 pixels are kept free for the rest of the dialog. With 900 available the room is 740: a
    // grid 600 high fits and is shown whole, while one 1000 high gets a 740 high area, widened by
    // the scroll bar. With only 300 available the room is 140 and the height is held at 200.
    // Without a screen the grid counts as fitting.
    const int room = screen ? screen->availableGeometry().height() - 160 : DrawGrid1->height();
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    const bool fits = DrawGrid1->height() <= room;
    scroll_->setMinimumSize(DrawGrid1->width() + (fits ? 0 : bar),
                            fits ? DrawGrid1->height() : std::max(200, room));
}

void TForm17::showEvent(QShowEvent* event) {
    // PrepareNew does not size the grid, so it is done at every showing, with the period's current
    // weeks and start date.
    SetupGrid();
    EditDialog::showEvent(event);
    // This has to follow the base call, which puts the focus in the first field.
    DrawGrid1->setFocus();
}

void TForm17::UpDown1Click(bool up) {
    db::cTabloDersOperator& ders = *factory_.dersOperator;
    const int key = up ? ders.GetIndexAfter(Edit1->tag) : ders.GetIndexBefore(Edit1->tag);
    const db::TDersRecordResult lesson = ders.GetByIndex(key);
    if (lesson.found) {
        Edit1->setText(QString::fromStdString(lesson.DERS_ADI));
        Edit1->tag = lesson.INDEX;
    } else {
        // The tag -1 stands for no lesson; CheckRecord compares against it.
        Edit1->tag = -1;
    }
}

void TForm17::BitBtn3Click() {
    const db::TDersRecordResult lesson = form13_.SelectDers();
    if (lesson.found) {
        Edit1->setText(QString::fromStdString(lesson.DERS_ADI));
        Edit1->tag = lesson.INDEX;
    } else {
        Edit1->tag = -1;
    }
}

void TForm17::DrawGrid1Click(int day, int hour) {
    // The reference changes the cell in place, in the array the grid was given.
    std::int32_t& cell = cells[store::CellIndex(day, hour)];
    cell = ClickedCell(cell);
}

bool TForm17::FormToRecord() {
    data_ = {};
    // The tag alone decides which lesson is stored; the text is only for display.
    data_.DERS_ID = Edit1->tag;
    // The three columns no control sets: 0 for a new constraint, as stored when editing.
    if (constraint_) {
        data_.KISITLAMA_GUNU = constraint_->KISITLAMA_GUNU;
        data_.KISITLAMA_SAATI_BASLANGIC = constraint_->KISITLAMA_SAATI_BASLANGIC;
        data_.KISITLAMA_SAATI_BITIS = constraint_->KISITLAMA_SAATI_BITIS;
    } else {
        // A new constraint carries no hidden cells of an older one.
        FillHiddenWeeks(cells, ShownWeeks(store_.HaftaSayisi));
    }
    // Weeks count from 1 but HAFTA from 0, so week 1 goes into HAFTA[0]. Every week is encoded,
    // also those the grid does not show.
    for (int w = 1; w <= store::kMaxWeeks; ++w)
        data_.HAFTA[w - 1] = db::EncodeHaftaDigits(cells, w);
    return true;
}

bool TForm17::CheckRecord() {
    const bool adding = Mode() == EditMode::Add;
    // The search runs only when adding; when editing, the constraint would find itself and be
    // refused as a second one for its lesson.
    const bool hasOne =
        adding && factory_.dersSaatiKisitlamaOperator->FindRelationByDers(data_.DERS_ID);
    if (const auto refusal = ConstraintRefusal(data_.DERS_ID != -1, adding, hasOne)) {
        ui::warning(*refusal);
        return false;
    }
    return true;
}

} // namespace entry
