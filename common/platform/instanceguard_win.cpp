#include "common/platform/instanceguard.h"

#include <QDir>

#include <windows.h>

namespace qmk {

namespace {

// Instance names are free text; the run folder's lock file gets a name that keeps letters,
// digits, '.', '-' and writes every other character as "_xxxx" (its code in hex).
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

// Opens `path` and locks its first byte without waiting. The lock belongs to the handle and the
// system drops it when the holder's process ends.
HANDLE lockFile(const QString& path, bool* taken)
{
    *taken = false;
    const QString native = QDir::toNativeSeparators(path);
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        h = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    OVERLAPPED at = {};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        CloseHandle(h);
        *taken = true;
        return nullptr;
    }
    return h;
}

} // namespace

// A named mutex in the session's namespace. The kernel object lives while any handle is open,
// so it disappears with the holder's process. ERROR_ALREADY_EXISTS tells that another holder
// created it first; this guard then closes its handle and does not hold the name. With a run
// folder, a locked file there excludes programs of other sessions too.
struct InstanceGuard::Impl
{
    QString name;
    QString runDir;
    HANDLE handle = nullptr;
    HANDLE runDirFile = nullptr;
};

InstanceGuard::InstanceGuard(const QString& name, const QString& runDir) : m_impl(std::make_unique<Impl>())
{
    m_impl->name = name;
    m_impl->runDir = runDir;
}

InstanceGuard::~InstanceGuard()
{
    if (m_impl->runDirFile)
        CloseHandle(m_impl->runDirFile);
    if (m_impl->handle) {
        ReleaseMutex(m_impl->handle);
        CloseHandle(m_impl->handle);
    }
}

QString InstanceGuard::runDirLockPath(const QString& name, const QString& runDir)
{
    return QDir(runDir).filePath(QStringLiteral("qmk-instance-") + escapedName(name) +
                                 QStringLiteral(".lock"));
}

bool InstanceGuard::acquire()
{
    if (m_impl->handle)
        return true;
    // Named objects must not contain backslashes except for the namespace prefix.
    QString name = m_impl->name;
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    HANDLE h = CreateMutexW(nullptr, TRUE, reinterpret_cast<LPCWSTR>(name.utf16()));
    if (!h)
        return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return false;
    }
    HANDLE file = nullptr;
    if (!m_impl->runDir.isEmpty()) {
        // A folder where the file can neither be made nor opened is one where no program of ours
        // can write its records either: the mutex alone then stands.
        bool taken = false;
        file = lockFile(runDirLockPath(m_impl->name, m_impl->runDir), &taken);
        if (taken) {
            ReleaseMutex(h);
            CloseHandle(h);
            return false;
        }
    }
    m_impl->handle = h;
    m_impl->runDirFile = file;
    return true;
}

bool InstanceGuard::held() const
{
    return m_impl->handle != nullptr;
}

} // namespace qmk
