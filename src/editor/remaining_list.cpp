/*
 * Serves the editor's remaining blocks to a table view without keeping a copy: listCount sets the
 * number of rows, and data asks RowOf for the row at each call.
 */
#include "editor/remaining_list.h"

namespace editor {

// The editor's list has already changed when this runs; the reset makes attached views drop their
// indexes and selection and read anew.
void RemainingListModel::Refilled() {
    beginResetModel();
    endResetModel();
}

// A table has no child rows, hence 0 below a valid parent.
int RemainingListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : model_.listCount;
}

int RemainingListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant RemainingListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const RemainingRow row = model_.RowOf(index.row());
    const std::string* texts[kColumns] = {&row.teacher, &row.sinif, &row.ders,
                                          &row.saat,    &row.bol,   &row.bir};
    return QString::fromStdString(*texts[index.column()]);
}

QVariant RemainingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const captions[kColumns] = {"Öğretmen", "Sınıf", "Ders",
                                                   "Saat",     "Böl",   "Bir"};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= kColumns)
        return {};
    return QString::fromUtf8(captions[section]);
}

} // namespace editor
