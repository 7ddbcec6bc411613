#include "common/platform/programstart.h"

#include <QProcess>
#include <QStandardPaths>

namespace qmk {

bool StartProgramDetached(const QString& program, const QStringList& arguments, const QString& workingDir,
                          qint64* pid)
{
    if (pid)
        *pid = 0;
    if (program.isEmpty())
        return false;
    // A Windows program runs under Wine; without Wine there is nothing that could start it.
    if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (wine.isEmpty())
            return false;
        return QProcess::startDetached(wine, QStringList{program} + arguments, workingDir, pid);
    }
    return QProcess::startDetached(program, arguments, workingDir, pid);
}

} // namespace qmk
