#include "common/platform/programstart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

// Waits for the file a started helper writes (it appears whole, by rename).
QStringList waitForLines(const QString& path)
{
    for (int i = 0; i < 200; ++i) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            lines.removeLast(); // after the final line end
            return lines;
        }
        QThread::msleep(50);
    }
    return {QStringLiteral("<nothing written>")};
}

// Arguments that a shell would split, expand or act upon: each must arrive as one argument.
const QStringList trickyArguments{QStringLiteral("two words"),      QStringLiteral("a;b"),
                                  QStringLiteral("$(touch pwned)"), QStringLiteral("*"),
                                  QStringLiteral("\"quoted\""),     QStringLiteral("引号 ; 皮肤")};

TEST(ProgramStart, StartsWithAnArgumentListAndNoShell)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    EXPECT_TRUE(StartProgramDetached(QCoreApplication::applicationFilePath(),
                                     QStringList{QStringLiteral("--write-args"), out} + trickyArguments,
                                     dir.path()));
    EXPECT_EQ(waitForLines(out), trickyArguments);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("pwned"))));
}

TEST(ProgramStart, MissingProgramFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(StartProgramDetached(dir.filePath(QStringLiteral("no-such-program"))));
    EXPECT_FALSE(StartProgramDetached(QString()));
}

TEST(ProgramStart, WindowsProgramGoesThroughWineOrFails)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows starts a .exe itself; wine is only asked for on POSIX";
#endif
    QTemporaryDir bin;
    QTemporaryDir work;
    const QByteArray oldPath = qgetenv("PATH");
    const QString out = work.filePath(QStringLiteral("wine-args.txt"));

    // No wine on the search path: a ".exe" cannot start.
    qputenv("PATH", QFile::encodeName(bin.path()));
    EXPECT_FALSE(StartProgramDetached(QStringLiteral("C:\\Games\\tgp_daemon.EXE"), {QStringLiteral("x")}));

    // A stand-in wine (this test program under that name) receives the program and its arguments.
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), bin.filePath(QStringLiteral("wine"))));
    qputenv("QMK_ARGS_OUT", QFile::encodeName(out));
    const bool started =
        StartProgramDetached(work.filePath(QStringLiteral("LOLBox.exe")), trickyArguments, work.path());
    qputenv("PATH", oldPath);
    qunsetenv("QMK_ARGS_OUT");

    EXPECT_TRUE(started);
    EXPECT_EQ(waitForLines(out), QStringList{work.filePath(QStringLiteral("LOLBox.exe"))} + trickyArguments);
}

} // namespace
