// QuillMark, the skin manager: single instance, companion files, then the main window's start-up
// sequence and the event loop.
#include "common/engine/enginebinding.h"
#include "common/platform/instancechannel.h"
#include "common/platform/instanceguard.h"
#include "common/ui/apptranslation.h"
#include "common/widgets/qtprompter.h"
#include "common/widgets/systemdesktop.h"
#include "quillmark/app/quillmarkshell.h"
#include "quillmark/app/secondstart.h"
#include "quillmark/kit/libraryresources.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/startupsequence.h"
#include "quillmark/library/widgets/libraryart.h"
#include "quillmark/library/widgets/mainwindow.h"
#include "quillmark/maintenance/packrecovery.h"

#include <QApplication>

using namespace qmk;
using namespace quillmark;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuillMark"));
    const AppTranslation translation(QStringLiteral("quillmark"),
                                     AppTranslation::chosenLanguage(QCoreApplication::applicationDirPath()));
    QApplication::setQuitOnLastWindowClosed(true);
    InitLibraryResources();
    // The default button font, created once; the icon-button painting draws captions with it.
    QApplication::setFont(LibraryArt::buttonFont(), "QPushButton");

    const QString runDir = QCoreApplication::applicationDirPath();
    QtPrompter prompter;
    SystemDesktop desktop;

    // Nothing is written before these two checks.
    InstanceGuard guard(StartupChecks::InstanceName, runDir);
    // A second start brings the running copy forward and hands it its arguments.
    const auto forward = [&runDir] {
        InstanceChannel::send(StartupChecks::InstanceName, runDir,
                              SecondStart::forwardedArguments(QCoreApplication::arguments()));
    };
    if (!StartupChecks::singleInstance(guard, prompter, forward))
        return 0;
    if (!StartupChecks::companionFilesPresent(runDir, prompter))
        return 0;

    QuillMarkApp app(runDir, std::make_unique<EngineBinding>(runDir), prompter, desktop);
    RegisterPackRecovery(app.store(), app.engine(), runDir);
    MainWindow window(app);
    prompter.setParentWidget(&window);

    // The launcher, update check, notice program, about window and the shell's controls.
    QuillMarkShell shell(app, window);
    StartupHooks hooks = window.startupHooks();
    shell.fillStartupHooks(hooks);
    StartupSequence sequence(app, window, hooks);
    if (!sequence.run())
        return 0;

    // From here on a second start brings this window forward (not while start-up still asks).
    SecondStart secondStart(runDir, [&shell] { shell.bringForward(); });
    // Files a second start was given ("open with" while QuillMark runs) join the same queue.
    QObject::connect(&secondStart, &SecondStart::filesReceived, &shell, &QuillMarkShell::openFiles);
    secondStart.listen();
    window.show();
    // Skin archives and packs given on the command line ("open with", the desktop entry's %F).
    shell.openFiles(QCoreApplication::arguments().mid(1));
    return application.exec();
}
