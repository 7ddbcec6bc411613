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

// Instance names are free text; a lock file gets a name that keeps letters, digits, '.', '-'
// and writes every other character as "_xxxx" (its code in hex), so two names never share a file.
QString escapedName(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           u == '.' || u == '-';
        if (plain)
            out += c;
        else
            out += QStringLiteral("_%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString lockFileName(const QString& name)
{
    return QStringLiteral("qmk-instance-%1-").arg(getuid()) + escapedName(name) + QStringLiteral(".lock");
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

int openNoIntr(const QByteArray& path, int flags, mode_t mode)
{
    int fd = -1;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

constexpr int Taken = -1;      // another open file description holds the lock
constexpr int Unopenable = -2; // the file can neither be made nor opened

// Opens `path` and takes its lock without waiting. flock belongs to the
// open file description: a second open of the same file, even in this process, is refused, and
// the kernel drops the lock when the holder's process ends. A lock file that another user made
// is opened for reading only, which flock accepts just the same.
int lockFile(const QString& path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    int fd = openNoIntr(native, O_RDWR | O_CREAT, mode);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = openNoIntr(native, O_RDONLY, 0);
    if (fd < 0)
        return Unopenable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Taken;
    }
    return fd;
}

} // namespace

struct InstanceGuard::Impl
{
    QString name;
    QString runDir;
    int sessionFd = -1;
    int runDirFd = -1;
};

InstanceGuard::InstanceGuard(const QString& name, const QString& runDir) : m_impl(std::make_unique<Impl>())
{
    m_impl->name = name;
    m_impl->runDir = runDir;
}

InstanceGuard::~InstanceGuard()
{
    // Closing the descriptors drops the locks. The files stay: removing one would let a third
    // process lock a fresh file while a second still waits on the old one.
    if (m_impl->runDirFd >= 0)
        ::close(m_impl->runDirFd);
    if (m_impl->sessionFd >= 0)
        ::close(m_impl->sessionFd);
}

QString InstanceGuard::runDirLockPath(const QString& name, const QString& runDir)
{
    return QDir(runDir).filePath(QStringLiteral("qmk-instance-") + escapedName(name) +
                                 QStringLiteral(".lock"));
}

bool InstanceGuard::acquire()
{
    if (held())
        return true;
    const int session = lockFile(QDir(lockFolder()).filePath(lockFileName(m_impl->name)), 0600);
    if (session < 0)
        return false;
    int runDir = -1;
    if (!m_impl->runDir.isEmpty()) {
        // Readable by all, so that the same program run by another user (su) can still take
        // the lock through a read-only descriptor. A folder where the file can neither be made
        // nor opened is one where no program of ours can write its records either: the session
        // lock alone then stands.
        runDir = lockFile(runDirLockPath(m_impl->name, m_impl->runDir), 0644);
        if (runDir == Taken) {
            ::close(session);
            return false;
        }
    }
    m_impl->sessionFd = session;
    m_impl->runDirFd = runDir;
    return true;
}

bool InstanceGuard::held() const
{
    return m_impl->sessionFd >= 0;
}

} // namespace qmk
