#include "common/platform/heaptuning.h"
#include "common/platform/instancechannel.h"
#include "common/platform/instanceguard.h"
#include "common/ui/apptranslation.h"
#include "common/widgets/qtprompter.h"
#include "common/widgets/systemdesktop.h"
#include "common/widgets/windowraise.h"
#include "vistrel/widgets/mainwindow.h"
#include "vistrel/widgets/vistrelstartup.h"

#include <QApplication>
#include <QTimer>

using namespace qmk;
using namespace vistrel;

int main(int argc, char** argv)
{
    // Every page load builds several multi-megabyte texts; reuse their memory.
    keepLargeHeapBlocks();
    QApplication app(argc, argv);
    const AppTranslation translation(QStringLiteral("vistrel"),
                                     AppTranslation::chosenLanguage(QCoreApplication::applicationDirPath()));
    // A second copy brings the first one's window forward and ends, without a word.
    const QString runDir = QCoreApplication::applicationDirPath();
    InstanceGuard guard(QStringLiteral("vistrel"));
    if (!guard.acquire()) {
        InstanceChannel::send(QStringLiteral("vistrel"), runDir, {});
        return 0;
    }
    InstanceChannel channel(QStringLiteral("vistrel"), runDir);
    QObject::connect(&channel, &InstanceChannel::messageReceived, &app, [] { raiseShownWindows(); });
    channel.listen();
    // The program ends when the main window closes, or after the failed check's message; the
    // greeting and the checking window closing before that must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QtPrompter prompter;
    SystemDesktop desktop;
    VistrelStartup startup(runDir, prompter, desktop);
    QObject::connect(&startup, &VistrelStartup::finished, &app, [&](bool started) {
        if (!started) {
            QCoreApplication::exit(0);
            return;
        }
        prompter.setParentWidget(startup.mainWindow());
        QObject::connect(startup.mainWindow(), &MainWindow::closed, &app, &QCoreApplication::quit);
    });
    QTimer::singleShot(0, &startup, &VistrelStartup::start);
    return app.exec();
}
