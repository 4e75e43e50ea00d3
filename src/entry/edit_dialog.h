#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QLineEdit;

namespace entry {

enum class EditMode { Add = 0, Edit = 1 };

// The frame of every edit dialog. A preparation sets the mode and clears the OK result;
// the confirm button copies the controls into the held record, runs the checks and then
// the save its opener gave, and only when all pass sets the OK result and closes. Every
// other way of closing (the cancel button, Esc, the window's close icon) leaves the OK
// result false. A refused confirm, and a save that fails, keep the dialog open with
// everything typed.
class EditDialog : public QDialog {
public:
    EditDialog(const char* objectName, const QString& caption, QWidget* parent);

    EditMode Mode() const { return mode_; }
    bool OkResult() const { return okResult_; }

    // Shows the dialog modally, a confirm saving with save before it closes; true when it
    // was confirmed and saved.
    bool ShowAndSave(const std::function<void()>& save);

    // The confirm and cancel buttons' actions.
    void Confirm();
    void Cancel();

protected:
    void Prepare(EditMode mode);
    // Every opening starts in the first field, whatever had the focus when it closed.
    void showEvent(QShowEvent* event) override;

    // Controls into the held record; false after telling the user which field holds
    // something that cannot be stored (the field then has the focus).
    virtual bool FormToRecord() = 0;
    // The checks of the held record for the mode; false after telling the user why it is
    // refused.
    virtual bool CheckRecord() = 0;

private:
    EditMode mode_ = EditMode::Add;
    bool okResult_ = false;
    std::function<void()> save_;
};

// Reads a whole number from a number field. On anything else tells the user which field
// (by its label) must hold a number, gives the field the focus with its text selected,
// and returns false; the text stays as typed.
bool ReadNumberField(QLineEdit* edit, const QString& label, std::int32_t& value);

} // namespace entry
