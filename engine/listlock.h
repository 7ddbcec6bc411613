#pragma once

#include "engine/enginefiles.h"

#include <cstdint>
#include <filesystem>

namespace qmk::engine {

// The exclusive lock on a game's archive list, held across processes for one read-modify-write
// of the list: a lock file beside the list (listLockName), locked with flock on POSIX and
// LockFileEx on Windows (listlock_posix.cpp, listlock_win.cpp). The lock belongs to this object's
// own open file, so it also keeps two threads of one process apart; the system releases it when
// the file is closed, also when the process dies. The lock file itself stays in Game.
class ListLock final
{
public:
    // The lock file's name, in Game beside ClientZips.txt. It never names an archive and does not
    // have the form of the programs' temporary files, which their start-up clean-up deletes.
    static constexpr const char* fileName = "ClientZips.lock";

    // Takes the lock of the list in `gameFolder`, waiting for another holder at most
    // `waitMilliseconds`. Where the folder refuses to create the lock file (read-only), no writer
    // with the caller's rights can replace the list either, and the lock counts as held without
    // a file; likewise on file systems without locks.
    ListLock(const std::filesystem::path& gameFolder, int waitMilliseconds);
    ~ListLock();
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

    bool held() const { return m_held; }
    // Why the lock is not held: TimedOut when another holder kept it for the whole wait.
    EngineFiles::FileError error() const { return m_error; }

private:
    std::intptr_t m_handle; // the open lock file: a descriptor or a HANDLE; -1 when none
    bool m_held = false;
    EngineFiles::FileError m_error = EngineFiles::FileError::None;
};

} // namespace qmk::engine
