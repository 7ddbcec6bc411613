#include "engine/enginefiles.h"

#include "engine/faultseam.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace qmk::engine {

namespace fs = std::filesystem;

namespace EngineFiles {
namespace {

thread_local FileError lastFileError = FileError::None;

// Records the system's error as the reason and answers false, for `return fail();`.
bool fail()
{
    lastFileError = systemError();
    return false;
}

bool fail(FileError error)
{
    lastFileError = error;
    return false;
}

bool writeAll(HANDLE file, const char* data, size_t size)
{
    while (size > 0) {
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

FileError lastError()
{
    return lastFileError;
}

void setLastError(FileError error)
{
    lastFileError = error;
}

FileError systemError()
{
    switch (::GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileError::NoSpace;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return FileError::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return FileError::InUse;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FileError::Exists;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileError::NotFound;
    default:
        return FileError::Other;
    }
}

fs::path callerPath(const char* text)
{
    // The caller's narrow text is in the ANSI code page; the C++ library would read it in the C
    // locale instead, which mangles every non-ASCII name.
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0)
        return {};
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), size);
    return fs::path(wide);
}

std::string narrowName(const fs::path& path)
{
    const std::wstring wide = path.wstring();
    if (wide.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size,
                              nullptr, nullptr);
    return out;
}

fs::path engineFolder()
{
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&engineFolder), &module))
        return {};
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return fs::path(buffer).parent_path();
}

bool copyToNew(const fs::path& from, const fs::path& to)
{
    // CopyFileExW with COPY_FILE_FAIL_IF_EXISTS creates `to` only if it does not exist and copies
    // with the system's large unbuffered transfers.
    if (::CopyFileExW(from.c_str(), to.c_str(), nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS)) {
        const FileError fault = FaultSeam::inject(FaultSeam::Operation::Copy);
        if (fault == FileError::None)
            return true;
        ::DeleteFileW(to.c_str());
        return fail(fault);
    }
    const FileError error = systemError();
    if (::GetLastError() != ERROR_FILE_EXISTS)
        ::DeleteFileW(to.c_str());
    return fail(error);
}

bool renameToNew(const fs::path& from, const fs::path& to)
{
    if (const FileError fault = FaultSeam::inject(FaultSeam::Operation::Rename); fault != FileError::None)
        return fail(fault);
    // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists.
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0 || fail();
}

bool readFile(const fs::path& file, std::string& bytes)
{
    HANDLE in =
        ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return fail();
    bytes.clear();
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(in, buffer, sizeof buffer, &read, nullptr)) {
            ok = fail();
            break;
        }
        if (read == 0)
            break;
        bytes.append(buffer, read);
    }
    ::CloseHandle(in);
    return ok;
}

bool removeFile(const fs::path& file)
{
    if (const FileError fault = FaultSeam::inject(FaultSeam::Operation::Remove); fault != FileError::None)
        return fail(fault);
    // DeleteFileW never deletes a folder. While the game holds the archive open it fails with a
    // sharing violation, and the file stays.
    return ::DeleteFileW(file.c_str()) != 0 || ::GetLastError() == ERROR_FILE_NOT_FOUND || fail();
}

bool replaceAtomically(const fs::path& target, std::string_view bytes)
{
    // "." first, as on POSIX: the programs' start-up clean-up knows temporary files by that form.
    const fs::path temporary =
        target.parent_path() / temporaryName("." + narrowName(target.filename()) + ".");
    HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return fail();
    FileError error = FaultSeam::inject(FaultSeam::Operation::Write);
    if (error == FileError::None && !(writeAll(file, bytes.data(), bytes.size()) && ::FlushFileBuffers(file)))
        error = systemError();
    if (!::CloseHandle(file) && error == FileError::None)
        error = systemError();
    if (error == FileError::None)
        error = FaultSeam::inject(FaultSeam::Operation::Rename);
    if (error == FileError::None &&
        !::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = systemError();
    if (error != FileError::None) {
        ::DeleteFileW(temporary.c_str());
        return fail(error);
    }
    return true;
}

bool syncFolder(const fs::path&)
{
    // replaceAtomically() renames with MOVEFILE_WRITE_THROUGH, which returns only once the new
    // name is on disk; there is nothing left to flush.
    return true;
}

std::string temporaryName(std::string_view prefix)
{
    // The process id tells a clean-up whether the owner still runs; the random run tag keeps a
    // later process that is given the same id from colliding with a file a killed one left.
    static const std::string runTag = [] {
        std::random_device random;
        char text[17];
        std::snprintf(text, sizeof text, "%08x%08x", unsigned(random()), unsigned(random()));
        return std::string(text);
    }();
    static std::atomic<unsigned> counter{0};
    return std::string(prefix) + "qmk-" + std::to_string(::GetCurrentProcessId()) + "-" + runTag + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
}

} // namespace EngineFiles

} // namespace qmk::engine
