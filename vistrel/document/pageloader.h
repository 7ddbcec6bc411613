#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

// A page loader: loads one web page out of sight and keeps its document. Setting an address
// starts an asynchronous load (any earlier load of this loader is abandoned); `loadingBegins` is
// emitted when the download starts and `documentReady` when the page's document has been built.
// A page that cannot be reached still gives a document-ready, with an empty document, as a browser
// does when it shows its error page. Only http and https addresses are loaded; any other address
// gives an empty document.
//
// Lives on the user-interface thread; all signals arrive there.
class PageLoader final : public QObject
{
    Q_OBJECT
public:
    // `network` is shared by the loaders of a window; without one the loader makes its own.
    explicit PageLoader(QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);
    ~PageLoader() override;

    void setAddress(const QUrl& url);
    // Ends the current load, if any, without a document-ready. The loader stays usable.
    void stop();

    QUrl address() const { return m_address; }
    bool loading() const { return m_reply != nullptr; }
    // The document text of the current document (see DocumentSerializer), or empty text when no
    // document could be obtained. Reads what the loader holds now; it does not wait.
    QString documentText() const { return m_documentText; }

    // A load that has not finished after this long is abandoned with an empty document.
    static constexpr int TimeoutMs = 30000;

signals:
    void loadingBegins();
    void documentReady(const QUrl& url);

private:
    void finished(QNetworkReply* reply);
    void abandonReply();

    QPointer<QNetworkAccessManager> m_network;
    // Guarded: the network manager may delete its replies before this loader goes.
    QPointer<QNetworkReply> m_reply;
    QUrl m_address;
    QString m_documentText;
};

// The document text service by its operation name.
inline QString DocumentText(const PageLoader& loader)
{
    return loader.documentText();
}
