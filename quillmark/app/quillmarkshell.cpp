/*
 * Connects the main window to the rest of the program: its signals lead to the launcher, the
 * update check, the tray icon, toasts and modal windows. The modal windows live on the stack and
 * run with exec, so code placed after exec sees what the user did there. Opened files take a
 * longer path: openFiles queues them in m_opened, m_openDelay gathers a burst, startOpenedFiles
 * mounts the archives, and afterOpenedRun offers a pack and starts over until the queue is empty.
 * Both exitProgram and the application's aboutToQuit signal lead to exitCleanup.
 */
#include "quillmark/app/quillmarkshell.h"

#include "common/engine/enginebinding.h"
#include "common/records/mountrecordfile.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "common/ui/prompter.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/library/launchcheck.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/patchwatchdog.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/sets/skinsetflow.h"
#include "quillmark/library/startupsequence.h"
#include "quillmark/library/storetexts.h"
#include "quillmark/library/widgets/historywindow.h"
#include "quillmark/library/widgets/mainwindow.h"
#include "quillmark/library/widgets/preferenceswindow.h"
#include "quillmark/library/widgets/skinsetwindow.h"
#include "quillmark/library/widgets/wardrobewindow.h"
#include "quillmark/maintenance/widgets/packmanagerwindow.h"
#include "quillmark/maintenance/widgets/repaircenterwindow.h"
#include "quillmark/shell/closeflow.h"
#include "quillmark/shell/widgets/aboutwindow.h"
#include "quillmark/shell/widgets/closehover.h"
#include "quillmark/shell/widgets/closequestionwindow.h"
#include "quillmark/shell/widgets/contactwindow.h"
#include "quillmark/shell/widgets/previewwindow.h"
#include "quillmark/shell/widgets/shelltray.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <memory>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    // The class name given here is the context under which translations are looked up; changing it
    // would orphan the existing translations of these texts.
    Q_DECLARE_TR_FUNCTIONS(QuillMarkShell)
};
} // namespace

using namespace qmk;

namespace quillmark {

// m_preferences is handed m_launcher, and m_actions is handed m_update. C++ builds members in the
// order the header declares them, not in the order written here, so reordering the header can pass
// on an object that is not built yet.
QuillMarkShell::QuillMarkShell(QuillMarkApp& app, MainWindow& window, QObject* parent)
    : QObject(parent), m_app(app), m_window(window), m_launcher(app.runDir(), app.prompter(), app.desktop()),
      m_preferences(app.runDir(), app.prompter(), m_launcher,
                    [&app](const QString& dir) { app.setGameDir(dir); }),
      m_update(app.runDir(), QuillMarkApp::VersionText, app.desktop()),
      m_actions(app.runDir(), app.prompter(), app.desktop(), m_update),
      m_tray(new ShellTray(
          &window, [](const QString& text) { ShowToast(text); }, this))
{
    CloseHover::attach(window.closePicture());
    // The label is the connection's context object, so Qt drops the connection if the label is
    // destroyed before m_update.
    connect(&m_update, &UpdateCheck::labelChanged, window.versionLabel(),
            [label = window.versionLabel()](const QString& text) {
                label->setText(text);
                label->adjustSize();
            });
    // Only the user's own choice is stored; the start-up selection is not a change.
    connect(window.launcherCombo(), &QComboBox::activated, this,
            [this](int entry) { m_launcher.StoreChoice(entry); });
    connect(&window, &MainWindow::launchRequested, this, &QuillMarkShell::launch);
    connect(&window, &MainWindow::homeLinkActivated, this, [this](MainWindow::HomeLink link) {
        switch (link) {
        case MainWindow::HomeLink::SearchTool:
            m_launcher.openSearchTool();
            break;
        case MainWindow::HomeLink::WeeklyAssistant:
            m_launcher.openWeeklyAssistant();
            break;
        case MainWindow::HomeLink::MapVoiceManager:
            openPackManager();
            break;
        case MainWindow::HomeLink::Help:
            m_launcher.showHelp();
            break;
        }
    });
    connect(&window, &MainWindow::menuActionTriggered, this, &QuillMarkShell::menuAction);
    connect(&window, &MainWindow::closePictureClicked, this, &QuillMarkShell::closeClicked);
    connect(&window, &MainWindow::contactLinkActivated, this, &QuillMarkShell::openContact);
    connect(&window, &MainWindow::repairCenterRequested, this, &QuillMarkShell::openRepairCenter);
    connect(&window, &MainWindow::previewRequested, this, &QuillMarkShell::openPreview);
    connect(&window, &MainWindow::packFilesDropped, this, &QuillMarkShell::openPackManager);
    connect(m_tray, &ShellTray::exitRequested, this, &QuillMarkShell::exitProgram);
    // However the program ends, the notice program and the tray icon do not outlive it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QuillMarkShell::exitCleanup);
    // The watchdog gets a function for the game folder rather than its present value, because the
    // folder can change while the program runs.
    m_watchdog = new PatchWatchdog(
        app.store(), [&app] { return app.gameDir(); }, this);
    // A file manager that opens several files may start the program once per file: the files
    // of such a burst wait a moment and go into one mount run.
    m_openDelay.setSingleShot(true);
    // Each waiting signal restarts the running timer: signals at 0, 200 and 400 ms lead to one
    // startOpenedFiles at about 650 ms.
    m_openDelay.setInterval(250);
    connect(&m_openDelay, &QTimer::timeout, this, &QuillMarkShell::startOpenedFiles);
    connect(&m_opened, &OpenedFiles::waiting, &m_openDelay, qOverload<>(&QTimer::start));
    connect(m_watchdog, &PatchWatchdog::unlistedFound, this,
            [this](const QStringList& names) { announceUnlisted(names); });
}

// Tries again every 500 ms while ShowToast reports failure. Counted from attempt 0 that makes 21
// tries over about 10 seconds, after which the text is dropped. The timer is bound to this object,
// so a pending retry ends with it.
void QuillMarkShell::showToastWhenFree(const QString& text, int attempt)
{
    // The clicked toast is still sliding out; the answer follows once it has gone.
    if (!ShowToast(text, {}) && attempt < 20)
        QTimer::singleShot(500, this, [this, text, attempt] { showToastWhenFree(text, attempt + 1); });
}

// The names serve only for the number in the notice. A click relists through the watchdog, whose
// own count goes into the answer. Counted from attempt 0, the notice is given up after about 20
// seconds of refusals.
void QuillMarkShell::announceUnlisted(const QStringList& fileNames, int attempt)
{
    const bool shown = ShowToast(PatchWatchdog::noticeText(fileNames.size()), [this] {
        const int relisted = m_watchdog->relistAll();
        showToastWhenFree(Tx::tr("已重新启用%1个皮肤。").arg(relisted));
    });
    // Another toast is on screen (the start-up notice, say): say it once that one has gone.
    if (!shown && attempt < 20)
        QTimer::singleShot(1000, this,
                           [this, fileNames, attempt] { announceUnlisted(fileNames, attempt + 1); });
}

QuillMarkShell::~QuillMarkShell() = default;

// Only stores callbacks; nothing starts until the start-up sequence calls them. They capture this
// object, so the shell must outlive the hooks. Hooks not set here keep what the caller put in.
void QuillMarkShell::fillStartupHooks(StartupHooks& hooks)
{
    hooks.validatePlatformPaths = [this] { m_launcher.ValidatePlatformPaths(); };
    hooks.showAboutWindow = [this] { openAbout(); };
    hooks.startUpdateCheck = [this] { m_update.start(); };
    hooks.launchNoticeProgram = [this] { m_actions.launchPopup(); };
    hooks.startPatchWatchdog = [this] {
        // From here on a rewrite of the game's list by its updater is noticed.
        m_watchdog->watch();
        // The watch begins before this first check, so a rewrite landing between the two calls
        // already falls under it.
        m_watchdog->check();
    };
}

// The check needs a game folder and is skipped without one, while the launcher is called either
// way. Only a returned notice minimises the window and shows a toast; otherwise the window stays
// as it is.
void QuillMarkShell::launch(int entry)
{
    // Dropped or doubled skins are named before the game starts, not found missing in it.
    if (!m_app.gameDir().isEmpty())
        LaunchCheck::beforeLaunch(m_app.store(), *m_watchdog, m_app.prompter());
    if (const auto notice = m_launcher.LaunchSelected(entry, m_app.gameDir())) {
        m_window.showMinimized();
        ShowToast(*notice);
    }
}

void QuillMarkShell::menuAction(MainWindow::MenuAction action)
{
    using Action = MainWindow::MenuAction;
    // There is no default branch, so a compiler that checks enum switches can point out a new menu
    // action left unhandled here.
    switch (action) {
    case Action::Preferences:
        openPreferences();
        break;
    case Action::CheckUpdate:
        m_update.startUnlessUpdaterRuns();
        break;
    case Action::Feedback:
        m_actions.openFeedback();
        break;
    case Action::ResetNotice:
        m_actions.resetNotice();
        break;
    case Action::Tutorial:
        m_actions.openTutorial();
        break;
    case Action::About:
        openAbout();
        break;
    case Action::History:
        openHistory();
        break;
    case Action::SkinSets:
        openSkinSets();
        break;
    case Action::Wardrobe:
        openWardrobe();
        break;
    }
}

void QuillMarkShell::closeClicked()
{
    switch (CloseFlow::Decide(m_app.settings())) {
    // The braces are required: without them the later case labels would jump past the
    // initialisation of question, which C++ forbids.
    case CloseFlow::Action::Ask: {
        CloseQuestionWindow question(m_app.settings(), &m_window);
        const int choice = question.exec();
        // Any other result leaves the window and the program as they were.
        if (choice == CloseQuestionWindow::Minimize)
            hideToTray();
        else if (choice == CloseQuestionWindow::Close)
            exitProgram();
        break;
    }
    case CloseFlow::Action::Exit:
        exitProgram();
        break;
    case CloseFlow::Action::HideToTray:
        hideToTray();
        break;
    }
}

void QuillMarkShell::hideToTray()
{
    m_tray->hideToTray();
}

void QuillMarkShell::bringForward()
{
    m_tray->showWindow();
}

// Runs twice when the user exits through exitProgram: once directly, then again from aboutToQuit
// as the event loop ends. Each step must therefore tolerate being repeated.
void QuillMarkShell::exitCleanup()
{
    CloseFlow::Cleanup cleanup;
    cleanup.closeToast = [] { CloseToast(); };
    cleanup.closeViewer = [this] { m_window.closeArchiveListViewer(); };
    cleanup.endNoticeProgram = [this] { m_actions.endPopup(); };
    cleanup.removeTrayIcon = [this] { m_tray->removeIcon(); };
    cleanup.run();
}

void QuillMarkShell::exitProgram()
{
    exitCleanup();
    // This only tells the event loop to return; callers still run to their end first.
    QCoreApplication::exit(0);
}

void QuillMarkShell::openPreferences()
{
    PreferencesWindow window(m_preferences, &m_window);
    window.exec();
    // Applied however the window was closed, from freshly loaded settings. The cast comes before
    // the multiplication because 2048 MB is already 2147483648 bytes, one more than a 32-bit int
    // holds.
    m_app.store().setHoldingCap(qint64(m_preferences.load().holdingCapMb) * 1024 * 1024);
    m_watchdog->watch(); // the game folder may have changed
}

void QuillMarkShell::openHistory()
{
    const qint64 capMb = ConfigSettings::HoldingCapMb.read(m_app.settings());
    HistoryWindow window(m_app.store(), m_app.prompter(), capMb * 1024 * 1024, &m_window);
    window.exec();
    // The history window works on the same store, so the count and the empty hint are taken from
    // it again once the window has closed.
    m_window.setCountText(LibraryTexts::countText(m_app.store().count(), 0));
    m_window.setEmptyHintVisible(m_app.store().count() == 0);
}

void QuillMarkShell::openSkinSets()
{
    // Declared before the window that receives it, so that it is destroyed after that window.
    SkinSetFlow flow(m_app.store(), m_app.runDir(), m_app.prompter());
    SkinSetWindow window(flow, &m_window);
    window.exec();
    m_window.setCountText(LibraryTexts::countText(m_app.store().count(), 0));
    m_window.setEmptyHintVisible(m_app.store().count() == 0);
}

void QuillMarkShell::openWardrobe()
{
    WardrobeWindow window(m_app.store(), m_app.runDir(), m_app.prompter(), &m_window);
    window.exec();
}

void QuillMarkShell::openAbout()
{
    AboutWindow about(m_app.runDir(), m_app.desktop(), &m_app.prompter(), &m_window);
    about.exec();
}

void QuillMarkShell::openContact()
{
    ContactWindow contact(m_app.runDir(), &m_window);
    contact.exec();
}

void QuillMarkShell::openRepairCenter()
{
    QuillMarkApp& app = m_app;
    RepairCenterWindow::Services s;
    // Assigning through the base reference fills only the inherited part of s. It has to come
    // first, or it would overwrite any inherited field set below.
    static_cast<RepairCenter::Services&>(s) = RepairCenter::onStore(app.store(), app.prompter());
    s.runDir = app.runDir();
    s.gameDir = [&app] { return app.gameDir(); };
    const auto showCount = [this, &app] {
        m_window.setCountText(LibraryTexts::countText(app.store().count(), 0));
    };
    // The row numbers are ignored and the count is read from the store, so the text is right only
    // if the store is already up to date when this is called.
    s.deleteRows = [showCount](const QList<int>&) { showCount(); };
    s.listEmptied = [this, showCount] {
        showCount();
        m_window.setEmptyHintVisible(true);
    };
    s.openFeedback = [this] { m_actions.openFeedback(); };
    s.toast = [](const QString& text) { ShowToast(text); };
    RepairCenterWindow window(s, app.prompter(), app.desktop(), &m_window);
    window.exec();
}

// Serves both the program's own command line and the files handed over by a second start. Nothing
// is mounted here; the queue's waiting signal starts the delay that leads to startOpenedFiles.
void QuillMarkShell::openFiles(const QStringList& arguments)
{
    m_opened.add(arguments);
}

void QuillMarkShell::startOpenedFiles()
{
    // Ends the cycle with afterOpenedRun, which calls back here after every round.
    if (!m_opened.hasWaiting())
        return;
    // A run, a question or another window is in the way: try again shortly.
    if (m_window.isBusy() || QApplication::activeModalWidget() || !m_window.isVisible()) {
        // Nothing has been taken from the queue yet, so the files simply wait, with no limit on
        // the tries. A window hidden in the tray holds them back; a minimised one still counts as
        // visible in Qt and is restored below.
        QTimer::singleShot(300, this, &QuillMarkShell::startOpenedFiles);
        return;
    }
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
    // Both lists are taken before mounting, so files that arrive during the run belong to the next
    // round.
    const QStringList archives = m_opened.takeArchives();
    const QStringList packs = m_opened.takePacks();
    if (!archives.isEmpty())
        m_window.mountDropped(archives);
    // Queued even when there were no archives, since a round of packs alone must also reach
    // finished.
    QTimer::singleShot(0, this, [this, packs] { afterOpenedRun(packs); });
}

// Polls every 100 ms until the mount run is over, carrying its own copy of the packs along, so
// that the pack manager does not open in the middle of a run.
void QuillMarkShell::afterOpenedRun(const QStringList& packs)
{
    if (m_window.isBusy()) {
        QTimer::singleShot(100, this, [this, packs] { afterOpenedRun(packs); });
        return;
    }
    // One pack at a time, as dropping on the pack manager takes it.
    if (!packs.isEmpty())
        openPackManager({packs.first()});
    // Reached only after the pack manager has closed, as openPackManager blocks in exec. The call
    // below then picks up what arrived meanwhile, or returns at once.
    m_opened.finished();
    startOpenedFiles();
}

// Opens empty from the home link; dropped or opened files come in through offered. The engine and
// store are passed as callbacks that ask for the game folder at each call.
void QuillMarkShell::openPackManager(const QStringList& offered)
{
    QuillMarkApp& app = m_app;
    PackManager::showOpeningMessage(app.prompter());
    PackManagerWindow::Services s;
    s.runDir = app.runDir();
    s.gameDir = [&app] { return app.gameDir(); };
    s.enableOperation = [&app](const QString& file, int on) {
        return app.engine().enableOperation(app.gameDir(), file, on);
    };
    s.uninstallSkin = [&app](const QString& file) { return app.engine().uninstallSkin(app.gameDir(), file); };
    s.beginPack = [&app](const QString& name, bool wasMounted) {
        app.store().beginAction(StoreTexts::ActionPack);
        return app.store().beginPack(name, wasMounted);
    };
    s.endPack = [&app](qint64 intent, bool done) { app.store().endPack(intent, done); };
    s.toast = [](const QString& text) { ShowToast(text); };
    PackManagerWindow window(s, app.prompter(), app.desktop(), &m_window);
    // exec blocks, so the offer is queued beforehand and runs inside the window's own event loop.
    // With the window as context, it is cancelled if the window is gone by then.
    if (!offered.isEmpty())
        QTimer::singleShot(0, &window, [&window, offered] {
            // The first file alone picks the tab, whatever the case of its extension: "a.MAP"
            // opens tab 0, "a.zip" tab 1.
            const bool map = QFileInfo(offered.first()).suffix().toLower() == QLatin1String("map");
            window.tabs()->setCurrentIndex(map ? 0 : 1);
            window.flow().offerDropped(offered);
        });
    window.exec();
}

void QuillMarkShell::openPreview()
{
    if (m_window.selectedRows().size() >= 2) {
        m_app.prompter().message(Prompter::Icon::Information, LibraryTexts::Caption,
                                 Tx::tr("请选择单独一个项目预览。"));
        return;
    }
    m_window.hideRowPanel(true);
    const int row = m_window.currentRow();
    // With three archives, rows 0 to 2 give a name; -1 (no current row) and 3 give an empty one,
    // and the preview window opens all the same. The range test must precede at().
    const QString file = row >= 0 && row < m_app.store().count() ? m_app.store().at(row).fileName : QString();
    PreviewWindow preview(m_app.runDir(), file, &m_window);
    preview.exec();
}

} // namespace quillmark
