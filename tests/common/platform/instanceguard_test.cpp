#include "common/platform/instanceguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

using namespace qmk;

namespace {

// Each test gets its own runtime folder, so no real program's lock is touched.
class InstanceGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_oldRuntime); }

    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
};

TEST_F(InstanceGuardTest, FirstHolderWinsUntilDestroyed)
{
    auto first = std::make_unique<InstanceGuard>(QStringLiteral("QuillMark"));
    InstanceGuard second(QStringLiteral("QuillMark"));
    InstanceGuard other(QStringLiteral("vistrel"));

    EXPECT_FALSE(first->held());
    EXPECT_TRUE(first->acquire());
    EXPECT_TRUE(first->held());
    EXPECT_TRUE(first->acquire()); // asking again keeps it
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(other.acquire());

    first.reset();
    EXPECT_TRUE(second.acquire());
    EXPECT_FALSE(InstanceGuard(QStringLiteral("QuillMark")).acquire());
}

TEST_F(InstanceGuardTest, OddNamesStayDistinctAndInsideTheRuntimeFolder)
{
    const QStringList names{QStringLiteral("a/b"),       QStringLiteral("a_b"),  QStringLiteral("a_002fb"),
                            QStringLiteral("../escape"), QStringLiteral("皮肤"), QString()};
    std::vector<std::unique_ptr<InstanceGuard>> guards;
    for (const QString& name : names) {
        guards.push_back(std::make_unique<InstanceGuard>(name));
        EXPECT_TRUE(guards.back()->acquire()) << name.toStdString();
    }
#ifndef Q_OS_WIN // Windows guards are named mutexes and leave no file
    EXPECT_EQ(QDir(m_runtime.path()).entryList(QDir::Files).size(), names.size());
    QDir parent(m_runtime.path());
    parent.cdUp();
    EXPECT_FALSE(parent.exists(QStringLiteral("escape")));
#endif
}

#ifndef Q_OS_WIN
QStringList g_messages;

// Without XDG_RUNTIME_DIR the lock lies in Qt's own fallback folder, kept private, and nothing is
// written to the terminal about the unset variable.
TEST_F(InstanceGuardTest, WithoutARuntimeFolderUsesAPrivateOneQuietly)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    const QString folder =
        QDir(temp.path())
            .filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore);
        if (openBefore)
            ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                          QFileDevice::ExeOther));
        g_messages.clear();
        const QtMessageHandler old = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { g_messages << text; });
        InstanceGuard guard(QStringLiteral("QuillMark"));
        EXPECT_TRUE(guard.acquire());
        qInstallMessageHandler(old);
        EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
        EXPECT_EQ(QFileInfo(folder).permissions() &
                      ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    qputenv("TMPDIR", oldTemp);
}
#endif

TEST_F(InstanceGuardTest, FreedWhenTheHoldingProcessDies)
{
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--hold-instance"), QStringLiteral("tidemere")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "held");

    InstanceGuard mine(QStringLiteral("tidemere"));
    EXPECT_FALSE(mine.acquire());

    holder.kill(); // no chance to clean up: the kernel must release the lock
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(mine.acquire());
}

// The environment a second program starts in: cron and ssh sessions have no XDG_RUNTIME_DIR,
// su and another login bring their own.
struct GuardEnvironment
{
    const char* name;
    enum { Unset, Other, Same } runtime;
};

void PrintTo(const GuardEnvironment& c, std::ostream* os)
{
    *os << c.name;
}

class InstanceGuardEnvironmentTest : public InstanceGuardTest,
                                     public ::testing::WithParamInterface<GuardEnvironment>
{
};

TEST_P(InstanceGuardEnvironmentTest, TheRunFolderLockHoldsAcrossEnvironments)
{
    QTemporaryDir runDir;
    QTemporaryDir otherRuntime;
    ASSERT_TRUE(runDir.isValid() && otherRuntime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    switch (GetParam().runtime) {
    case GuardEnvironment::Unset:
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        break;
    case GuardEnvironment::Other:
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime.path());
        break;
    case GuardEnvironment::Same:
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        break;
    }
    // A name of this test's own: without XDG_RUNTIME_DIR the holder's session lock lies in a
    // folder that other programs share.
    const QString name = QStringLiteral("QuillMark-test-%1").arg(QCoreApplication::applicationPid());
    QProcess holder;
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--hold-instance"), name, runDir.path()});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "held");

    InstanceGuard mine(name, runDir.path());
    EXPECT_FALSE(mine.acquire());
    EXPECT_FALSE(mine.held());
    EXPECT_TRUE(QFileInfo::exists(InstanceGuard::runDirLockPath(name, runDir.path())));
#ifndef Q_OS_WIN // one named mutex for every folder there
    // Another run folder is another set of records: its guard is free unless the session's is taken.
    QTemporaryDir otherRunDir;
    EXPECT_EQ(InstanceGuard(name, otherRunDir.path()).acquire(),
              GetParam().runtime != GuardEnvironment::Same);
#endif

    holder.kill(); // no chance to clean up: the kernel must release the lock
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(mine.acquire());
    EXPECT_TRUE(mine.held());
}

INSTANTIATE_TEST_SUITE_P(Environments, InstanceGuardEnvironmentTest,
                         ::testing::Values(GuardEnvironment{"XdgRuntimeDirUnset", GuardEnvironment::Unset},
                                           GuardEnvironment{"OtherXdgRuntimeDir", GuardEnvironment::Other},
                                           GuardEnvironment{"SameXdgRuntimeDir", GuardEnvironment::Same}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
