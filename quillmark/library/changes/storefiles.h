#pragma once

#include <QString>

namespace quillmark {

// The file operations of the store's own steps: the held copies of removed archives, their
// flush and their clean-up. The engine's steps in the game folder are not among them.
//
// The store runs them through one object, the system's by default; a test hands the store an
// object that makes the n-th operation fail with the error it chooses (no room, no permission,
// a file in use), so every kind of change is tried under every fault.
class StoreFiles
{
public:
    enum class Op { Link, Copy, Sync, SyncFolder, Rename, Remove };
    virtual ~StoreFiles() = default;

    // Runs one operation: Link and Copy make `to` from `from` (Copy overwrites nothing), Sync
    // flushes the file `from`, SyncFolder the folder `from`, Rename moves `from` to `to`, Remove
    // deletes the file `from`. Returns 0 when done, else a portable errno value (ENOSPC, EACCES,
    // EBUSY, ...). Safe on any thread.
    virtual int run(Op op, const QString& from, const QString& to = {});

    static StoreFiles& system();
};

} // namespace quillmark
