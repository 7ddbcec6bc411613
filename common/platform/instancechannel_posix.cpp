#include "common/platform/instancechannel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace qmk {

// A socket path in the user's own runtime folder, which no other user can enter; the user id in
// the name keeps two users apart where that folder falls back to the shared temporary folder,
// and the socket itself only admits its owner.
QString instanceChannelAddress(const QString& uniqueName)
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (folder.isEmpty() || !QDir().mkpath(folder))
            folder = QDir::tempPath();
    }
    return QDir(folder).filePath(QStringLiteral("%1-%2.sock").arg(uniqueName).arg(getuid()));
}

} // namespace qmk
