#include "entry/picker_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace entry {
namespace {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(input);
        return Acceptable;
    }
};

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys that move through the list even while a filter edit has the focus.
bool MovesInList(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

} // namespace

PickerWindow::PickerWindow(const char* objectName, const QString& caption,
                           const QStringList& columns, QWidget* parent)
    : QDialog(parent), ListView1(new QTreeWidget(this)), list_(ListView1),
      filters_(new QGridLayout) {
    setObjectName(objectName);
    setWindowTitle(caption);
    ListView1->setObjectName("ListView1");
    ListView1->setColumnCount(static_cast<int>(columns.size()));
    ListView1->setHeaderLabels(columns);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setAlternatingRowColors(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setSectionsClickable(false);
    ListView1->header()->setStretchLastSection(true);
    // Grid lines between cells, as a report list shows them. The chosen row keeps its
    // highlight while the focus is in the filter edit.
    ListView1->setStyleSheet("QTreeView::item { border-right: 1px solid #d5dce6; "
                             "border-bottom: 1px solid #d5dce6; padding: 2px 4px; }"
                             "QTreeView::item:selected { background: palette(highlight); "
                             "color: palette(highlighted-text); }");
    ListView1->setMinimumSize(440, 360);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters_);
    layout->addWidget(ListView1, 1);

    ListView1->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { ChooseCurrent(); });
}

std::pair<QLabel*, QLineEdit*> PickerWindow::AddFilter(const char* labelName,
                                                       const QString& labelText,
                                                       const char* editName, bool upperCase) {
    auto* label = new QLabel(labelText, this);
    auto* edit = new QLineEdit(this);
    label->setObjectName(labelName);
    edit->setObjectName(editName);
    label->setBuddy(edit);
    if (upperCase)
        edit->setValidator(new UpperCaseValidator(edit));
    edit->installEventFilter(this);
    const int column = 2 * filterCount_++;
    filters_->addWidget(label, 0, column);
    filters_->addWidget(edit, 0, column + 1);
    filters_->setColumnStretch(column + 1, 1);
    return {label, edit};
}

void PickerWindow::ChooseCurrent() {
    const int row = list_.SelectedRow();
    if (row < 0)
        return;
    if (Pick(list_.Item(row).data))
        accept();
}

void PickerWindow::ListFilled() {
    if (list_.Count() > 0)
        list_.SetSelectedRow(0);
    const int last = ListView1->columnCount() - 1;
    for (int c = 0; c < last; ++c) {
        ListView1->resizeColumnToContents(c);
        const int header = ListView1->header()->sectionSizeHint(c);
        ListView1->setColumnWidth(c, std::max(ListView1->columnWidth(c), header) + 12);
    }
}

bool PickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key->key())) {
        ChooseCurrent();
        return true;
    }
    if (watched != ListView1 && MovesInList(key->key())) {
        QKeyEvent copy(key->type(), key->key(), key->modifiers());
        QCoreApplication::sendEvent(ListView1, &copy);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace entry
