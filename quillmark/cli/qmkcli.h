#pragma once

#include <QStringList>
#include <QTextStream>

namespace quillmark {

// qmk: the skin library from the command line, over the same store, journal and engine as the
// window. One command per run:
//
//   qmk [--run-dir DIR] [--game-dir DIR] [--json] COMMAND [ARG...]
//   list | mount FILE... | remove NAME... | enable NAME... | disable NAME... | clear |
//   repair [--fix] | backup DIR | history | undo [ID] | set ... (see SetCommands)
//
// --run-dir defaults to the folder of the program, --game-dir to Route/GamePath of the run
// folder's config.ini. Results go to standard output (JSON with --json for list and history),
// errors to standard error in plain words. The exit status is 0 only when everything asked
// for was done; 1 when some of it failed or was refused; 2 for a wrong command line; 3 when
// QuillMark's window (or another qmk) holds the single-instance guard.
class QmkCli final
{
public:
    enum Exit { Success = 0, Partial = 1, Usage = 2, Busy = 3 };

    QmkCli(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}
    // `args` without the program name.
    int run(QStringList args);

    static QString usage();

private:
    QTextStream& m_out;
    QTextStream& m_err;
};

} // namespace quillmark
