#include "mainwindow.h"
#include "platform/instanceguard.h"
#include "tidemerenames.h"
#include "ui/apptranslation.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const AppTranslation translation(QStringLiteral("tidemere"),
                                     AppTranslation::ChosenLanguage(QCoreApplication::applicationDirPath()));
    // A second copy ends at once, without a word.
    InstanceGuard guard(TidemereNames::InstanceName);
    if (!guard.acquire())
        return 0;
    // The main window stays hidden while the status window shows: the program ends explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    MainWindow window(QCoreApplication::applicationDirPath());
    QTimer::singleShot(0, &window, &MainWindow::runStartupSequence);
    return app.exec();
}
