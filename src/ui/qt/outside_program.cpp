/*
 * Starts an executable file as its own process and hands other files to the desktop.
 */
#include "ui/qt/outside_program.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace ui::qt {

void OpenOutsideProgram(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    // This turns away directories too, which often carry the executable permission.
    if (!file.isFile())
        return;
    if (file.isExecutable())
        QProcess::startDetached(file.absoluteFilePath(), {});
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace ui::qt
