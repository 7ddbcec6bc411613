/*
 * Turns the words after the program name into a CommandLine, or into the first fault found in
 * them. parse() walks the words once and sorts them into command, arguments and options; check()
 * then holds them against the command's entry in Specs, which has to wait because an option may
 * stand before its command. A fault is kept as a kind and a word, and faultText() builds the
 * message on request.
 */
#include "quillmark/cli/commandline.h"

#include "quillmark/cli/clitexts.h"

#include <array>

namespace quillmark {

namespace {
// In effect no upper limit, yet a value that fits a 32-bit int.
constexpr int Many = 1 << 30;

// A command: how many arguments it takes and the option of its own it accepts (if any).
struct CommandSpec
{
    const char* name;
    int minArgs;
    int maxArgs;
    const char* option;
};
// The order here is the order commands() returns. The help entry serves that list alone, as
// parse() returns before check() would look it up.
constexpr std::array<CommandSpec, 12> Specs{{
    {"list", 0, 0, nullptr},
    {"mount", 1, Many, "--replace"},
    {"remove", 1, Many, "--no-undo"},
    {"enable", 1, Many, nullptr},
    {"disable", 1, Many, nullptr},
    {"clear", 0, 0, nullptr},
    {"repair", 0, 0, "--fix"},
    {"backup", 1, 1, nullptr},
    {"history", 0, 0, nullptr},
    {"undo", 0, 1, nullptr},
    {"set", 0, Many, nullptr}, // its own words are checked by SetCommands
    {"help", 0, Many, nullptr},
}};

const CommandSpec* specOf(const QString& command)
{
    for (const CommandSpec& s : Specs)
        if (command == QLatin1String(s.name))
            return &s;
    return nullptr;
}
} // namespace

QStringList CommandLine::commands()
{
    QStringList names;
    for (const CommandSpec& s : Specs)
        names << QString::fromLatin1(s.name);
    return names;
}

// Reading goes on after a fault: "qmk --x foo" notes --x, and the unknown command foo found later
// changes nothing.
CommandLine& CommandLine::wrong(Fault f, const QString& word)
{
    // The first fault found is the one reported.
    if (outcome == Outcome::Run) {
        outcome = Outcome::Wrong;
        fault = f;
        subject = word;
    }
    return *this;
}

CommandLine CommandLine::parse(const QStringList& given)
{
    CommandLine line;
    QStringList commandOptions;
    bool optionsEnded = false;
    bool help = false;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& word = given[i];
        // A lone "-" counts as a plain word. After "--" so does everything: "remove -- -a.zip"
        // gives the argument "-a.zip".
        if (optionsEnded || word == QLatin1String("-") || !word.startsWith(QLatin1Char('-'))) {
            if (line.command.isNull())
                line.command = word;
            else
                line.args << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
        } else if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            help = true;
        } else if (word == QLatin1String("--json")) {
            line.json = true;
        } else if (word == QLatin1String("--fix") || word == QLatin1String("--replace") ||
                   word == QLatin1String("--no-undo")) {
            commandOptions << word;
        } else if (word.startsWith(QLatin1String("--run-dir")) ||
                   word.startsWith(QLatin1String("--game-dir"))) {
            const bool run = word.startsWith(QLatin1String("--run-dir"));
            const QString name = run ? QStringLiteral("--run-dir") : QStringLiteral("--game-dir");
            // The next word is the value even if it begins with "-"; "--run-dir=a=b" gives "a=b".
            // The prefix match above also lets in "--run-dirs", which is noted as unknown first,
            // so its empty value does not turn the report into NeedsValue.
            QString value;
            if (word == name && i + 1 < given.size())
                value = given[++i];
            else if (word.startsWith(name + QLatin1Char('=')))
                value = word.mid(name.size() + 1);
            else if (word != name)
                line.wrong(Fault::UnknownOption, word);
            if (value.isEmpty())
                line.wrong(Fault::NeedsValue, name);
            (run ? line.runDir : line.gameDir) = value;
        } else {
            line.wrong(Fault::UnknownOption, word);
        }
    }
    // Help outranks a fault already noted, and check() is skipped, so "qmk --x help" still asks
    // for the usage.
    if (help || line.command == QLatin1String("help")) {
        line.outcome = Outcome::Help;
        return line;
    }
    line.check(commandOptions);
    return line;
}

void CommandLine::check(const QStringList& commandOptions)
{
    if (command.isNull()) {
        wrong(Fault::NoCommand, {});
        return;
    }
    const CommandSpec* spec = specOf(command);
    if (!spec) {
        wrong(Fault::UnknownCommand, command);
        return;
    }
    for (const QString& option : commandOptions) {
        if (!spec->option || option != QLatin1String(spec->option))
            wrong(Fault::NotForCommand, option);
    }
    // These are set even when the option was refused above, so they count only while outcome is
    // Run.
    fix = commandOptions.contains(QStringLiteral("--fix"));
    replace = commandOptions.contains(QStringLiteral("--replace"));
    noUndo = commandOptions.contains(QStringLiteral("--no-undo"));
    // "backup a b" has two arguments for a limit of 1, so args.at(1), "b", is named.
    if (args.size() < spec->minArgs)
        wrong(Fault::MissingArgument, command);
    else if (args.size() > spec->maxArgs)
        wrong(Fault::ExtraArgument, args.at(spec->maxArgs));
    if (command == QLatin1String("undo") && !args.isEmpty()) {
        bool ok = false;
        // "#12" and "12" both give 12. remove() edits in place, so it works on a copy and the
        // fault can name the word as typed. Zero, a negative number or one too large for 64 bits
        // is a fault; without an argument changeId stays 0.
        changeId = QString(args.first()).remove(QLatin1Char('#')).toLongLong(&ok);
        if (!ok || changeId <= 0)
            wrong(Fault::BadChangeId, args.first());
    }
}

QString CommandLine::faultText() const
{
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::NoCommand:
        return CliTexts::NoCommand();
    case Fault::UnknownCommand:
        return CliTexts::UnknownCommand().arg(subject);
    case Fault::UnknownOption:
        return CliTexts::UnknownOption().arg(subject);
    case Fault::NeedsValue:
        return CliTexts::OptionNeedsValue().arg(subject);
    case Fault::NotForCommand:
        return CliTexts::OptionNotForCommand().arg(subject, command);
    case Fault::MissingArgument:
        return CliTexts::MissingArgument().arg(subject);
    case Fault::ExtraArgument:
        return CliTexts::ExtraArgument().arg(subject, command);
    case Fault::BadChangeId:
        return CliTexts::BadChangeId().arg(subject);
    }
    return {};
}

} // namespace quillmark
