#include "engine/listlock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qmk::engine {

namespace {

using FileError = EngineFiles::FileError;

int openLockFile(const std::filesystem::path& file)
{
    for (;;) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

} // namespace

ListLock::ListLock(const std::filesystem::path& gameFolder, int waitMilliseconds) : m_handle(-1)
{
    const std::filesystem::path file = gameFolder / fileName;
    int fd = openLockFile(file);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // An existing lock file locks as well when read-only; without one, nobody with these
        // rights can replace the list, so there is nothing to keep apart.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) {
            m_held = true;
            return;
        }
    }
    if (fd < 0) {
        m_error = EngineFiles::systemError();
        EngineFiles::setLastError(m_error);
        return;
    }
    m_handle = fd;
    // The first try is the usual case: one open and one flock. A held lock is polled with a short
    // pause that grows, so a waiter neither spins nor sleeps long past the holder's release.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            // A file system without flock (some network mounts) cannot keep writers apart; the
            // list is then written as it was before locks.
            m_held = errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS;
            m_error = m_held ? FileError::None : EngineFiles::systemError();
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            m_error = FileError::TimedOut;
            break;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    if (!m_held)
        EngineFiles::setLastError(m_error);
}

ListLock::~ListLock()
{
    // Closing the file releases the lock.
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
}

} // namespace qmk::engine
