#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qmk {
class InstanceGuard;
class Prompter;
} // namespace qmk

namespace quillmark {

class QuillMarkApp;
class SkinListUi;

// The main program's start-up, in its fixed order. The first two checks run before any window
// exists (StartupChecks); the rest runs once the main window and its controls exist, before it is
// shown (StartupSequence::run).
namespace StartupChecks {
inline const QString InstanceName = QStringLiteral("QuillMark");
// Acquires the single-instance guard; when another copy holds it, calls `forwardToRunning` (which
// brings that copy's window forward) before saying so, and returns false.
bool singleInstance(qmk::InstanceGuard& guard, qmk::Prompter& prompter,
                    const std::function<void()>& forwardToRunning = {});
// The files that must lie beside the program, in the order they are checked (platform names).
QStringList companionFiles();
// Returns false after telling the user about the first missing file.
bool companionFilesPresent(const QString& runDir, qmk::Prompter& prompter);
} // namespace StartupChecks

// Steps of the sequence that belong to other windows and services. Each one runs at its place in
// the order; an empty hook does nothing.
struct StartupHooks
{
    std::function<void()> validatePlatformPaths; // launcher paths, after the game folder
    std::function<void()> showDonationWindow;    // first run, modal
    std::function<void()> showAboutWindow;       // first run, modal, after the donation window
    std::function<void(int)> selectLauncher;     // launcher combo box entry 0..2
    std::function<void()> startUpdateCheck;      // update check, not waited for
    std::function<void()> launchNoticeProgram;   // popup program with its launch token
    std::function<void()> startPatchWatchdog;    // watch for the game's updater, whatever the notices
    // Replaceable in tests; the default is the process snapshot.
    std::function<bool(const QString&)> isProcessRunning;
    // Replaceable in tests; the default reads the local-machine hive.
    std::function<QString(const QString&)> readRegistry;
};

class StartupSequence final
{
public:
    StartupSequence(QuillMarkApp& app, SkinListUi& ui, StartupHooks hooks);

    // Game folder, launcher paths, first run, list fill, launcher choice, version record, count
    // label and empty-list hint, update check, security-program toast, notice program. Returns
    // false when the program must end (a wrong game folder was picked).
    bool run();

    static inline const QString SecurityProcess = QStringLiteral("360tray.exe");

private:
    QuillMarkApp& m_app;
    SkinListUi& m_ui;
    StartupHooks m_hooks;
};

} // namespace quillmark
