#pragma once

#include <QString>
#include <memory>

namespace qmk {

// A single-instance guard by name. The first holder of a name wins; the name is free again when
// the holder is destroyed or its process dies.
//
// Every guard holds the name for the user's session: a named mutex on Windows, an flock'ed lock
// file in the user's runtime folder on POSIX. A guard given a run folder also holds a lock file
// there (flock on POSIX, LockFileEx on Windows): that lock does not depend on the session's
// environment, so a program started from cron, su or ssh (another or no XDG_RUNTIME_DIR, another
// session) is still refused while another program of that name works on the same folder.
class InstanceGuard final
{
public:
    explicit InstanceGuard(const QString& name, const QString& runDir = QString());
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Returns true when this guard now holds the name (and the run folder's lock), false when
    // another holder has either; a refused guard holds nothing.
    bool acquire();
    bool held() const;

    // The lock file that a guard of `name` holds in `runDir`.
    static QString runDirLockPath(const QString& name, const QString& runDir);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qmk
