#include "vistrel/document/pageloader.h"

#include "tests/support/makerdserver.h"
#include "tests/vistrel/support/vistrelfixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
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
}

} // namespace
