#include "vistrelfixtures.h"

#include "testenv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace VistrelFixtures {
QString demoRoot()
{
    return QDir(TestEnv::sourceDir()).filePath(QStringLiteral("resources/demo"));
}

SiteSettings settingsFor(const QString& makerBase)
{
    SiteSettings s;
    s.ttiantaBase = makerBase + QStringLiteral("/sites/ttianta");
    s.ttiantaNoticeHost = NoticeHost;
    s.shilanBase = makerBase + QStringLiteral("/sites/shilan");
    s.dwbusBase = makerBase + QStringLiteral("/sites/dwbus/");
    s.firefoxPage = makerBase + QStringLiteral("/sites/browsers/firefox.html");
    s.ie11Page = makerBase + QStringLiteral("/sites/browsers/ie11.html");
    return s;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}
} // namespace VistrelFixtures
