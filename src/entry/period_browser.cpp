/*
 * Steps through the rows of a table one at a time, with the key of the shown row held in Edit1's
 * tag. PrepareShow, the arrows and EditHours all go through ReadShownRow, which reads that key
 * again, so a row deleted in the meantime is noticed. Derived windows read and draw the row in
 * ShowByIndex, RefreshAll and FillGrid, and place the controls with ChooserBox and ButtonRow.
 */
#include "entry/period_browser.h"

#include "entry/form56_period_hours.h"
#include "entry/period_grid_view.h"
#include "entry/up_down.h"
#include "ui/qt/modal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace entry {

PeriodBrowser::PeriodBrowser(const char* objectName, const QString& caption,
                             db::cBaseDatabaseTableOperator& table, const QString& pickerTip,
                             QWidget* parent)
    : QDialog(parent), Edit1(new TagEdit("Edit1", this)), UpDown1(new UpDown("UpDown1", this)),
      BitBtn2(new QToolButton(this)), StringGrid1(new PeriodGrid("StringGrid1", 14, this)),
      BitBtn1(new QPushButton("Çik", this)), table_(table) {
    setObjectName(objectName);
    setWindowTitle(caption);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setIcon(BitBtn2->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BitBtn2->setIconSize(QSize(20, 20));
    BitBtn2->setToolTip(pickerTip);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setAutoDefault(false);

    UpDown1->onStep = [this](bool up) { UpDown1Click(up); };
    connect(BitBtn2, &QToolButton::clicked, this, [this] { PickerClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void PeriodBrowser::PrepareShow() {
    if (isFirstShow) {
        ShowFirst();
        // Cleared only after ShowFirst has returned; if that throws, the next call starts with the
        // first row again.
        isFirstShow = 0;
    } else {
        ReadShownRow();
        RefreshAll();
    }
}

void PeriodBrowser::ShowFirst() {
    ShowByIndex(table_.GetMinIndex());
    RefreshAll();
}

void PeriodBrowser::UpDown1Click(bool up) {
    // The step goes by the order of the keys, not by adding 1: with rows 3, 7 and 9 and 7 shown,
    // up leads to 9 and down to 3.
    const int next = up ? table_.GetIndexAfter(Edit1->tag) : table_.GetIndexBefore(Edit1->tag);
    if (!ShowByIndex(next))
        Edit1->tag = -1;
    PrepareShow();
}

void PeriodBrowser::EditHours() {
    if (!hoursGrid || Edit1->tag == db::kNoIndex)
        return;
    // The row is read again before its box is filled, so the hours grid never opens for a row that
    // is gone.
    if (!ReadShownRow()) {
        RefreshAll();
        return;
    }
    FillHoursGridBox(*hoursGrid);
    ui::showModal(*hoursGrid);
    // The row is read once more after the modal grid closes. While it exists only the period grid
    // needs filling; otherwise the whole window is refreshed.
    if (ReadShownRow())
        FillGrid();
    else
        RefreshAll();
}

bool PeriodBrowser::ReadShownRow() {
    if (Edit1->tag == db::kNoIndex)
        return false;
    if (ShowByIndex(Edit1->tag))
        return true;
    // With the tag reset, later calls stop at the first test and do not look for the deleted key
    // again.
    Edit1->tag = db::kNoIndex;
    Edit1->clear();
    for (QLineEdit* edit : others_)
        edit->clear();
    return false;
}

QGroupBox* PeriodBrowser::ChooserBox(const QString& title,
                                     std::initializer_list<QLineEdit*> others) {
    auto* box = new QGroupBox(title, this);
    auto* row = new QHBoxLayout(box);
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(220);
    row->addWidget(Edit1, 3);
    // Remembered so that ReadShownRow can clear these texts with Edit1's. A second call would
    // replace the list.
    others_.assign(others.begin(), others.end());
    for (QLineEdit* edit : others) {
        edit->setReadOnly(true);
        edit->setMinimumWidth(90);
        row->addWidget(edit, 1);
    }
    row->addWidget(UpDown1);
    row->addWidget(BitBtn2);
    return box;
}

// The layout returned has no parent yet; the caller must add it to the window's layout, which then
// owns it.
QLayout* PeriodBrowser::ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch();
    row->addWidget(BitBtn1);
    return row;
}

} // namespace entry
