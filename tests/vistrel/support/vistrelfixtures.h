#pragma once

#include "sitesettings.h"

#include <QString>
#include <functional>

// Shared helpers of the search tool's tests.
namespace VistrelFixtures {
// The demo server tree in the source (resources/demo) that holds the site fixture pages.
QString demoRoot();
// The site settings of the demo, with every site on the given makerd base address.
SiteSettings settingsFor(const QString& makerBase);
// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000);
// The notice host the demo's Ttianta hero index ends its notice line with.
inline const QString NoticeHost = QStringLiteral("www.ttianta.example");
} // namespace VistrelFixtures
