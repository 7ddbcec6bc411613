#include "vistrel/document/pageloader.h"

#include "tests/support/makerdserver.h"
#include "tests/vistrel/support/vistrelfixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vistrel;

namespace {

void writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What a document work saw: the text it was given and the thread it ran on.
struct WorkSeen
{
    QString text;
    QThread* thread = nullptr;
};

void recordWork(PageLoader& loader)
{
    loader.setDocumentWork([](const QString& text) {
        return std::any(WorkSeen{text, QThread::currentThread()});
    });
}

WorkSeen workSeen(const PageLoader& loader)
{
    const auto* seen = std::any_cast<WorkSeen>(&loader.workResult());
    return seen ? *seen : WorkSeen{QStringLiteral("no work result"), nullptr};
}

// A page nested so deep that building its document takes the parser a long while: the window
// thread must go on turning meanwhile, and a newer load must win over it.
TEST(PageLoader, BuildsDocumentsOffTheWindowThreadAndALaterLoadWins)
{
    QTemporaryDir dir;
    const int depth = 20000;
    writeFile(dir, QStringLiteral("deep.html"),
              "<html><body>" + QByteArray("<div>").repeated(depth) + "deep" + "</body></html>");
    writeFile(dir, QStringLiteral("small.html"), "<html><body><p>small</p></body></html>");
    MakerdServer server(dir.path());
    ASSERT_TRUE(server.running());

    QNetworkAccessManager network;
    PageLoader loader(&network);
    recordWork(loader);
    QSignalSpy ready(&loader, &PageLoader::documentReady);

    // Once the deep page has arrived, the next turn of the event loop finds its document still
    // being built (a build on this thread would have delivered it by then) and loads another page.
    bool checked = false;
    QObject::connect(&network, &QNetworkAccessManager::finished, &loader, [&](QNetworkReply* reply) {
        if (!reply->url().path().endsWith(QLatin1String("deep.html")))
            return;
        QTimer::singleShot(0, &loader, [&] {
            EXPECT_TRUE(ready.isEmpty());
            EXPECT_TRUE(loader.loading());
            checked = true;
            loader.setAddress(server.url(QStringLiteral("/small.html")));
        });
    });
    loader.setAddress(server.url(QStringLiteral("/deep.html")));
    ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return !ready.isEmpty(); }, 60000));
    ASSERT_TRUE(checked);

    // The deep page's build ends later and is dropped.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(ready.size(), 1);
    EXPECT_EQ(ready.at(0).at(0).toUrl(), server.url(QStringLiteral("/small.html")));
    EXPECT_EQ(loader.documentText(), QStringLiteral("<HTML><HEAD></HEAD><BODY><P>small</P></BODY></HTML>"));
    EXPECT_FALSE(loader.loading());
    // The work ran with the document in the worker's job; the deep page's result went with it.
    const WorkSeen seen = workSeen(loader);
    EXPECT_EQ(seen.text, loader.documentText());
    EXPECT_NE(seen.thread, QThread::currentThread());
}

// Loads that give no document still carry the work's result, made from empty text; a page that
// follows replaces it.
TEST(PageLoader, WorkResultComesWithEveryDocument)
{
    QTemporaryDir dir;
    writeFile(dir, QStringLiteral("page.html"), "<p>one</p>");
    MakerdServer server(dir.path());
    ASSERT_TRUE(server.running());

    QNetworkAccessManager network;
    PageLoader loader(&network);
    QSignalSpy ready(&loader, &PageLoader::documentReady);
    loader.setAddress(server.url(QStringLiteral("/page.html")));
    ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return ready.size() == 1; }));
    EXPECT_FALSE(loader.workResult().has_value());

    recordWork(loader);
    // An address that is not a web page, and a port where nothing listens.
    for (const QUrl& nothing :
         {QUrl(QStringLiteral("file:///index.html")), QUrl(QStringLiteral("http://127.0.0.1:1/"))}) {
        SCOPED_TRACE(nothing.toString().toStdString());
        ready.clear();
        loader.setAddress(nothing);
        ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return ready.size() == 1; }));
        EXPECT_TRUE(loader.documentText().isEmpty());
        const WorkSeen seen = workSeen(loader);
        EXPECT_TRUE(seen.text.isEmpty());
        EXPECT_NE(seen.thread, nullptr);
    }

    ready.clear();
    loader.setAddress(server.url(QStringLiteral("/page.html")));
    ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return ready.size() == 1; }));
    EXPECT_EQ(workSeen(loader).text, QStringLiteral("<HTML><HEAD></HEAD><BODY><P>one</P></BODY></HTML>"));
}

} // namespace
