#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <any>
#include <functional>
#include <memory>

namespace vistrel {

class PageUtf8Stream;

// A page loader: loads one web page out of sight and keeps its document. Setting an address
// starts an asynchronous load (any earlier load of this loader is abandoned); `loadingBegins` is
// emitted when the download starts and `documentReady` when the page's document has been built.
// A page that cannot be reached still gives a document-ready, with an empty document, as a browser
// does when it shows its error page. Only http and https addresses are loaded; any other address
// gives an empty document.
//
// The page's bytes are parsed and serialized on a worker thread, so a large or deeply nested page
// never stalls the window; a page in the sites' code page is decoded piece by piece as it arrives. The loader
// itself lives on the user-interface thread and all signals arrive there. Of the loads of one loader only the
// latest counts: a new address or a stop drops whatever an earlier load still had on its way, so documents
// arrive in the order of their loads and never out of date.
//
// Whoever reads the documents may hand the loader work to do with each one on the same worker
// thread (matching the page's patterns, say): its result arrives with the document, so reading a
// large page costs one trip through a thread, and a newer load drops an older one's result along
// with its document.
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
    // Downloading, or building the document of what was downloaded.
    bool loading() const { return m_reply != nullptr || m_building != nullptr; }
    // The document text of the current document (see DocumentSerializer), or empty text when no
    // document could be obtained. Reads what the loader holds now; it does not wait.
    QString documentText() const { return m_documentText; }

    // Work done with every document right after it is built, on the worker thread; it must touch
    // nothing but its argument. Every document-ready from then on carries its result (for a load
    // that gives no document, the work runs here with empty text). Set it before loading.
    using DocumentWork = std::function<std::any(const QString& documentText)>;
    void setDocumentWork(DocumentWork work) { m_work = std::move(work); }
    // What the document work gave for the current document; empty without work or document.
    const std::any& workResult() const { return m_workResult; }

    // A load that has not finished after this long is abandoned with an empty document.
    static constexpr int TimeoutMs = 30000;

signals:
    void loadingBegins();
    void documentReady(const QUrl& url);

private:
    void finished(QNetworkReply* reply);
    void abandonReply();
    void abandonBuild();
    void deliver(const QString& documentText, std::any workResult, const QUrl& url);
    void deliverEmpty(const QUrl& url);

    QPointer<QNetworkAccessManager> m_network;
    // Guarded: the network manager may delete its replies before this loader goes.
    QPointer<QNetworkReply> m_reply;
    // The current reply's body so far, converted for the parser as it arrives; null before its
    // first bytes. Handed to the worker that builds the document.
    std::shared_ptr<PageUtf8Stream> m_stream;
    // Watches the worker that builds the current load's document; null when none runs. Dropping
    // it drops that result (the worker finishes on its own and its text is thrown away).
    QObject* m_building = nullptr;
    QUrl m_address;
    QString m_documentText;
    DocumentWork m_work;
    std::any m_workResult;
};

// The document text service by its operation name.
inline QString DocumentText(const PageLoader& loader)
{
    return loader.documentText();
}

} // namespace vistrel
