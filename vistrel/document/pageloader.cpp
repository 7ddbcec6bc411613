/*
 * Drives a page load from address to document as a chain of callbacks. The reply's bytes feed a
 * stream as they arrive, the finished reply hands that stream to a worker job, and the job's
 * watcher brings text and work result back for delivery. The current reply and the current watcher
 * double as tokens: each callback compares its own with the member and gives up when they differ.
 * Starting a load or stopping clears both.
 */
#include "vistrel/document/pageloader.h"

#include "common/net/documentfetch.h"
#include "vistrel/document/documentserializer.h"
#include "vistrel/document/pageutf8stream.h"

#include <QFutureWatcher>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

using namespace qmk;

namespace vistrel {

PageLoader::PageLoader(QNetworkAccessManager* network, QObject* parent) : QObject(parent), m_network(network)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
}

PageLoader::~PageLoader()
{
    abandonReply();
    abandonBuild();
}

void PageLoader::abandonBuild()
{
    if (!m_building)
        return;
    QObject* watcher = m_building;
    m_building = nullptr;
    watcher->disconnect(this);
    watcher->deleteLater();
}

void PageLoader::abandonReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply.data();
    m_reply.clear();
    // Disconnecting has to come before the abort, because abort() emits finished() at once and
    // would otherwise re-enter this loader for a load that is being dropped.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_stream.reset();
}

void PageLoader::stop()
{
    abandonReply();
    abandonBuild();
}

// The previous document and work result stay readable until the new load delivers.
void PageLoader::setAddress(const QUrl& url)
{
    stop();
    m_address = url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Nothing but web pages is ever loaded; the outcome is the browser's empty error page.
        emit loadingBegins();
        // The empty result is posted to the event loop, so it arrives after this call has
        // returned, as a network result would. The check drops it when another load is running by
        // then or the address has changed.
        QTimer::singleShot(0, this, [this, url] {
            if (m_reply || m_building || m_address != url)
                return;
            deliverEmpty(url);
        });
        return;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, DocumentFetch::UserAgent);
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(TimeoutMs);

    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    m_stream.reset();
    // The body is converted for the parser while it arrives, in the time between its pieces.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != m_reply.data())
            return;
        // Created at the first bytes, when the response headers it needs are known. A missing
        // Content-Length turns into 0.
        if (!m_stream) {
            m_stream = std::make_shared<PageUtf8Stream>(
                reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        }
        m_stream->append(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    // Emitted last, with the reply already in place, so a handler sees loading() as true and may
    // call stop() or set another address.
    emit loadingBegins();
}

void PageLoader::finished(QNetworkReply* reply)
{
    if (reply != m_reply.data())
        return;
    // Cleared first, so the reply no longer counts as current. Deletion is deferred because this
    // runs inside the reply's own signal and its headers and body are still read below.
    m_reply.clear();
    reply->deleteLater();

    // Any HTTP answer is a page (a browser shows a server's error page too); a transport failure,
    // a refused connection or a time-out leaves no document.
    const QUrl url = reply->url();
    std::shared_ptr<PageUtf8Stream> stream = std::move(m_stream);
    m_stream.reset();
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        deliverEmpty(url);
        return;
    }
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // An answer with an empty body never signalled readyRead, so there is no stream yet.
    if (!stream)
        stream = std::make_shared<PageUtf8Stream>(contentType);
    // Takes whatever arrived after the last readyRead; the stream must have every byte before the
    // worker calls finish().
    stream->append(reply->readAll());
    // The document and what the work made of it, built in one job.
    struct Built
    {
        QString text;
        std::any workResult;
    };
    auto* watcher = new QFutureWatcher<Built>(this);
    m_building = watcher;
    connect(watcher, &QFutureWatcher<Built>::finished, this, [this, watcher, url] {
        if (watcher != m_building)
            return;
        // Cleared before delivery, so loading() is false inside documentReady and a handler can
        // start the next load from there.
        m_building = nullptr;
        watcher->deleteLater();
        Built built = watcher->future().takeResult();
        deliver(built.text, std::move(built.workResult), url);
    });
    // The future is set after the connection is made, so even a job that ends at once is noticed.
    // The job holds its own share of the stream and its own copy of the work, and never touches
    // the loader, which may be gone before it ends.
    watcher->setFuture(QtConcurrent::run([stream, contentType, work = m_work] {
        Built built;
        built.text = DocumentSerializer::serializeUtf8(stream->finish(contentType));
        if (work)
            built.workResult = work(built.text);
        return built;
    }));
}

void PageLoader::deliverEmpty(const QUrl& url)
{
    // Work over empty text is a few steps at most: no thread is needed for it.
    deliver(QString(), m_work ? m_work(QString()) : std::any(), url);
}

void PageLoader::deliver(const QString& documentText, std::any workResult, const QUrl& url)
{
    // Text and result are both stored before the signal, so a handler reads a matching pair.
    m_documentText = documentText;
    m_workResult = std::move(workResult);
    emit documentReady(url);
}

} // namespace vistrel
