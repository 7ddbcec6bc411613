#include "engine/enginefiles.h"

#include "engine/faultseam.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/sendfile.h>
#endif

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

// Closes a descriptor when it leaves scope.
struct Fd
{
    int value = -1;
    explicit Fd(int fd) : value(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (value >= 0)
            ::close(value);
    }
    // Closes now and reports whether the close (the last chance for a write error) succeeded.
    bool close()
    {
        const int fd = value;
        value = -1;
        return ::close(fd) == 0;
    }
};

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool copyWithBuffer(int in, int out)
{
    std::vector<char> buffer(4 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(out, buffer.data(), static_cast<size_t>(n)))
            return false;
    }
}

// Copies from the current offsets. In-kernel first; falls back to a buffer copy when the kernel
// or the file systems cannot do it (nothing has been written by then).
bool copyContents(int in, int out)
{
#if defined(__linux__)
    constexpr size_t chunk = size_t(1) << 30;
    bool any = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, chunk, 0);
        if (n > 0) {
            any = true;
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (!any && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                     errno == EBADF || errno == EPERM))
            break;
        return false;
    }
    for (;;) {
        const ssize_t n = ::sendfile(out, in, nullptr, chunk);
        if (n > 0) {
            any = true;
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (!any && (errno == EINVAL || errno == ENOSYS))
            break;
        return false;
    }
#endif
    return copyWithBuffer(in, out);
}

fs::path findEngineFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&findEngineFolder), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    fs::path library = fs::absolute(fs::path(info.dli_fname), ec);
    if (ec)
        return {};
    fs::path resolved = fs::weakly_canonical(library, ec);
    return (ec ? library : resolved).parent_path();
}

// Learnt while the library is being loaded, so a relative load path still resolves against the
// working folder of that moment.
const fs::path loadedFrom = findEngineFolder();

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
    switch (errno) {
    case ENOSPC:
    case EDQUOT:
        return FileError::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::AccessDenied;
    case EBUSY:
    case ETXTBSY:
        return FileError::InUse;
    case EEXIST:
        return FileError::Exists;
    case ENOENT:
    case ENOTDIR:
        return FileError::NotFound;
    default:
        return FileError::Other;
    }
}

fs::path callerPath(const char* text)
{
    std::string spelled(text);
    fs::path path(spelled);
    if (spelled.find('\\') == std::string::npos)
        return path;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec)))
        return path;
    std::string slashed = spelled;
    for (char& c : slashed) {
        if (c == '\\')
            c = '/';
    }
    fs::path alternative(slashed);
    return fs::exists(fs::symlink_status(alternative, ec)) ? alternative : path;
}

std::string narrowName(const fs::path& path)
{
    return path.string();
}

fs::path engineFolder()
{
    return loadedFrom.empty() ? findEngineFolder() : loadedFrom;
}

bool copyToNew(const fs::path& from, const fs::path& to)
{
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.value < 0)
        return fail();
    struct stat st
    {
    };
    if (::fstat(in.value, &st) != 0)
        return fail();
    if (!S_ISREG(st.st_mode))
        return fail(FileError::Other);
    Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.value < 0)
        return fail();
    if (const FileError fault = FaultSeam::inject(FaultSeam::Operation::Copy); fault != FileError::None) {
        ::unlink(to.c_str());
        return fail(fault);
    }
#if defined(__linux__)
    ::posix_fadvise(in.value, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    const bool copied = copyContents(in.value, out.value);
    const FileError copyError = copied ? FileError::None : systemError();
    const bool closed = out.close();
    if (!closed || !copied) {
        const FileError error = copied ? systemError() : copyError;
        ::unlink(to.c_str());
        return fail(error);
    }
    return true;
}

bool renameToNew(const fs::path& from, const fs::path& to)
{
    if (const FileError fault = FaultSeam::inject(FaultSeam::Operation::Rename); fault != FileError::None)
        return fail(fault);
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return fail();
#endif
    // Without an exclusive rename, a hard link is exclusive too: it fails when `to` exists.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST)
        return fail();
    // File systems without hard links: a check right before the rename is the best left.
    struct stat st
    {
    };
    if (::lstat(to.c_str(), &st) == 0)
        return fail(FileError::Exists);
    if (errno != ENOENT)
        return fail();
    return ::rename(from.c_str(), to.c_str()) == 0 || fail();
}

bool readFile(const fs::path& file, std::string& bytes)
{
    Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.value < 0)
        return fail();
    struct stat st
    {
    };
    if (::fstat(in.value, &st) != 0)
        return fail();
    bytes.clear();
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.value, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

bool removeFile(const fs::path& file)
{
    if (const FileError fault = FaultSeam::inject(FaultSeam::Operation::Remove); fault != FileError::None)
        return fail(fault);
    // unlink never deletes a folder.
    return ::unlink(file.c_str()) == 0 || errno == ENOENT || fail();
}

bool replaceAtomically(const fs::path& target, std::string_view bytes)
{
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const fs::path temporary = folder / temporaryName("." + target.filename().string() + ".");
    Fd out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.value < 0)
        return fail();
    struct stat st
    {
    };
    if (::stat(target.c_str(), &st) == 0)
        ::fchmod(out.value, st.st_mode & 07777);
    FileError error = FaultSeam::inject(FaultSeam::Operation::Write);
    if (error == FileError::None &&
        !(writeAll(out.value, bytes.data(), bytes.size()) && ::fsync(out.value) == 0))
        error = systemError();
    if (!out.close() && error == FileError::None)
        error = systemError();
    if (error == FileError::None)
        error = FaultSeam::inject(FaultSeam::Operation::Rename);
    if (error == FileError::None && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = systemError();
    if (error != FileError::None) {
        ::unlink(temporary.c_str());
        return fail(error);
    }
    // The data reached the disk before the rename, so a crash leaves the old list or the new one.
    // The folder is not synced: that would only make the new name durable sooner, at the price of
    // a second disk flush per list change, which removal of many skins pays a thousand times.
    return true;
}

bool syncFolder(const fs::path& folder)
{
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.value < 0)
        return fail();
    // Some file systems cannot flush a folder; their renames are as durable as they get.
    return ::fsync(dir.value) == 0 || errno == EINVAL || fail();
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
    return std::string(prefix) + "qmk-" + std::to_string(::getpid()) + "-" + runTag + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
}

} // namespace EngineFiles

} // namespace qmk::engine
