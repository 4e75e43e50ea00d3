/*
 * Builds a dialog around a report list and routes its events to hooks that derived windows
 * override. Showing the window fills the list through Refresh; a double click or Enter leads to
 * EditCurrent, a header click to ColumnClick, and closing to FormClose. AddWith and
 * EditCurrentWith run a modal dialog and call Refresh again after a save. Rows are addressed by
 * position, which a Refresh may give to another row, so a key is read through RowData before the
 * list is filled anew.
 */
#include "entry/list_window.h"

#include "entry/report_list.h"
#include "ui/qt/title_room.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace entry {
namespace {

constexpr int kButtonGap = 24;

} // namespace

// list_ is built from ListView1, so ListView1 must stay declared before it: members are
// initialised in the order of their declaration.
ListWindow::ListWindow(const char* objectName, const QString& caption, const QStringList& columns,
                       const QString& countText, QWidget* parent)
    : QDialog(parent), ListView1(new ui::qt::ListViewWidget(this)),
      Label1(countText.isEmpty() ? nullptr : new QLabel(this)), list_(ListView1),
      countText_(countText), above_(new QVBoxLayout), beside_(new QVBoxLayout),
      body_(new QVBoxLayout), buttons_(new QHBoxLayout) {
    setObjectName(objectName);
    setWindowTitle(caption);
    ListView1->setObjectName("ListView1");
    if (Label1)
        Label1->setObjectName("Label1");

    SetUpReportList(ListView1, columns, true);
    ListView1->setMinimumHeight(320);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ListView1, 1);
    listRow->addLayout(beside_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(above_);
    layout->addLayout(listRow, 1);
    layout->addLayout(body_);
    if (Label1)
        layout->addWidget(Label1);
    layout->addLayout(buttons_);
    // However few and short the rows, the whole title shows.
    const QMargins margins = layout->contentsMargins();
    // The strut lies inside the margins, so they are taken off: a title of 300 with margins of 9
    // on both sides asks for 282.
    layout->addStrut(ui::qt::TitleBarWidth(*this) - margins.left() - margins.right());
    // Inside the constructor the virtual FitColumns called from here is this class's own; an
    // override in a derived window takes part only in later calls.
    ShowCount(0);

    ListView1->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { EditCurrent(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ColumnClick(column); });
}

int ListWindow::CurrentRow() const {
    return list_.SelectedRow();
}

std::int64_t ListWindow::RowData(int row) const {
    return list_.Item(row).data;
}

void ListWindow::SelectRow(int row) {
    if (row >= 0 && row < list_.Count())
        list_.SetSelectedRow(row);
    else
        ListView1->clearSelection();
}

void ListWindow::ShowCount(int count) {
    if (Label1)
        Label1->setText(countText_ + QString::number(count));
    FitColumns();
}

QPushButton* ListWindow::AddButton(const char* objectName, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    button->setAutoDefault(false);
    button->setMinimumWidth(88);
    buttons_->addWidget(button);
    return button;
}

// Never closed up: the buttons after it stay apart also in a narrow window.
void ListWindow::AddButtonGap() {
    buttons_->addItem(
        new QSpacerItem(kButtonGap, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
}

bool ListWindow::AddWith(EditDialog& dialog, const std::function<void()>& prepare,
                         const std::function<void()>& save) {
    prepare();
    if (!dialog.ShowAndSave(save))
        return false;
    Refresh();
    return true;
}

bool ListWindow::EditCurrentWith(EditDialog& dialog,
                                 const std::function<bool(std::int64_t)>& prepare,
                                 const std::function<void()>& save) {
    // The position is taken before the dialog opens because Refresh fills the list anew. The test
    // for -1 comes first, so RowData is never asked for a row that does not exist.
    const int position = CurrentRow();
    if (position < 0 || !prepare(RowData(position)))
        return false;
    if (!dialog.ShowAndSave(save))
        return false;
    Refresh();
    SelectRow(position);
    return true;
}

void ListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first fill happens here and not in the constructor, where the pure virtual Refresh
    // cannot be called.
    Refresh();
}

// The window closes even when what it saves on closing fails; the error is still told.
void ListWindow::done(int result) {
    try {
        // Runs before QDialog::done hides the window, so an override still finds it open.
        // Accepting, rejecting and the close icon all end in done.
        FormClose();
    } catch (...) {
        QDialog::done(result);
        throw;
    }
    QDialog::done(result);
}

// Enter on the list edits its current row, as a double click does.
bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditCurrent();
            // Taking the key press keeps it from the list and from the dialog, which would
            // otherwise handle Enter itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The list grows to show every column whole, up to most of the screen's width.
void ListWindow::SetColumnMinimumWidth(int column, int width) {
    // The vector grows only as far as needed, and columns skipped on the way get 0: a first call
    // for column 3 makes four entries. The width takes effect at the next FitColumns.
    if (column >= static_cast<int>(minimumWidths_.size()))
        minimumWidths_.resize(column + 1, 0);
    minimumWidths_[column] = width;
}

void ListWindow::FitColumns() {
    FitColumnsToTexts(ListView1, minimumWidths_);
}

} // namespace entry
