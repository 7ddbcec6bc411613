#include "common/platform/processes.h"
#include "common/platform/runfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

// A real program under a name no other process has: a copy of "sleep" (on Windows, of this test
// program, which waits when asked to hold an instance).
QString sleeperCopy(const QTemporaryDir& dir, const QString& name)
{
#ifdef Q_OS_WIN
    const QString sleep = QCoreApplication::applicationFilePath();
#else
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
#endif
    const QString copy = dir.filePath(name);
    if (sleep.isEmpty() || !QFile::copy(sleep, copy))
        return {};
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);
    return copy;
}

// The arguments that keep a sleeper running for a minute or more.
QStringList sleeperArguments()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("--hold-instance"), QUuid::createUuid().toString()};
#else
    return {QStringLiteral("60")};
#endif
}

QString uniqueStem()
{
    return QStringLiteral("Qmk%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

TEST(Processes, FindsAndEndsAProcessByNameIgnoringCase)
{
    QTemporaryDir dir;
    const QString name = uniqueStem() + QStringLiteral("Sleeper.Exe");
    const QString program = sleeperCopy(dir, name);
    ASSERT_FALSE(program.isEmpty());

    EXPECT_FALSE(IsProcessRunning(name));
    QProcess child;
    child.start(program, sleeperArguments());
    ASSERT_TRUE(child.waitForStarted(10000));

    EXPECT_TRUE(IsProcessRunning(name));
    EXPECT_TRUE(IsProcessRunning(name.toUpper()));
    EXPECT_TRUE(IsProcessRunning(name.toLower()));
    EXPECT_FALSE(IsProcessRunning(name.chopped(1))); // equality, not a prefix
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("x") + name));
    EXPECT_FALSE(IsProcessRunning(QString()));

    EXPECT_EQ(EndProcessesByName(name.toLower()), 1);
    EXPECT_TRUE(child.waitForFinished(10000));
    EXPECT_FALSE(IsProcessRunning(name));
    EXPECT_EQ(EndProcessesByName(name), 0);
}

TEST(Processes, EndsOnlyTheGivenProcessAndOnlyUnderItsName)
{
    QTemporaryDir dir;
    const QString name = uniqueStem() + QStringLiteral("popup");
    const QString program = sleeperCopy(dir, name);
    ASSERT_FALSE(program.isEmpty());
    QProcess ours, theirs;
    ours.start(program, {QStringLiteral("60")});
    theirs.start(program, {QStringLiteral("60")});
    ASSERT_TRUE(ours.waitForStarted(10000));
    ASSERT_TRUE(theirs.waitForStarted(10000));

    EXPECT_FALSE(EndProcess(ours.processId(), QStringLiteral("other")));
    EXPECT_FALSE(EndProcess(0, name));
    EXPECT_TRUE(EndProcess(ours.processId(), name.toUpper()));
    EXPECT_TRUE(ours.waitForFinished(10000));
    EXPECT_EQ(theirs.state(), QProcess::Running);
    EXPECT_TRUE(IsProcessRunning(name));
    theirs.kill();
    theirs.waitForFinished(10000);
}

TEST(Processes, MatchesTheWindowsStyleProgramNameOfAWineProcess)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "only a POSIX host sees a Wine program through Wine's loader";
#endif
    // Under Wine, argv[0] is the Windows path of the program; the executable is Wine's loader.
    const QString name = uniqueStem() + QStringLiteral("Popup.exe");
    QProcess child;
    child.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("exec -a \"$0\" sleep 60"),
                                         QStringLiteral("C:\\Games\\") + name});
    ASSERT_TRUE(child.waitForStarted(10000));
    bool seen = false;
    for (int i = 0; i < 100 && !seen; ++i) { // until bash has replaced itself with sleep
        seen = IsProcessRunning(name.toUpper());
        if (!seen)
            QThread::msleep(50);
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(EndProcessesByName(name), 1);
    EXPECT_TRUE(child.waitForFinished(10000));
}

TEST(Processes, NeverEndsTheCallingProcess)
{
    // A copy of this program under a unique name asks to end every process of its own name.
    QTemporaryDir dir;
    const QString copy = dir.filePath(RunFiles::program(uniqueStem() + QStringLiteral("Self")));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);

    QProcess child;
    child.start(copy, {QStringLiteral("--end-own-name")});
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "0");
}

} // namespace
