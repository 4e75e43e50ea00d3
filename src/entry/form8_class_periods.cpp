/*
 * Shows one class's hours per period in a coloured grid, with a panel comparing its capacity with
 * its demand. The key in Edit1's tag drives everything: ShowSinif sets it, and the grid, the
 * totals and the hours window all read it. A class arrives either by index through ShowByIndex or
 * from the picker. RefreshAll then fills the grid before it works out the totals and fits the
 * window.
 */
#include "entry/form8_class_periods.h"

#include "entry/form20_class_picker.h"
#include "entry/form56_period_hours.h"
#include "entry/period_grid_view.h"
#include "entry/period_rules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace entry {
namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// Colours by position and text together, so it has to run after the cells are filled. Plain cells
// keep the colour they already have.
void ToneCells(PeriodGrid& grid) {
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            QTableWidgetItem* cell = grid.item(r, c);
            const CellTone tone = SanvekCellTone(c, r, cell->text().toStdString());
            if (tone != CellTone::Plain)
                cell->setForeground(tone == CellTone::Green ? kGreen : kRed);
        }
}

void PaintPanel(QLabel* panel, const QColor& colour) {
    panel->setStyleSheet(QString("QLabel { background: %1; color: white; font-weight: bold; "
                                 "border: 1px solid #6b7686; padding: 4px 12px; }")
                             .arg(colour.name()));
}

} // namespace

TForm8::TForm8(db::cTabloOperatorFactory& factory, QWidget* parent)
    : PeriodBrowser("Form8", "SINIFLARA SANVEKLARDA VERDIĞINIZ DERS SAATLERİ",
                    *factory.sinifOperator, "Sınıf Seç", parent),
      Edit2(new QLineEdit(this)), Edit3(new QLineEdit(this)), Panel1(new QLabel(this)),
      Button3(new QPushButton("Düzenle", this)), factory_(factory) {
    Edit2->setObjectName("Edit2");
    Edit3->setObjectName("Edit3");
    Panel1->setObjectName("Panel1");
    Button3->setObjectName("Button3");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumWidth(120);
    // Red is only the starting look; ShowTotals repaints the panel once there are figures to
    // compare.
    PaintPanel(Panel1, kRed);

    auto* top = new QHBoxLayout;
    top->addWidget(ChooserBox("Sinif", {Edit2, Edit3}), 1);
    top->addWidget(Panel1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(ButtonRow({Button3}));

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TForm8::ShowSinif(const db::TSinifRecord& sinif) {
    Edit1->setText(QString::fromStdString(sinif.SINIF_ADI));
    Edit1->tag = sinif.INDEX;
    Edit2->setText(QString::fromStdString(db::cTabloSinifOperator::GetAlanAdi(sinif.ALAN_ID)));
    Edit3->setText(QString::fromStdString(db::cTabloSinifOperator::GetSubeAdi(sinif.SUBE_ID)));
}

// When no class has this index, the class shown before stays, key included, and the caller learns
// it from the result.
bool TForm8::ShowByIndex(int index) {
    const db::TSinifRecordResult sinif = factory_.sinifOperator->GetByIndex(index);
    if (sinif.found)
        ShowSinif(sinif);
    return sinif.found;
}

void TForm8::BitBtn2Click() {
    if (!classPicker)
        return;
    const db::TSinifRecordResult sinif = classPicker->Execute();
    if (sinif.found)
        ShowSinif(sinif);
    else
        Edit1->tag = -1;
    PrepareShow();
}

void TForm8::FillGrid() {
    factory_.sinifOperator->FillSanvekDersGrid(StringGrid1->Grid(), Edit1->tag);
    StringGrid1->Filled({});
    // Toning comes last because it reads the texts that the operator has just written.
    ToneCells(*StringGrid1);
}

void TForm8::RefreshAll() {
    FillGrid();
    ShowTotals();
    adjustSize();
}

void TForm8::ShowTotals() {
    std::array<std::int32_t, 6> capacity{};
    std::array<std::int32_t, 6> demand{};
    factory_.sinifOperator->GetHaftaLoad(Edit1->tag, capacity, demand);
    // Only the first entry of each array is used here. Capacity 30 against demand 30 paints the
    // panel green; 30 against 28, or 28 against 30, paints it red.
    Panel1->setText(QString::fromStdString(TotalsText(capacity[0], demand[0])));
    PaintPanel(Panel1, capacity[0] == demand[0] ? kGreen : kRed);
}

// Hands the class over to the hours window. The tag carries the key and the texts are for display;
// the mode must be set as well, since the same window also serves teachers.
void TForm8::FillHoursGridBox(TForm56& grid) {
    grid.Edit1->tag = Edit1->tag;
    grid.Edit1->setText(Edit1->text());
    grid.Edit2->setText(Edit2->text());
    grid.Edit3->setText(Edit3->text());
    grid.mode = TForm56::kSinifMode;
}

} // namespace entry
