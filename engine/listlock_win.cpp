#include "engine/listlock.h"

#include <algorithm>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace qmk::engine {

namespace {

using FileError = EngineFiles::FileError;

HANDLE openLockFile(const std::filesystem::path& file, DWORD access, DWORD disposition)
{
    // Every sharing mode: the lock is the byte range below, not the file's opening.
    return ::CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, disposition, FILE_ATTRIBUTE_HIDDEN, nullptr);
}

} // namespace

ListLock::ListLock(const std::filesystem::path& gameFolder, int waitMilliseconds) : m_handle(-1)
{
    const std::filesystem::path file = gameFolder / fileName;
    HANDLE handle = openLockFile(file, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE &&
        (::GetLastError() == ERROR_ACCESS_DENIED || ::GetLastError() == ERROR_WRITE_PROTECT)) {
        // An existing lock file locks as well when read-only; without one, nobody with these
        // rights can replace the list, so there is nothing to keep apart.
        handle = openLockFile(file, GENERIC_READ, OPEN_EXISTING);
        if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
            m_held = true;
            return;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        m_error = EngineFiles::systemError();
        EngineFiles::setLastError(m_error);
        return;
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    // The first try is the usual case: one open and one lock. A held lock is polled with a short
    // pause that grows, so a waiter neither spins nor sleeps long past the holder's release.
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(std::max(waitMilliseconds, 0));
    DWORD pause = 1;
    for (;;) {
        OVERLAPPED range{};
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
            m_held = true;
            return;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION && ::GetLastError() != ERROR_IO_PENDING) {
            m_error = EngineFiles::systemError();
            break;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) {
            m_error = FileError::TimedOut;
            break;
        }
        ::Sleep(static_cast<DWORD>(std::min<ULONGLONG>(pause, deadline - now)));
        pause = std::min<DWORD>(pause * 2, 50);
    }
    EngineFiles::setLastError(m_error);
}

ListLock::~ListLock()
{
    // Closing the handle releases the lock.
    if (m_handle != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

} // namespace qmk::engine
