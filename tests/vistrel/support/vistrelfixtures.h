#pragma once

#include "vistrel/sitesettings.h"

#include "tests/support/makerdserver.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Shared helpers of the search tool's tests.
namespace VistrelFixtures {
// The demo server tree in the source (resources/demo) that holds the site fixture pages.
QString demoRoot();
// The site settings of the demo, with every site on the given makerd base address.
vistrel::SiteSettings settingsFor(const QString& makerBase);
// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000);
// The notice host the demo's Ttianta hero index ends its notice line with.
inline const QString NoticeHost = QStringLiteral("www.ttianta.example");
} // namespace VistrelFixtures

// A copy of the demo server tree in a temporary folder, served by makerd on 127.0.0.1 with an
// ephemeral port. The 诗蓝 pages name their pictures and pages by complete addresses, which the
// server writes with its own address, whatever port it has.
class DemoSites final
{
public:
    DemoSites();
    bool running() const { return m_server && m_server->running(); }
    QString base() const { return m_server->baseUrl(); }
    QString root() const { return m_dir.path(); }
    vistrel::SiteSettings settings() const { return VistrelFixtures::settingsFor(base()); }
    // Replaces a served file with the GBK bytes of text (or raw bytes).
    void writePage(const QString& relativePath, const QString& text) const;
    void writeBytes(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& relativePath) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MakerdServer> m_server;
};
