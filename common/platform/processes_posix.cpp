/*
 * Finds and ends processes by what /proc shows of them. The running check and the ending by name
 * both start from one scan that matches names and leaves out zombies. Ending a single id applies
 * the same name test to that id alone and returns after SIGTERM, whereas ending by name waits and
 * falls back on SIGKILL.
 */
#include "common/platform/processes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace qmk {

namespace {

QString baseName(const QString& path)
{
    // A process under Wine names its program by a Windows path ("C:\Games\popup.exe"), so both
    // separators end a folder name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // Without a separator cut is -1 and the whole text is kept; in "C:\Games\popup.exe" it is 8,
    // which leaves "popup.exe".
    return path.mid(cut + 1);
}

// The names a process is known by: the file its executable was loaded from, and argv[0].
QStringList namesOf(const QString& pid)
{
    QStringList names;
    const QString procDir = QStringLiteral("/proc/") + pid;

    QString exe = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    // Linux adds this suffix to the link once the executable's file has been removed, as when a
    // running program is replaced; the name would not match with it.
    static const QString deleted = QStringLiteral(" (deleted)");
    if (exe.endsWith(deleted))
        exe.chop(deleted.size());
    if (!exe.isEmpty())
        names << baseName(exe);

    QFile cmdline(procDir + QStringLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray all = cmdline.read(64 * 1024);
        // The arguments are separated by NUL bytes, so argv[0] ends at the first one, or at the
        // end of the data when there is none.
        const QByteArray argv0 = all.left(all.indexOf('\0') < 0 ? all.size() : all.indexOf('\0'));
        if (!argv0.isEmpty())
            names << baseName(QFile::decodeName(argv0));
    }
    return names;
}

// A zombie has ended but is not yet reaped by its parent; it runs no code and matches nothing.
bool isGone(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The program name stands in parentheses and may itself hold ')' or blanks, so the last ')'
    // counts. In "42 (a) b) S 1" it is at 8, and the state letter "S" two further on.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

QList<pid_t> processesNamed(const QString& exeName)
{
    QList<pid_t> found;
    if (exeName.isEmpty())
        return found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const pid_t pid = static_cast<pid_t>(entry.toLongLong(&numeric));
        if (!numeric || pid <= 0)
            continue;
        const QStringList names = namesOf(entry);
        for (const QString& n : names) {
            if (n.compare(exeName, Qt::CaseInsensitive) == 0) {
                if (!isGone(pid))
                    found << pid;
                // The executable and argv[0] often give the same name; stopping at the first match
                // lists the process once.
                break;
            }
        }
    }
    return found;
}

} // namespace

bool IsProcessRunning(const QString& exeName)
{
    return !processesNamed(exeName).isEmpty();
}

bool EndProcess(qint64 pid, const QString& exeName)
{
    // kill() takes zero and negative numbers as process groups, so these must never reach it.
    if (pid <= 0 || pid == ::getpid() || exeName.isEmpty() || isGone(static_cast<pid_t>(pid)))
        return false;
    const QStringList names = namesOf(QString::number(pid));
    const bool named = std::any_of(names.begin(), names.end(), [&](const QString& n) {
        return n.compare(exeName, Qt::CaseInsensitive) == 0;
    });
    return named && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

int EndProcessesByName(const QString& exeName)
{
    const pid_t self = ::getpid();
    QList<pid_t> targets;
    for (pid_t pid : processesNamed(exeName))
        if (pid != self && ::kill(pid, SIGTERM) == 0)
            targets << pid;

    // Give each a moment to end by itself, then end the rest for good.
    for (int round = 0; round < 40; ++round) {
        // Forty rounds of 50 ms give all targets together about 2 seconds; without targets the
        // first round ends the wait.
        bool allGone = true;
        for (pid_t pid : targets)
            allGone = allGone && isGone(pid);
        if (allGone)
            break;
        QThread::msleep(50);
    }
    int ended = 0;
    for (pid_t pid : targets) {
        if (!isGone(pid)) {
            ::kill(pid, SIGKILL);
            // SIGKILL takes effect with a delay, so each remaining target gets up to 1 second to
            // disappear before it is counted.
            for (int round = 0; round < 40 && !isGone(pid); ++round)
                QThread::msleep(25);
        }
        if (isGone(pid))
            ++ended;
    }
    return ended;
}

bool IsProcessAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only tests for existence and delivers nothing, so a zombie counts as alive here.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace qmk
