/*
 * Checks a path step by step and starts the program only when every check has passed.
 */
#include "ui/qt/outside_program.h"

#include <QFileInfo>
#include <QProcess>

namespace ui::qt {

StartResult StartDetached(const std::string& path) {
    if (path.empty())
        return StartResult::NoPath;
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile())
        return StartResult::Missing;
    if (!file.isExecutable())
        return StartResult::NotExecutable;
    // The absolute path makes the system start the file just checked and not search PATH for a
    // bare name.
    if (!QProcess::startDetached(file.absoluteFilePath(), {}))
        return StartResult::NotStarted;
    return StartResult::Started;
}

} // namespace ui::qt
