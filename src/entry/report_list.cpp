#include "entry/report_list.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>

namespace entry {

void SetUpReportList(QTreeWidget* list, const QStringList& columns, bool headerClicks) {
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    // Lets Qt measure one row for all, so rows of differing heights must not be added.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionsClickable(headerClicks);
    list->header()->setStretchLastSection(true);
    // Grid lines between cells; the selected row keeps its highlight while the focus is
    // elsewhere in the window.
    list->setStyleSheet(
        "QTreeView::item { border-right: 1px solid #d5dce6; border-bottom: 1px solid #d5dce6; "
        "padding: 2px 4px; }"
        "QTreeView::item:selected { background: palette(highlight); "
        "color: palette(highlighted-text); }");
}

void FitColumnsToTexts(QTreeWidget* list, const std::vector<int>& minimumWidths) {
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->isColumnHidden(c))
            continue;
        // From the texts, never from the column's present width: the last column is
        // stretched over the rest of the list, and would grow at every fit.
        const int texts = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c);
        const int header = list->header()->sectionSizeHint(c);
        const int minimum = c < static_cast<int>(minimumWidths.size()) ? minimumWidths[c] : 0;
        const int width = std::max(std::max(texts, header) + 12, minimum);
        list->setColumnWidth(c, width);
        total += width;
    }
    total += 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    const QScreen* screen = list->screen();
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : total;
    list->setMinimumWidth(std::min(total, room));
}

} // namespace entry
