// QuillMark, the skin manager: single instance, companion files, then the main window's start-up
// sequence and the event loop.
#include "app/quillmarkshell.h"
#include "engine/enginebinding.h"
#include "kit/libraryresources.h"
#include "library/quillmarkapp.h"
#include "library/startupsequence.h"
#include "library/widgets/libraryart.h"
#include "library/widgets/mainwindow.h"
#include "platform/instanceguard.h"
#include "ui/apptranslation.h"
#include "widgets/qtprompter.h"
#include "widgets/systemdesktop.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuillMark"));
    const AppTranslation translation(QStringLiteral("quillmark"),
                                     AppTranslation::ChosenLanguage(QCoreApplication::applicationDirPath()));
    QApplication::setQuitOnLastWindowClosed(true);
    InitLibraryResources();
    // The default button font, created once; the icon-button painting draws captions with it.
    QApplication::setFont(LibraryArt::buttonFont(), "QPushButton");

    const QString runDir = QCoreApplication::applicationDirPath();
    QtPrompter prompter;
    SystemDesktop desktop;

    // Nothing is written before these two checks.
    InstanceGuard guard(StartupChecks::InstanceName);
    if (!StartupChecks::singleInstance(guard, prompter))
        return 0;
    if (!StartupChecks::companionFilesPresent(runDir, prompter))
        return 0;

    QuillMarkApp app(runDir, std::make_unique<EngineBinding>(runDir), prompter, desktop);
    MainWindow window(app);
    prompter.setParentWidget(&window);

    // The launcher, update check, notice program, about window and the shell's controls.
    QuillMarkShell shell(app, window);
    StartupHooks hooks = window.startupHooks();
    shell.fillStartupHooks(hooks);
    StartupSequence sequence(app, window, hooks);
    if (!sequence.run())
        return 0;

    window.show();
    return application.exec();
}
