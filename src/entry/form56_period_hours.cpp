/*
 * Shows a grid of hours for one class or one teacher and saves what was typed. The mode decides
 * which operator fills and stores the grid, and the tag of Edit1 or Edit7 gives the key, so the
 * opener has to set both before showing the window. Each showing refills the grid through
 * FormShow. Button1Click moves the open edit into the grid, checks the hours cells and closes the
 * window only when the save succeeds.
 */
#include "entry/form56_period_hours.h"

#include "entry/period_grid_view.h"
#include "entry/period_rules.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace entry {
namespace {

// Without focus these boxes are skipped by the Tab key, which leaves it to the grid and the
// buttons.
QLineEdit* ReadOnly(QLineEdit* edit) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMinimumWidth(200);
    return edit;
}

} // namespace

TForm56::TForm56(db::cTabloOperatorFactory& factory, QWidget* parent)
    : QDialog(parent), GroupBox1(new QGroupBox("Sinif", this)),
      Edit1(new TagEdit("Edit1", GroupBox1)), Edit2(new QLineEdit(GroupBox1)),
      Edit3(new QLineEdit(GroupBox1)), GroupBox2(new QGroupBox("Ögretmen", this)),
      Edit7(new TagEdit("Edit7", GroupBox2)), Edit8(new QLineEdit(GroupBox2)),
      StringGrid1(new PeriodGrid("StringGrid1", 14, this)),
      Button1(new QPushButton("Kaydet", this)), Button2(new QPushButton("Iptal", this)),
      factory_(factory) {
    setObjectName("Form56");
    setWindowTitle("SINIFLARA SANVEKLARDA VERDIGINIZ DERS SAATLERI");
    GroupBox1->setObjectName("GroupBox1");
    GroupBox2->setObjectName("GroupBox2");
    // The boxes may not grow beyond their natural height, so extra window height goes to the grid,
    // which has the stretch factor.
    for (QGroupBox* box : {GroupBox1, GroupBox2})
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    Edit2->setObjectName("Edit2");
    Edit3->setObjectName("Edit3");
    Edit8->setObjectName("Edit8");
    Button1->setObjectName("Button1");
    Button2->setObjectName("Button2");
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(Edit1), Edit2, Edit3, static_cast<QLineEdit*>(Edit7), Edit8})
        ReadOnly(edit);

    auto* sinif = new QFormLayout(GroupBox1);
    sinif->addRow("Adı", Edit1);
    sinif->addRow("Alan", Edit2);
    sinif->addRow("Şube", Edit3);
    auto* ogretmen = new QFormLayout(GroupBox2);
    ogretmen->addRow("Adı", Edit7);
    ogretmen->addRow("Branşı", Edit8);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(GroupBox1);
    boxes->addWidget(GroupBox2);
    boxes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);

    // With default and auto-default off, Enter pressed while typing hours does not press a button
    // and close the window.
    Button1->setDefault(false);
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// Filling here rather than in the constructor lets one window serve many classes and teachers, as
// the mode and the tags differ from one showing to the next.
void TForm56::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm56::FormShow() {
    ui::StringGrid& grid = StringGrid1->Grid();
    // Any mode other than kOgretmenMode is treated as the class mode, here and again when saving,
    // so both places must test the same way.
    if (mode == kOgretmenMode)
        factory_.ogretmenOperator->FillSanvekSinifGrid(grid, Edit7->tag);
    else
        factory_.sinifOperator->FillSanvekDersGridActual(grid, Edit1->tag);
    GroupBox1->setVisible(mode != kOgretmenMode);
    GroupBox2->setVisible(mode == kOgretmenMode);
    // Comes after the fill because the predicate judges each cell by looking at the grid itself.
    StringGrid1->Filled([&grid](int col, int row) { return IsHoursCell(grid, col, row); });
    // The window fits the box now shown, not the one of the last showing.
    layout()->activate();
    adjustSize();
}

// Every hours cell is checked before anything is stored; a refused cell keeps the window
// open with everything typed and takes the edit.
void TForm56::Button1Click() {
    // Text still in an open cell editor is not yet in the grid; without this the last typed hour
    // would be neither checked nor saved.
    StringGrid1->CommitEdit();
    const ui::StringGrid& grid = StringGrid1->Grid();
    if (const auto bad = FirstBadHoursCell(grid, HoursColumns(grid))) {
        ShowBadHoursCell(grid, *bad);
        StringGrid1->EditCell(bad->col, bad->row);
        return;
    }
    ui::StringGrid& cells = StringGrid1->Grid();
    const bool stored = mode == kOgretmenMode
                            ? factory_.ogretmenOperator->SaveSanvekSinifGrid(cells, Edit7->tag)
                            : factory_.sinifOperator->SaveSanvekDersGrid(cells, Edit1->tag);
    // A save that reports false leaves the window open with the typed values still in the grid.
    if (stored)
        accept();
}

void TForm56::Button2Click() {
    reject();
}

} // namespace entry
