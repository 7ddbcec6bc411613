// qmk, the command line of QuillMark's skin library.
#include "quillmark/cli/consoleoutput.h"
#include "quillmark/cli/qmkcli.h"

#include <QCoreApplication>
#include <cstdio>

using namespace quillmark;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qmk"));
    // UTF-8 to files and pipes; a Windows console gets the same text in its own terms.
    const auto outDevice = openConsoleOutput(stdout);
    const auto errDevice = openConsoleOutput(stderr);
    QTextStream out(outDevice.get());
    QTextStream err(errDevice.get());
    QmkCli cli(out, err);
    const int status = cli.run(application.arguments().mid(1));
    out.flush();
    err.flush();
    return status;
}
