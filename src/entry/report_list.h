#pragma once

#include <QStringList>

class QTreeWidget;

namespace entry {

// A read-only report list: one row per item, whole-row selection, grid lines between
// cells, columns in fixed places with these captions.
void SetUpReportList(QTreeWidget* list, const QStringList& columns, bool headerClicks);

// Every column as wide as its widest text and its caption, and the list at least as wide
// as its columns, up to nine tenths of the screen.
void FitColumnsToTexts(QTreeWidget* list);

} // namespace entry
