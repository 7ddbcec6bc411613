/*
 * Gives each test a private copy of the demo sites behind its own server, so pages can be
 * overwritten without touching the source tree. The copy is finished before the server starts on
 * it, and later writes go into that same served folder. Waiting for asynchronous results is done
 * by pumping the event loop on the calling thread.
 */
#include "tests/vistrel/support/vistrelfixtures.h"

#include "common/text/gbk.h"
#include "tests/support/testenv.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

using namespace qmk;
using namespace vistrel;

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
    // The condition is tested before the deadline, so one that already holds gives true even with
    // a timeout of zero.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}
} // namespace VistrelFixtures

DemoSites::DemoSites()
{
    const QString from = VistrelFixtures::demoRoot();
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(from).relativeFilePath(path);
        // `QFile::copy` creates no folders, so the parent comes first: `sites/shilan/a.html` needs
        // `sites/shilan`, and a top-level file gives `.`, which already exists.
        QDir(m_dir.path()).mkpath(QFileInfo(rel).path());
        QFile::copy(path, m_dir.filePath(rel));
    }
    m_server = std::make_unique<MakerdServer>(m_dir.path());
}

void DemoSites::writePage(const QString& relativePath, const QString& text) const
{
    writeBytes(relativePath, Gbk::encode(text));
}

void DemoSites::writeBytes(const QString& relativePath, const QByteArray& bytes) const
{
    QDir(m_dir.path()).mkpath(QFileInfo(relativePath).path());
    QFile file(m_dir.filePath(relativePath));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray DemoSites::readBytes(const QString& relativePath) const
{
    QFile file(m_dir.filePath(relativePath));
    // A file that can't be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
