#include "common/platform/programstart.h"

#include <QProcess>

namespace qmk {

bool StartProgramDetached(const QString& program, const QStringList& arguments, const QString& workingDir,
                          qint64* pid)
{
    if (pid)
        *pid = 0;
    if (program.isEmpty())
        return false;
    // QProcess quotes each argument for CreateProcessW; no command interpreter is involved.
    return QProcess::startDetached(program, arguments, workingDir, pid);
}

} // namespace qmk
