#include "common/platform/instanceguard.h"

#include <windows.h>

namespace qmk {

// A named mutex in the session's namespace. The kernel object lives while any handle is open,
// so it disappears with the holder's process. ERROR_ALREADY_EXISTS tells that another holder
// created it first; this guard then closes its handle and does not hold the name.
struct InstanceGuard::Impl
{
    QString name;
    HANDLE handle = nullptr;
};

InstanceGuard::InstanceGuard(const QString& name) : m_impl(std::make_unique<Impl>())
{
    m_impl->name = name;
}

InstanceGuard::~InstanceGuard()
{
    if (m_impl->handle) {
        ReleaseMutex(m_impl->handle);
        CloseHandle(m_impl->handle);
    }
}

bool InstanceGuard::acquire()
{
    if (m_impl->handle)
        return true;
    // Named objects must not contain backslashes except for the namespace prefix.
    QString name = m_impl->name;
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    HANDLE h = CreateMutexW(nullptr, TRUE, reinterpret_cast<LPCWSTR>(name.utf16()));
    if (!h)
        return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return false;
    }
    m_impl->handle = h;
    return true;
}

bool InstanceGuard::held() const
{
    return m_impl->handle != nullptr;
}

} // namespace qmk
