#include "entry/picker_window.h"

#include "entry/input_rules.h"
#include "entry/report_list.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace entry {
namespace {

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys that move through the list even while a filter edit has the focus.
bool MovesInList(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

constexpr int kLeastListWidth = 440;

} // namespace

PickerWindow::PickerWindow(const char* objectName, const QString& caption,
                           const QStringList& columns, QWidget* parent)
    : QDialog(parent), ListView1(new ui::qt::ListViewWidget(this)), list_(ListView1),
      filters_(new QGridLayout) {
    setObjectName(objectName);
    setWindowTitle(caption);
    ListView1->setObjectName("ListView1");
    SetUpReportList(ListView1, columns, false);
    ListView1->setMinimumHeight(360);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters_);
    layout->addWidget(ListView1, 1);
    // The list is fitted to its texts at every fill; the picker keeps a width of its own
    // for lists of few and short texts.
    layout->addStrut(kLeastListWidth);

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
        UpperCaseInput(edit);
    edit->installEventFilter(this);
    const int column = 2 * filterCount_++;
    filters_->addWidget(label, 0, column);
    filters_->addWidget(edit, 0, column + 1);
    filters_->setColumnStretch(column + 1, 1);
    if (!firstFilter_)
        firstFilter_ = edit;
    return {label, edit};
}

void PickerWindow::ChooseCurrent() {
    const int row = list_.SelectedRow();
    if (row < 0)
        return;
    // When Pick returns false the dialog stays open and another row can be chosen.
    if (Pick(list_.Item(row).data))
        accept();
}

void PickerWindow::ListFilled() {
    if (list_.Count() > 0)
        list_.SetSelectedRow(0);
    FitColumnsToTexts(ListView1);
}

void PickerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list comes first in the window's focus chain but stands below the filters; Tab
    // goes round filters, list, filters as they read.
    QWidget* first = firstFilter_ ? static_cast<QWidget*>(firstFilter_) : ListView1;
    first->setFocus(Qt::TabFocusReason);
    if (firstFilter_)
        firstFilter_->selectAll();
}

bool PickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter ends here even with no row selected, so it does not reach the dialog's own key
    // handling.
    if (IsEnter(key->key())) {
        ChooseCurrent();
        return true;
    }
    if (watched != ListView1 && MovesInList(key->key())) {
        // The copy comes through this filter again, now with the list as watched; the test above
        // then lets it through to the list instead of sending it round without end.
        QKeyEvent copy(key->type(), key->key(), key->modifiers());
        QCoreApplication::sendEvent(ListView1, &copy);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace entry
