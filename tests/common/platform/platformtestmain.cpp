// The platform tests' main. The same program doubles as the child process that some tests
// need: started with one of the switches below, it plays that part instead of running tests.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include "common/platform/instanceguard.h"
#include "common/platform/processes.h"

#include <cstdio>

using namespace qmk;

namespace {

// Writes every argument after the first `skip` ones to `path`, one per line.
int writeArguments(const QString& path, const QStringList& args, int skip)
{
    QFile out(path + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly))
        return 3;
    for (int i = skip; i < args.size(); ++i)
        out.write(args.at(i).toUtf8() + '\n');
    out.close();
    // Appear whole or not at all, so the test never reads half a file.
    return QFile::rename(out.fileName(), path) ? 0 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();

    // A stand-in for "wine": records what it was asked to run.
    if (QFileInfo(args.at(0)).fileName() == QLatin1String("wine"))
        return writeArguments(qEnvironmentVariable("QMK_ARGS_OUT"), args, 1);
    if (args.size() >= 3 && args.at(1) == QLatin1String("--write-args"))
        return writeArguments(args.at(2), args, 3);
    // --hold-instance NAME [RUNDIR]: holds the guard until killed.
    if ((args.size() == 3 || args.size() == 4) && args.at(1) == QLatin1String("--hold-instance")) {
        InstanceGuard guard(args.at(2), args.value(3));
        std::puts(guard.acquire() ? "held" : "refused");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    if (args.size() == 2 && args.at(1) == QLatin1String("--end-own-name")) {
        std::printf("%d\n", EndProcessesByName(QFileInfo(args.at(0)).fileName()));
        std::fflush(stdout);
        return 0;
    }

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
