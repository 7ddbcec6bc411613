#pragma once

#include "quillmark/library/launcher.h"
#include "quillmark/library/openedfiles.h"
#include "quillmark/library/preferences.h"
#include "quillmark/library/widgets/mainwindow.h"
#include "quillmark/shell/shellactions.h"
#include "quillmark/shell/updatecheck.h"

#include <QObject>
#include <QTimer>

namespace quillmark {

class QuillMarkApp;
class PatchWatchdog;
class ShellTray;
struct StartupHooks;

// Connects the main window's controls to the launcher, the preferences, the maintenance windows,
// the update check and the shell (close handling, tray, about, contact, preview). Owns what lives
// for the whole run: the launcher paths, the update check's texts and the tray icon.
class QuillMarkShell final : public QObject
{
    Q_OBJECT
public:
    QuillMarkShell(QuillMarkApp& app, MainWindow& window, QObject* parent = nullptr);
    ~QuillMarkShell() override;

    // Fills the start-up steps this part owns: launcher paths, about window, update check,
    // notice program.
    void fillStartupHooks(StartupHooks& hooks);

    void launch(int entry);
    void menuAction(MainWindow::MenuAction action);
    void closeClicked();
    void hideToTray();
    // A second start of the program: the window comes back from the tray or the task bar.
    void bringForward();
    void exitProgram();
    // The exit clean-up: toast, archive-list viewer, the notice program, tray icon.
    void exitCleanup();

    void openPreferences();
    void openAbout();
    void openContact();
    void openRepairCenter();
    void openHistory();
    void openSkinSets();
    void openWardrobe();
    // Tells the user that a rewrite of the game's list dropped these enabled skins; a click on
    // the toast lists them again.
    void announceUnlisted(const QStringList& fileNames, int attempt = 0);
    void showToastWhenFree(const QString& text, int attempt = 0);
    // `offered`: pack files given from outside, offered as if dropped on the window.
    void openPackManager(const QStringList& offered = {});
    // Files given on the command line, at the first start or forwarded by a second one: skin
    // archives go into one mount run, packs to the pack manager, once the window is free.
    void openFiles(const QStringList& arguments);
    void openPreview();

    Launcher& launcher() { return m_launcher; }
    UpdateCheck& updateCheck() { return m_update; }
    ShellTray& tray() { return *m_tray; }

private:
    void startOpenedFiles();
    // Once the mount run of opened archives has ended: the packs, then whatever waits next.
    void afterOpenedRun(const QStringList& packs);

    QuillMarkApp& m_app;
    MainWindow& m_window;
    Launcher m_launcher;
    Preferences m_preferences;
    UpdateCheck m_update;
    ShellActions m_actions;
    ShellTray* m_tray;
    PatchWatchdog* m_watchdog;
    OpenedFiles m_opened;
    QTimer m_openDelay;
};

} // namespace quillmark
