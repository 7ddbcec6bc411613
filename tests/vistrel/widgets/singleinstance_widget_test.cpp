#include "common/platform/runfiles.h"
#include "tests/support/testenv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Whether a running copy holds the program's single-instance name: on Windows its named mutex
// exists; on POSIX its lock file has appeared in the runtime folder.
bool nameIsHeld(const QString& runtimeFolder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(runtimeFolder);
    HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, L"vistrel");
    if (!mutex)
        return false;
    ::CloseHandle(mutex);
    return true;
#else
    return !QDir(runtimeFolder).isEmpty();
#endif
}

// The built program itself: while one copy runs (here waiting on its greeting), a second start
// ends at once with nothing shown and exit code 0.
TEST(VistrelProgram, SecondCopyEndsSilently)
{
    const QString program =
        QDir(TestEnv::runDir()).filePath(qmk::RunFiles::program(QStringLiteral("vistrel")));
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program);
    ASSERT_TRUE(first.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (!nameIsHeld(runtime.path()) && !deadline.hasExpired() && first.state() == QProcess::Running)
        first.waitForFinished(50);
    ASSERT_TRUE(nameIsHeld(runtime.path()));
    ASSERT_EQ(first.state(), QProcess::Running) << "the first copy should wait on its greeting";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(5000);
}

} // namespace
