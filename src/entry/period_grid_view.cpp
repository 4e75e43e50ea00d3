/*
 * Shows hours per period in a table where chosen cells can be typed into. The grid is filled
 * through Grid(); Filled must follow, because it sets the flags that let a cell open an editor and
 * measures the content on which sizeHint works. The delegate creates the editor, passes typed text
 * to onTyping and reports a changed cell through onEdited. It also remembers the open editor,
 * which is how CommitEdit can end an edit from outside.
 */
#include "entry/period_grid_view.h"

#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyledItemDelegate>
#include <algorithm>

namespace entry {

// The cell editor of an hours cell: at most two digits. It keeps the open editor so that
// the grid can end an edit whichever control takes the focus.
class HoursCellDelegate : public QStyledItemDelegate {
public:
    explicit HoursCellDelegate(PeriodGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor =
            qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!editor)
            return nullptr;
        editor->setObjectName("CellEditor");
        editor->setMaxLength(2);
        // The pattern accepts the empty text too, so a cell can be cleared. It keeps out letters
        // and signs, which the length limit alone would let in.
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), editor));
        // textEdited fires for the user's typing only, not when the cell's value is loaded into
        // the editor. With the editor as context, the connection ends when the editor is
        // destroyed.
        QObject::connect(editor, &QLineEdit::textEdited, editor,
                         [grid = grid_, index](const QString& text) {
                             if (grid->onTyping)
                                 grid->onTyping(index.column(), index.row(), text);
                         });
        open_ = editor;
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Read before the base class writes the model, so the two texts can be compared: typing 4
        // over 4 does not call onEdited.
        const QString before = index.data().toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data().toString() != before && grid_->onEdited)
            grid_->onEdited(index.column(), index.row());
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // A newer editor may already be open when an older one is destroyed; open_ is cleared only
        // if it still means this one.
        if (open_ == editor)
            open_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void CommitOpen() {
        if (!open_)
            return;
        // Closing can lead to destroyEditor, which clears open_, so both signals use a local copy.
        // The commit has to come first, since closing alone drops the typed text.
        QWidget* editor = open_;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    PeriodGrid* grid_;
    mutable QPointer<QWidget> open_;
};

PeriodGrid::PeriodGrid(const char* objectName, int rows, QWidget* parent)
    : QTableWidget(rows, 3, parent), grid_(this), delegate_(new HoursCellDelegate(this)) {
    setObjectName(objectName);
    grid_.SetFixedRows(1);
    grid_.SetFixedCols(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click on the current cell edits it at once too, not after the double-click time.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemClicked, this,
            [this](QTableWidgetItem* cell) { EditCell(cell->column(), cell->row()); });
    setItemDelegate(delegate_);
    setWordWrap(false);
    // The total column takes what is left of the width; the rows never spread out.
    horizontalHeader()->setStretchLastSection(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void PeriodGrid::Filled(const std::function<bool(int col, int row)>& editable) {
    QFont heading = font();
    heading.setBold(true);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            // A cell the fill did not write may have no item yet, and it needs one to carry flags,
            // background and font.
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(r, c, cell);
            }
            const bool fixed = r < grid_.FixedRows() || c < grid_.FixedCols();
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (!fixed)
                flags |= Qt::ItemIsSelectable;
            // A heading stays read only whatever the predicate says, and an empty predicate makes
            // the whole grid read only.
            if (!fixed && editable && editable(c, r))
                flags |= Qt::ItemIsEditable;
            cell->setFlags(flags);
            cell->setBackground(fixed ? palette().button() : QBrush());
            cell->setFont(r == 0 ? heading : font());
        }
    content_ = QSize(2 * frameWidth(), 2 * frameWidth());
    for (int c = 0; c < columnCount(); ++c) {
        // A column whose texts need 60 pixels gets 68; one that needs 25 gets the minimum of 40.
        setColumnWidth(c, std::max(sizeHintForColumn(c) + 8, 40));
        content_.rwidth() += columnWidth(c);
    }
    for (int r = 0; r < rowCount(); ++r)
        content_.rheight() += rowHeight(r);
    // sizeHint reads content_, so the widths and heights must be summed up before this.
    setMinimumSize(sizeHint());
    updateGeometry();
}

void PeriodGrid::CommitEdit() {
    delegate_->CommitOpen();
}

void PeriodGrid::EditCell(int col, int row) {
    QTableWidgetItem* cell = item(row, col);
    if (!cell)
        return;
    setFocus();
    // Moving to another cell opens its edit already.
    setCurrentItem(cell);
    // indexWidget also returns an open cell editor, so the edit is started here only when the
    // change of current cell has not done it, as when the current cell is clicked again.
    if (!indexWidget(indexFromItem(cell)) && (cell->flags() & Qt::ItemIsEditable))
        editItem(cell);
}

// Room for every cell, up to most of the screen's width and half its height; beyond that
// the grid scrolls.
QSize PeriodGrid::sizeHint() const {
    const QScreen* display = screen();
    const QSize screenSize = display ? display->availableGeometry().size() : QSize(1400, 1000);
    const QSize room(screenSize.width() * 85 / 100, screenSize.height() / 2);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // On a screen area of 1400 by 1000 the room is 1190 by 500. With a 16 pixel scroll bar,
    // content of 1300 by 300 grows to 1300 by 316, leaving a strip for the horizontal bar, and is
    // then cut to 1190 by 316.
    QSize size = content_;
    if (size.width() > room.width())
        size.rheight() += bar;
    if (size.height() > room.height())
        size.rwidth() += bar;
    return size.boundedTo(room);
}

} // namespace entry
