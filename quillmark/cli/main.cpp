// qmk, the command line of QuillMark's skin library.
#include "quillmark/cli/qmkcli.h"

#include <QCoreApplication>
#include <cstdio>

using namespace quillmark;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qmk"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QmkCli cli(out, err);
    const int status = cli.run(application.arguments().mid(1));
    out.flush();
    err.flush();
    return status;
}
