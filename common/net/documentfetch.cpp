#include "common/net/documentfetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>

namespace qmk {

namespace DocumentFetch {
namespace {

// A QNetworkAccessManager belongs to the thread that made it, so each thread gets its own.
// It goes away with the application (main thread) or with its thread. The per-thread pointer is
// in Qt's thread storage rather than C++ thread_local: the mingw-w64 runtime frees a thread_local
// object's storage before running its destructor when a thread ends.
QNetworkAccessManager* threadManager()
{
    static QThreadStorage<QPointer<QNetworkAccessManager>> managers;
    QPointer<QNetworkAccessManager>& manager = managers.localData();
    if (!manager) {
        manager = new QNetworkAccessManager;
        QCoreApplication* app = QCoreApplication::instance();
        if (app && app->thread() == QThread::currentThread()) {
            manager->setParent(app);
        } else {
            QObject::connect(QThread::currentThread(), &QThread::finished, manager.data(),
                             &QObject::deleteLater, Qt::DirectConnection);
        }
    }
    return manager;
}

QNetworkRequest documentRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "*/*");
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

Result resultOf(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return std::nullopt;
    return reply->readAll();
}

} // namespace

void get(const QUrl& url, QObject* context, std::function<void(Result)> done, int timeoutMs)
{
    QNetworkReply* reply = threadManager()->get(documentRequest(url));

    // The time-out bounds the whole fetch, not only a silence on the line: a server that
    // trickles bytes must not hold the caller forever.
    if (timeoutMs > 0)
        QTimer::singleShot(timeoutMs, reply, &QNetworkReply::abort);

    const bool watchContext = context != nullptr;
    QPointer<QObject> guard(context);
    if (context)
        QObject::connect(context, &QObject::destroyed, reply, &QNetworkReply::abort);

    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, guard, watchContext, done = std::move(done)]() {
                         reply->deleteLater();
                         if (watchContext && !guard)
                             return;
                         if (done)
                             done(resultOf(reply));
                     });
}

Result getBlocking(const QUrl& url, int timeoutMs)
{
    QEventLoop loop;
    Result result;
    bool finished = false;
    get(
        url, &loop,
        [&](Result r) {
            result = std::move(r);
            finished = true;
            loop.quit();
        },
        timeoutMs);
    if (!finished)
        loop.exec();
    return result;
}

} // namespace DocumentFetch

} // namespace qmk
