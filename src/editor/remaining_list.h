#pragma once

#include "editor/editor_model.h"

#include <QAbstractTableModel>

namespace editor {

// The remaining blocks as the list shows them, read from the editor's state row by row
// when drawn, so that refilling a list of thousands of blocks costs nothing.
class RemainingListModel : public QAbstractTableModel {
public:
    explicit RemainingListModel(const EditorModel& model, QObject* parent = nullptr)
        : QAbstractTableModel(parent), model_(model) {}

    // Columns: teacher, class, lesson, hours, then the two hidden ones.
    static constexpr int kColumns = 6;

    // Call after the editor refilled its list.
    void Refilled();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const EditorModel& model_;
};

} // namespace editor
