#pragma once

#include <QString>
#include <memory>

namespace qmk {

// A single-instance guard by name (a named mutex or event on Windows, an flock'ed lock file in
// the user's runtime folder on POSIX). The first holder of a name wins; the name is free again
// when the holder is destroyed or its process dies.
class InstanceGuard final
{
public:
    explicit InstanceGuard(const QString& name);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Returns true when this guard now holds the name, false when another holder has it.
    bool acquire();
    bool held() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qmk
