#pragma once

#include <QDialog>
#include <string>

class QPushButton;
class QTextBrowser;

namespace editor {

// The key help: the rich text of tuslar.rtf, with a button that closes the window.
class TForm41 : public QDialog {
public:
    explicit TForm41(QWidget* parent = nullptr);

    // Reads tuslar.rtf from the working folder, or else from the program's folder. A file
    // that cannot be read is an error naming it.
    void LoadKeys();
    void LoadRtf(const std::string& rtf);

    QTextBrowser* RichEdit1;
    QPushButton* BitBtn1;
};

} // namespace editor
