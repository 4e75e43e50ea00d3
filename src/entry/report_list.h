#pragma once

#include <QStringList>
#include <vector>

class QTreeWidget;

namespace entry {

// A read-only report list: one row per item, whole-row selection, grid lines between
// cells, columns in fixed places with these captions.
void SetUpReportList(QTreeWidget* list, const QStringList& columns, bool headerClicks);

// Every shown column as wide as its widest text and its caption, and the list at least as wide
// as its columns, up to nine tenths of the screen.
// A column with a minimum width (by position) is never narrower than it.
void FitColumnsToTexts(QTreeWidget* list, const std::vector<int>& minimumWidths = {});

} // namespace entry
