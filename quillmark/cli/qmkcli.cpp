#include "quillmark/cli/qmkcli.h"

#include "common/platform/instanceguard.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "common/ui/apptranslation.h"
#include "quillmark/cli/clioutput.h"
#include "quillmark/cli/clisession.h"
#include "quillmark/cli/clitexts.h"
#include "quillmark/cli/commandline.h"
#include "quillmark/library/startupsequence.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace qmk;

namespace quillmark {

int QmkCli::run(const QStringList& args)
{
    const CommandLine line = CommandLine::parse(args);
    QString runDir = line.runDir.isEmpty() ? QCoreApplication::applicationDirPath() : line.runDir;
    const bool runDirFound = QFileInfo(runDir).isDir();
    // The language of the run folder when there is one, else of the program's own folder.
    const AppTranslation translation(
        QStringLiteral("quillmark"),
        AppTranslation::chosenLanguage(runDirFound ? runDir : QCoreApplication::applicationDirPath()));

    if (line.outcome == CommandLine::Outcome::Help) {
        m_out << CliTexts::Usage();
        return Success;
    }
    if (line.outcome == CommandLine::Outcome::Wrong) {
        m_err << "qmk: " << line.faultText() << Qt::endl << CliTexts::Usage();
        return Usage;
    }
    if (!runDirFound) {
        m_err << "qmk: " << CliTexts::NoRunDir().arg(runDir) << Qt::endl;
        return Usage;
    }
    runDir = QFileInfo(runDir).absoluteFilePath();
    const QString gameDir =
        line.gameDir.isEmpty()
            ? ConfigSettings::GamePath.stored(SettingsFile::inRunDir(runDir)).value_or(QString())
            : QFileInfo(line.gameDir).absoluteFilePath();

    // The window and qmk share one guard: never two writers of the same records.
    InstanceGuard guard(StartupChecks::InstanceName, runDir);
    if (!guard.acquire()) {
        m_err << "qmk: " << CliTexts::Busy() << Qt::endl;
        return Busy;
    }
    CliOutput output(m_out, m_err, line.json);
    CliSession session(output, runDir, gameDir);
    if (!session.open())
        return Partial;
    return session.run(line);
}

} // namespace quillmark
