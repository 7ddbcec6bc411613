#pragma once

#include <QString>

namespace qmk {

// Process snapshot by executable file name, compared ignoring letter case ("360tray.exe").
// On POSIX a process matches by the base name of its executable or of argv[0], so a program
// running under Wine ("C:\...\popup.exe") is found too.
bool IsProcessRunning(const QString& exeName);
// Ends every process of that name (but never the calling process). Returns how many were ended.
int EndProcessesByName(const QString& exeName);
// True while a process with this id exists (also one this user may not signal).
bool IsProcessAlive(qint64 pid);
// Asks the one process `pid` to end, only while it still runs a program named `exeName` (so a
// recycled id never ends a stranger), and returns at once without waiting for it. Returns whether
// the request was delivered.
bool EndProcess(qint64 pid, const QString& exeName);

} // namespace qmk
