// Tidemere, the weekly assistant: single instance, then the app's flows over RunDir with the
// prompter and engine binding built here, the main window over them, and the start-up sequence.
#include "common/engine/enginebinding.h"
#include "common/platform/instancechannel.h"
#include "common/platform/instanceguard.h"
#include "common/ui/apptranslation.h"
#include "common/widgets/qtprompter.h"
#include "common/widgets/windowraise.h"
#include "tidemere/tidemereapp.h"
#include "tidemere/tidemerenames.h"
#include "tidemere/widgets/mainwindow.h"

#include <QApplication>
#include <QTimer>

using namespace qmk;
using namespace tidemere;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const AppTranslation translation(QStringLiteral("tidemere"),
                                     AppTranslation::chosenLanguage(QCoreApplication::applicationDirPath()));
    // A second copy brings the first one's window forward and ends, without a word.
    const QString runDir = QCoreApplication::applicationDirPath();
    InstanceGuard guard(TidemereNames::InstanceName);
    if (!guard.acquire()) {
        InstanceChannel::send(TidemereNames::InstanceName, runDir, {});
        return 0;
    }
    InstanceChannel channel(TidemereNames::InstanceName, runDir);
    QObject::connect(&channel, &InstanceChannel::messageReceived, &application, [] { raiseShownWindows(); });
    channel.listen();
    // The main window stays hidden while the status window shows: the program ends explicitly.
    QApplication::setQuitOnLastWindowClosed(false);

    QtPrompter prompter;
    EngineBinding engine(runDir);
    TidemereApp app(runDir, prompter, engine);
    MainWindow window(app);
    prompter.setParentWidget(&window);
    QTimer::singleShot(0, &window, &MainWindow::runStartupSequence);
    return application.exec();
}
