/*
 * Checks each address or folder before passing it to Qt's desktop services, so false can mean a
 * refused target as well as a failed opening. Starting programs is left to StartProgramDetached.
 */
#include "common/widgets/systemdesktop.h"

#include "common/platform/programstart.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace qmk {

bool SystemDesktop::openUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return false;
    } else if (scheme != QLatin1String("file")) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::openFolder(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    // The path is made absolute because a file URL carries no working directory to resolve a
    // relative one against.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool SystemDesktop::startDetached(const QString& program, const QStringList& arguments,
                                  const QString& workingDir, qint64* pid)
{
    return StartProgramDetached(program, arguments, workingDir, pid);
}

} // namespace qmk
