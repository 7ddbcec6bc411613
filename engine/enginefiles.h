#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qmk::engine {

// The file system services the engine needs, with one backend per platform
// (enginefiles_posix.cpp, enginefiles_win.cpp). Every function reports failure by its result and
// leaves no temporary file behind; lastError() then tells why.
namespace EngineFiles {

// Why a file operation failed, in the terms the engine reports to its callers.
enum class FileError {
    None,
    NoSpace,      // the disk or the user's quota is full
    AccessDenied, // no permission, or a read-only file or file system
    InUse,        // another program holds the file (a sharing violation on Windows)
    Exists,       // the target name is taken
    NotFound,     // the file or a folder on its path is missing
    TimedOut,     // another process held the list's lock for the whole wait
    Other,
};

// Why the calling thread's last failed function of this namespace (or ListLock) failed.
FileError lastError();
// Sets what lastError() answers; for failures found outside this layer.
void setLastError(FileError error);
// The FileError of the calling thread's last system error (errno, or GetLastError() on Windows).
FileError systemError();

// A path given by a caller, in the platform's narrow encoding. On POSIX a path written with "\"
// separators is accepted too when only that spelling names an existing file or folder.
std::filesystem::path callerPath(const char* text);

// A path part in the platform's narrow encoding (UTF-8 on POSIX, the ANSI code page on Windows).
std::string narrowName(const std::filesystem::path& path);

// The folder that holds the engine library itself (not the host program's folder).
std::filesystem::path engineFolder();

// Copies `from` to `to`, which must not exist yet; `to` is created exclusively. Fast: in-kernel
// copies where the platform offers them, large buffers otherwise. On failure `to` is removed.
// The data is left to the system's write-back, as cp does: flushing a large archive at once would
// cost several times the copy itself.
bool copyToNew(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads the whole file into `bytes`. False when it cannot be opened or read.
bool readFile(const std::filesystem::path& file, std::string& bytes);

// Deletes a file (never a folder). True when it is gone; false, with nothing changed, when it
// cannot be deleted (on Windows also while another program holds it open).
bool removeFile(const std::filesystem::path& file);

// Renames `from` to `to` only if `to` does not exist; never replaces a file.
bool renameToNew(const std::filesystem::path& from, const std::filesystem::path& to);

// Replaces (or creates) `target` with `bytes`: written to a temporary file in the same folder,
// flushed to disk, then renamed over the target. Readers see the old or the new file, never a
// torn one. The target's permissions are kept.
bool replaceAtomically(const std::filesystem::path& target, std::string_view bytes);

// Makes the names in `folder` durable: after a replaceAtomically() into it, a power loss can no
// longer bring the old file back. Costs one disk flush; true when done (or not needed).
bool syncFolder(const std::filesystem::path& folder);

// A file name for a temporary file that starts with `prefix`: prefix + "qmk-" + process id + "-" +
// a random tag drawn once per process + "-" + a counter + ".tmp". Unique across processes even
// when the system hands out a process id again; a clean-up recognises the form and reads the
// owner's process id from it.
std::string temporaryName(std::string_view prefix);

} // namespace EngineFiles

} // namespace qmk::engine
