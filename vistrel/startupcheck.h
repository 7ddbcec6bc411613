#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>

namespace vistrel {

// The start-up check against the maker server: the tool may start only when the document
// "/vistrel.txt" holds exactly the seven bytes "vistrel" (no line end, case-sensitive). An
// unreachable server, a missing document and any other content all fail the same way.
class StartupCheck final
{
public:
    static inline const QString DocumentPath = QStringLiteral("/vistrel.txt");

    static bool accepts(const QByteArray& body);
    // Fetches the document without blocking; `done` runs later on the caller's thread with the
    // verdict, unless `context` was destroyed first.
    static void run(const QUrl& document, QObject* context, std::function<void(bool)> done);
};

} // namespace vistrel
