#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace qmk {

// Whole-document fetch: an HTTP GET of one document that bypasses every cache, sent with
// "Accept: */*" and the user agent "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)".
// The result is the body, or nothing on any transport error, time-out or non-2xx status.
// Asynchronous: the call returns at once and `done` runs later on the caller's thread, unless
// `context` was destroyed first. Must be called from a thread with an event loop.
namespace DocumentFetch {
using Result = std::optional<QByteArray>;

inline constexpr int DefaultTimeoutMs = 15000;

void get(const QUrl& url, QObject* context, std::function<void(Result)> done,
         int timeoutMs = DefaultTimeoutMs);

// Runs a local event loop until the fetch ends. For worker threads and command-line tools only,
// never on a window's thread.
Result getBlocking(const QUrl& url, int timeoutMs = DefaultTimeoutMs);

// The user agent and accept header that every request of the programs carries.
inline const QByteArray UserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
} // namespace DocumentFetch

} // namespace qmk
