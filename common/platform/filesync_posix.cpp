#include "common/platform/filesync.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qmk::FileSync {

namespace {
int syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}
} // namespace

int syncFile(const QString& path)
{
    return syncPath(path, O_RDONLY);
}

int syncFolder(const QString& path)
{
    const int rc = syncPath(path, O_RDONLY | O_DIRECTORY);
    // Some file systems cannot flush a folder; their entries are as durable as they get.
    return rc == EINVAL ? 0 : rc;
}

} // namespace qmk::FileSync
