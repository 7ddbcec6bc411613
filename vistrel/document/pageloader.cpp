#include "document/pageloader.h"

#include "document/documentserializer.h"
#include "document/pagecharset.h"
#include "net/documentfetch.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

PageLoader::PageLoader(QNetworkAccessManager* network, QObject* parent) : QObject(parent), m_network(network)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
}

PageLoader::~PageLoader()
{
    abandonReply();
}

void PageLoader::abandonReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply.data();
    m_reply.clear();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void PageLoader::stop()
{
    abandonReply();
}

void PageLoader::setAddress(const QUrl& url)
{
    abandonReply();
    m_address = url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Nothing but web pages is ever loaded; the outcome is the browser's empty error page.
        emit loadingBegins();
        QTimer::singleShot(0, this, [this, url] {
            if (m_reply || m_address != url)
                return;
            m_documentText.clear();
            emit documentReady(url);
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(TimeoutMs);

    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    emit loadingBegins();
}

void PageLoader::finished(QNetworkReply* reply)
{
    if (reply != m_reply.data())
        return;
    m_reply.clear();
    reply->deleteLater();

    // Any HTTP answer is a page (a browser shows a server's error page too); a transport failure,
    // a refused connection or a time-out leaves no document.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (answered) {
        const QByteArray body = reply->readAll();
        const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        m_documentText = DocumentSerializer::serializeUtf8(PageCharset::toUtf8(body, contentType));
    } else {
        m_documentText.clear();
    }
    emit documentReady(reply->url());
}
