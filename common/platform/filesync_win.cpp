/*
 * Flushes a file through a Win32 handle and turns the error of a failed open or flush into an
 * errno value, so callers get the same kind of result as on POSIX. The folder flush does no work
 * here and reports success.
 */
#include "common/platform/filesync.h"

#include <cerrno>
#include <windows.h>

namespace qmk::FileSync {

namespace {
int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    default:
        return EIO;
    }
}
} // namespace

int syncFile(const QString& path)
{
    // FlushFileBuffers demands write access, hence GENERIC_WRITE although nothing is written.
    // OPEN_EXISTING makes a missing file fail with ENOENT instead of creating it.
    const HANDLE file = ::CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return errnoOf(::GetLastError());
    const int rc = ::FlushFileBuffers(file) ? 0 : errnoOf(::GetLastError());
    ::CloseHandle(file);
    return rc;
}

int syncFolder(const QString&)
{
    // NTFS journals its folder entries; a flushed file under its final name stays.
    return 0;
}

} // namespace qmk::FileSync
