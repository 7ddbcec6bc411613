// Tidemere, the weekly assistant: single instance, then the app's flows over RunDir with the
// prompter and engine binding built here, the main window over them, and the start-up sequence.
#include "common/engine/enginebinding.h"
#include "tidemere/widgets/mainwindow.h"
#include "common/platform/instanceguard.h"
#include "tidemere/tidemereapp.h"
#include "tidemere/tidemerenames.h"
#include "common/ui/apptranslation.h"
#include "common/widgets/qtprompter.h"

#include <QApplication>
#include <QTimer>

using namespace qmk;
using namespace tidemere;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const AppTranslation translation(QStringLiteral("tidemere"),
                                     AppTranslation::chosenLanguage(QCoreApplication::applicationDirPath()));
    // A second copy ends at once, without a word.
    InstanceGuard guard(TidemereNames::InstanceName);
    if (!guard.acquire())
        return 0;
    // The main window stays hidden while the status window shows: the program ends explicitly.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString runDir = QCoreApplication::applicationDirPath();
    QtPrompter prompter;
    EngineBinding engine(runDir);
    TidemereApp app(runDir, prompter, engine);
    MainWindow window(app);
    prompter.setParentWidget(&window);
    QTimer::singleShot(0, &window, &MainWindow::runStartupSequence);
    return application.exec();
}
