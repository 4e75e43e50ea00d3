#pragma once

#include "ui/qt/qt_controls.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

class QGridLayout;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace entry {

// The frame of the three pickers: filter edits above a read-only report list (ListView1)
// with whole-row selection and grid lines. The operators fill the list through List(),
// the row's key as its data. A double click or Enter on a row hands its key to Pick; the
// picker closes as accepted when Pick found the row. Esc and the close icon end the run
// with nothing chosen.
class PickerWindow : public QDialog {
public:
    PickerWindow(const char* objectName, const QString& caption, const QStringList& columns,
                 QWidget* parent);

    QTreeWidget* ListView1;

    ui::ListView& List() { return list_; }
    // Chooses the current row as a double click would; nothing without one.
    void ChooseCurrent();

protected:
    // A filter edit in the row above the list, with its label; upperCase turns what the
    // user types to upper case by the Turkish rules.
    std::pair<QLabel*, QLineEdit*> AddFilter(const char* labelName, const QString& labelText,
                                             const char* editName, bool upperCase);
    // Reads the row with that key into the held record; true when it was found.
    virtual bool Pick(std::int64_t index) = 0;
    // After a refill: the first row becomes current, so that Enter takes it, and the
    // columns fit their texts.
    void ListFilled();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every opening starts in the first filter edit, so that typing narrows the list.
    void showEvent(QShowEvent* event) override;

private:
    ui::qt::QtListView list_;
    QGridLayout* filters_;
    int filterCount_ = 0;
    QLineEdit* firstFilter_ = nullptr;
};

} // namespace entry
