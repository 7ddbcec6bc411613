#include "quillmark/library/startupsequence.h"

#include "common/gamefolder/gamefolder.h"
#include "common/platform/instanceguard.h"
#include "common/platform/processes.h"
#include "common/platform/runfiles.h"
#include "common/settings/configsettings.h"
#include "common/text/gbk.h"
#include "common/ui/prompter.h"
#include "quillmark/library/firstrunlist.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/loadmountedlist.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinlistui.h"
#include "quillmark/library/storetexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(StartupSequence)
};
} // namespace

using namespace qmk;

namespace {
// Writes the first run's list; true when the list is in place (also when it stays as it was).
bool putFirstRunList(const QString& gameDir, const QList<MountRecord>& rows)
{
    const std::optional<QString> text =
        quillmark::firstRunListText(GameFolder::readListText(gameDir), rows, [&](const QString& name) {
            return QFileInfo(GameFolder::archivePath(gameDir, name)).isFile();
        });
    return !text || Gbk::writeFileAtomic(GameFolder::listPath(gameDir), *text);
}
} // namespace

namespace quillmark {

namespace StartupChecks {
bool singleInstance(InstanceGuard& guard, Prompter& prompter, const std::function<void()>& forwardToRunning)
{
    if (guard.acquire())
        return true;
    if (forwardToRunning)
        forwardToRunning();
    prompter.message(Prompter::Icon::Information, LibraryTexts::Caption, LibraryTexts::AlreadyRunning());
    return false;
}

QStringList companionFiles()
{
    QStringList files = RunFiles::makerLibraries();
    files << RunFiles::engineLibrary();
    for (const char* program : {"update", "popup", "vistrel", "tidemere"})
        files << RunFiles::program(QString::fromLatin1(program));
    return files;
}

bool companionFilesPresent(const QString& runDir, Prompter& prompter)
{
    for (const QString& name : companionFiles()) {
        if (!QFileInfo::exists(QDir(runDir).filePath(name))) {
            prompter.message(Prompter::Icon::Error, LibraryTexts::Caption,
                             name + LibraryTexts::MissingFileSuffix());
            return false;
        }
    }
    return true;
}
} // namespace StartupChecks

StartupSequence::StartupSequence(QuillMarkApp& app, SkinListUi& ui, StartupHooks hooks)
    : m_app(app), m_ui(ui), m_hooks(std::move(hooks))
{
    if (!m_hooks.isProcessRunning)
        m_hooks.isProcessRunning = IsProcessRunning;
}

bool StartupSequence::run()
{
    const auto call = [](const std::function<void()>& hook) {
        if (hook)
            hook();
    };
    const SettingsFile settings = m_app.settings();

    // Game folder and launcher paths.
    const GameFolder::Resolution resolved =
        GameFolder::ResolveGameDir(settings, m_app.prompter(), m_hooks.readRegistry);
    if (resolved.endProgram)
        return false;
    m_app.setGameDir(resolved.gameDir);
    call(m_hooks.validatePlatformPaths);

    // The records come first: the first run looks at them before it touches the list.
    LoadMountedList(m_app);

    // First run: the archive list goes back to the stock list (only with a known game folder),
    // keeping whatever can still be lost (firstRunListText).
    if (ConfigSettings::FirstRun.read(settings).isOn()) {
        // The first run counts as done only once the list is in place: without a game folder (or
        // with a list that cannot be written) the next start tries again.
        if (!m_app.gameDir().isEmpty() && putFirstRunList(m_app.gameDir(), m_app.store().rows()))
            ConfigSettings::FirstRun.write(settings, OnOff::of(false));
        call(m_hooks.showDonationWindow);
        call(m_hooks.showAboutWindow);
    }

    m_app.store().setHoldingCap(qint64(ConfigSettings::HoldingCapMb.read(settings)) * 1024 * 1024);
    // Changes cut short by a crash are finished or taken back before anything else runs.
    const QStringList putRight = m_app.store().recover();
    if (!putRight.isEmpty())
        m_ui.showToast(StoreTexts::RecoveredLead() + putRight.join(Tx::tr("；")));

    // Launcher choice.
    int launcher = -1;
    if (settings.exists()) {
        launcher = ConfigSettings::Program.read(settings);
    } else {
        ConfigSettings::Program.write(settings, 0);
        launcher = 0;
    }
    if (launcher >= 0 && m_hooks.selectLauncher)
        m_hooks.selectLauncher(launcher);

    // Version record.
    if (ConfigSettings::Version.read(settings) != QuillMarkApp::VersionText)
        ConfigSettings::Version.write(settings, QuillMarkApp::VersionText);

    const int rows = m_app.skins().rowCount();
    m_ui.setCountText(LibraryTexts::countText(rows, 0));
    if (rows == 0)
        m_ui.setEmptyHintVisible(true);

    call(m_hooks.startUpdateCheck);

    if (m_hooks.isProcessRunning(SecurityProcess))
        m_ui.showToast(LibraryTexts::Security360Toast());

    if (ConfigSettings::OpenNotice.read(settings).isOn())
        call(m_hooks.launchNoticeProgram);
    // The game's updater rewrites the list whether or not notices are on.
    call(m_hooks.startPatchWatchdog);

    m_ui.showHomePage();
    return true;
}

} // namespace quillmark
