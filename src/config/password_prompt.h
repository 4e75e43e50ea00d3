#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace config {

// The start-up question for the password of an encrypted database: plain buttons like
// every other dialog of the program, and wide enough for its title and the file's path.
class PasswordDialog : public QDialog {
public:
    explicit PasswordDialog(const std::string& path, QWidget* parent = nullptr);
    std::string Password() const;

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

// Asks on screen (through the modal hook); nullopt when the user gives up.
std::optional<std::string> AskPasswordOnScreen(const std::string& path);

} // namespace config
