#include "common/widgets/systemdesktop.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace qmk {

bool SystemDesktop::revealFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (!file.exists()) // nothing to select: show the folder it would be in
        return openFolder(file.absolutePath());
    // Explorer takes "/select," and the path as separate arguments; no shell is involved.
    return QProcess::startDetached(
        QStringLiteral("explorer"),
        {QStringLiteral("/select,"), QDir::toNativeSeparators(file.absoluteFilePath())});
}

} // namespace qmk
