/*
 * Finds processes by executable name in a system snapshot and ends them through process handles.
 * The running check and the ending by name share one walk that passes matching ids to a callback;
 * the functions that take an id open that process directly. Ending is immediate here, through
 * TerminateProcess with exit code 0, with no request to close beforehand.
 */
#include "common/platform/processes.h"

#include <windows.h>

#include <tlhelp32.h>

#include <functional>

namespace qmk {

namespace {

// Calls `visit` with the id of every process in a snapshot whose executable file name equals
// `exeName` ignoring letter case. Returns false when no snapshot could be taken.
bool forEachProcessNamed(const QString& exeName, const std::function<void(DWORD)>& visit)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        const QString name = QString::fromWCharArray(entry.szExeFile);
        if (name.compare(exeName, Qt::CaseInsensitive) == 0)
            visit(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return true;
}

} // namespace

bool IsProcessRunning(const QString& exeName)
{
    bool found = false;
    if (!exeName.isEmpty())
        forEachProcessNamed(exeName, [&](DWORD) { found = true; });
    return found;
}

bool EndProcess(qint64 pid, const QString& exeName)
{
    if (pid <= 0 || exeName.isEmpty() || static_cast<DWORD>(pid) == GetCurrentProcessId())
        return false;
    // The open handle keeps the id from being reused, so the process whose name is checked below
    // is the one that gets ended.
    HANDLE process =
        OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    wchar_t path[MAX_PATH * 2];
    // Goes in as the buffer's capacity in characters and comes back as the path's length.
    DWORD size = MAX_PATH * 2;
    bool ended = false;
    if (QueryFullProcessImageNameW(process, 0, path, &size)) {
        const QString full = QString::fromWCharArray(path, static_cast<int>(size));
        const QString name = full.mid(full.lastIndexOf(QLatin1Char('\\')) + 1);
        // A process that has ended can still be opened while another handle to it exists; its exit
        // code then differs from STILL_ACTIVE and no request is made.
        DWORD code = 0;
        if (name.compare(exeName, Qt::CaseInsensitive) == 0 && GetExitCodeProcess(process, &code) &&
            code == STILL_ACTIVE)
            ended = TerminateProcess(process, 0) != 0;
    }
    CloseHandle(process);
    return ended;
}

int EndProcessesByName(const QString& exeName)
{
    if (exeName.isEmpty())
        return 0;
    const DWORD self = GetCurrentProcessId();
    int ended = 0;
    forEachProcessNamed(exeName, [&](DWORD pid) {
        if (pid == self)
            return;
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
        if (!process)
            return;
        // TerminateProcess returns before the process is gone, so only one that ends within 5
        // seconds is counted. The wait is what needs the SYNCHRONIZE right.
        if (TerminateProcess(process, 0) && WaitForSingleObject(process, 5000) == WAIT_OBJECT_0)
            ++ended;
        CloseHandle(process);
    });
    return ended;
}

bool IsProcessAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    // A refusal shows that the process exists but is closed to this user; any other error counts
    // as no such process.
    if (!process)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

} // namespace qmk
