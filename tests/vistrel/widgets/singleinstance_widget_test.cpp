#include "tests/support/testenv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The built program itself: while one copy runs (here waiting on its greeting), a second start
// ends at once with nothing shown and exit code 0.
TEST(VistrelProgram, SecondCopyEndsSilently)
{
    const QString program = QDir(TestEnv::runDir()).filePath(QStringLiteral("vistrel"));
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
    // The guard's lock file appears in the runtime folder once the first copy holds the name.
    QDeadlineTimer deadline(20000);
    while (QDir(runtime.path()).isEmpty() && !deadline.hasExpired() && first.state() == QProcess::Running)
        first.waitForFinished(50);
    ASSERT_FALSE(QDir(runtime.path()).isEmpty());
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
