#pragma once

#include <QStringList>
#include <QTextStream>

namespace quillmark {

// qmk: the skin library from the command line, over the same store, journal and engine as the
// window. One command per run:
//
//   qmk [--run-dir DIR] [--game-dir DIR] [--json] COMMAND [ARG...]
//   list | mount [--replace] FILE... | remove NAME... | enable NAME... | disable NAME... | clear |
//   repair [--fix] | backup DIR | history | undo [ID] | help
//
// The command line is read by CommandLine, the output written by CliOutput, the commands run by
// CliSession. --run-dir defaults to the folder of the program, --game-dir to Route/GamePath of
// the run folder's config.ini; the texts follow the language of the programs (config.ini of the
// run folder, else the system's). --help, -h and help write the usage to standard output.
// The exit status is 0 only when everything asked for was done; 1 when some of it failed or was
// refused; 2 for a wrong command line (named on standard error, followed by the usage); 3 when
// QuillMark's window (or another qmk) holds the single-instance guard.
class QmkCli final
{
public:
    enum Exit { Success = 0, Partial = 1, Usage = 2, Busy = 3 };

    QmkCli(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}
    // `args` without the program name. Installs the translation of the run folder's language
    // for the run.
    int run(const QStringList& args);

private:
    QTextStream& m_out;
    QTextStream& m_err;
};

} // namespace quillmark
