#include "common/platform/instanceguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qmk {

namespace {

// Instance names are free text; the lock file gets a name that keeps letters, digits, '.', '-'
// and writes every other character as "_xxxx" (its code in hex), so two names never share a file.
QString lockFileName(const QString& name)
{
    QString out = QStringLiteral("qmk-instance-%1-").arg(getuid());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           u == '.' || u == '-';
        if (plain)
            out += c;
        else
            out += QStringLiteral("_%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    return out + QStringLiteral(".lock");
}

// The user's own runtime folder, where no other user can plant or hold our lock file.
QString lockFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QFileInfo(xdg).isDir())
        return xdg;
    // Qt's own fallback folder (QStandardPaths::RuntimeLocation), made here as Qt makes it: asking
    // Qt for it writes a warning about the unset variable at every start of every program.
    const passwd* user = getpwuid(geteuid());
    const QString runtime =
        QDir::temp().filePath(QStringLiteral("runtime-") +
                              (user ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid())));
    const QByteArray native = QFile::encodeName(runtime);
    struct stat info = {};
    // Ours alone, as Qt keeps it: a folder of ours that others may enter is closed again.
    if ((::mkdir(native.constData(), 0700) == 0 || errno == EEXIST) &&
        ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
        ((info.st_mode & 077) == 0 || ::chmod(native.constData(), 0700) == 0))
        return runtime;
    return QDir::tempPath();
}

} // namespace

struct InstanceGuard::Impl
{
    QString name;
    int fd = -1;
};

InstanceGuard::InstanceGuard(const QString& name) : m_impl(std::make_unique<Impl>())
{
    m_impl->name = name;
}

InstanceGuard::~InstanceGuard()
{
    // Closing the descriptor drops the lock. The file stays: removing it would let a third
    // process lock a fresh file while a second still waits on the old one.
    if (m_impl->fd >= 0)
        ::close(m_impl->fd);
}

bool InstanceGuard::acquire()
{
    if (m_impl->fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(QDir(lockFolder()).filePath(lockFileName(m_impl->name)));
    int fd = -1;
    do {
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // flock belongs to the open file description: a second open of the same file, even in this
    // process, is refused, and the kernel drops the lock when the holder's process ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_impl->fd = fd;
    return true;
}

bool InstanceGuard::held() const
{
    return m_impl->fd >= 0;
}

} // namespace qmk
