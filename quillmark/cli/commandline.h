#pragma once

#include <QString>
#include <QStringList>

namespace quillmark {

// qmk's command line, read without side effects:
//
//   qmk [OPTION...] COMMAND [ARG...] [OPTION...]
//
// The options may stand before or after the command; "--" ends them (a file name that begins
// with "-" goes after it). --run-dir and --game-dir take a value ("--run-dir DIR" or
// "--run-dir=DIR"); --json applies to every command; --fix (repair) and --replace (mount) only to
// their command. --help, -h or the command "help" asks for the usage, whatever else is given.
// Every command has a fixed range of arguments: an argument too many or an unknown option is
// wrong, never ignored.
class CommandLine final
{
public:
    enum class Outcome { Run, Help, Wrong };
    // What is wrong with a command line; `subject` names the word at fault.
    enum class Fault {
        None,
        NoCommand,
        UnknownCommand,
        UnknownOption,
        NeedsValue,
        NotForCommand,
        MissingArgument,
        ExtraArgument,
        BadChangeId
    };

    static CommandLine parse(const QStringList& args);
    // The commands, in the order the usage lists them.
    static QStringList commands();

    // Why the command line is wrong, in the interface language (empty when it is not).
    QString faultText() const;

    Outcome outcome = Outcome::Run;
    Fault fault = Fault::None;
    QString subject;
    QString command;
    QStringList args;
    QString runDir; // empty: not given
    QString gameDir;
    bool json = false;
    bool fix = false;
    bool replace = false;
    bool noUndo = false; // remove --no-undo: no held copies, and no undo
    qint64 changeId = 0; // undo ID

private:
    CommandLine& wrong(Fault f, const QString& word);
    void check(const QStringList& commandOptions);
};

} // namespace quillmark
