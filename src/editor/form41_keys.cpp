/*
 * Shows a rich text help page in a read-only browser. LoadKeys finds the file and reads its bytes,
 * LoadRtf has ReadRtf split them into paragraphs of styled runs, and a text cursor writes those
 * into the browser's document. The constructor loads nothing, so the window stays empty until one
 * of the two is called.
 */
#include "editor/form41_keys.h"

#include "editor/rtf_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <stdexcept>

namespace editor {

namespace {

constexpr const char* kKeysFile = "tuslar.rtf";

} // namespace

TForm41::TForm41(QWidget* parent)
    : QDialog(parent), RichEdit1(new QTextBrowser(this)), BitBtn1(new QPushButton("Kapat", this)) {
    setObjectName("Form41");
    setWindowTitle("YARDIM");
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setMinimumWidth(100);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(buttons);
    resize(640, 560);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm41::LoadKeys() {
    QString path = QDir::current().filePath(kKeysFile);
    if (!QFile::exists(path))
        path = QDir(QCoreApplication::applicationDirPath()).filePath(kKeysFile);
    QFile file(path);
    // When neither folder has the file, the path points to the program's folder and the open fails
    // here, before LoadRtf clears anything, so text loaded earlier stays.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString("%1 dosyası açılamadı: %2").arg(kKeysFile, file.errorString()).toStdString());
    LoadRtf(file.readAll().toStdString());
}

void TForm41::LoadRtf(const std::string& rtf) {
    RichEdit1->clear();
    QTextCursor cursor(RichEdit1->document());
    QTextBlockFormat spaced;
    spaced.setBottomMargin(3);
    cursor.setBlockFormat(spaced);
    bool first = true;
    for (const RtfParagraph& paragraph : ReadRtf(rtf)) {
        // A cleared document already holds one block, which the first paragraph fills. Three
        // paragraphs therefore need two inserted blocks; one more would leave a blank line on top.
        if (!first)
            cursor.insertBlock(spaced);
        first = false;
        for (const RtfRun& run : paragraph) {
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            cursor.insertText(QString::fromStdString(run.text), format);
        }
    }
    RichEdit1->moveCursor(QTextCursor::Start);
}

} // namespace editor
