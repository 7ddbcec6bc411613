/*
 * Fetches documents over HTTP from local servers and checks that the result is either the whole
 * body or nothing. The fixture fills a temporary folder that a MakerdServer then serves, so the
 * files must be written before a test starts its server. Blocking and callback fetches are both
 * covered, with errors, timeouts and a worker thread. The last test listens on its own socket to
 * see the request text.
 */
#include "common/net/documentfetch.h"

#include "tests/support/makerdserver.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

// Gives each test a fresh document folder, which outlives the server because servers are locals of
// the test body.
class DocumentFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("Course"));
        // The space after \xbe ends the hex escape; a following hex digit would be read as part of
        // it.
        write(QStringLiteral("vistrel.txt"), "\xb0\xe6\xb1\xbe 1.0\r\n"); // GBK bytes pass through untouched
        write(QStringLiteral("Course/index.htm"), "<html>course</html>");
        write(QStringLiteral("slow.txt"), QByteArray(4000, 'x'));
    }

    // Returns void because ASSERT_TRUE needs that; a failure leaves this helper, not the calling
    // test. The parent folder must already exist, and the data reaches the disk when f is
    // destroyed on return.
    void write(const QString& rel, const QByteArray& data)
    {
        QFile f(QDir(m_dir.path()).filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir m_dir;
};

TEST_F(DocumentFetchTest, ReturnsTheBodyOrNothing)
{
    MakerdServer server(m_dir.path());
    ASSERT_TRUE(server.running());

    // A port that nothing listens on: bound once to learn a free number, then released.
    quint16 closedPort = 0;
    {
        // The inner block destroys the probe, which frees the port before the fetch tries it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }

    struct Case
    {
        const char* name;
        QUrl url;
        DocumentFetch::Result expected;
    };
    const Case cases[] = {
        {"document", server.url(QStringLiteral("/vistrel.txt")), QByteArray("\xb0\xe6\xb1\xbe 1.0\r\n")},
        {"redirect to the folder index", server.url(QStringLiteral("/Course")),
         QByteArray("<html>course</html>")},
        {"missing document", server.url(QStringLiteral("/update/version.txt")), std::nullopt},
        {"forbidden path", server.url(QStringLiteral("/%2e%2e/x.txt")), std::nullopt},
        {"unreachable server", QUrl(QStringLiteral("http://127.0.0.1:%1/vistrel.txt").arg(closedPort)),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Missing, forbidden and unreachable documents give the same empty optional, so a caller
        // cannot tell them apart here.
        EXPECT_EQ(DocumentFetch::getBlocking(c.url, 10000), c.expected);
    }
}

TEST_F(DocumentFetchTest, TimesOutOnATricklingServer)
{
    // 4000 bytes at 200 bytes/s would take 20 s; the fetch gives up long before.
    MakerdServer server(m_dir.path(), {QStringLiteral("--rate"), QStringLiteral("200")});
    ASSERT_TRUE(server.running());
    // At 200 bytes/s, 500 ms covers about 100 of the 4000 bytes; the expected result is nothing,
    // not that partial body.
    EXPECT_EQ(DocumentFetch::getBlocking(server.url(QStringLiteral("/slow.txt")), 500), std::nullopt);
}

TEST_F(DocumentFetchTest, AsyncCallsBackOnTheCallersThreadUnlessTheContextDied)
{
    MakerdServer server(m_dir.path());
    ASSERT_TRUE(server.running());

    QEventLoop loop;
    DocumentFetch::Result got;
    QThread* calledOn = nullptr;
    bool deadCalled = false;

    auto* doomed = new QObject;
    DocumentFetch::get(server.url(QStringLiteral("/vistrel.txt")), doomed,
                       [&](DocumentFetch::Result) { deadCalled = true; });
    // Deleted before the event loop has run, so the reply can only arrive after its context is
    // gone.
    delete doomed;

    QObject context;
    DocumentFetch::get(server.url(QStringLiteral("/Course/index.htm")), &context,
                       [&](DocumentFetch::Result r) {
                           got = std::move(r);
                           calledOn = QThread::currentThread();
                           loop.quit();
                       });
    // Keeps a lost callback from hanging the test: after 10 s the loop ends with got empty and
    // calledOn null, and the checks below fail.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(got, QByteArray("<html>course</html>"));
    EXPECT_EQ(calledOn, QThread::currentThread());
    EXPECT_FALSE(deadCalled);
}

TEST_F(DocumentFetchTest, BlockingFetchWorksOnAWorkerThread)
{
    MakerdServer server(m_dir.path());
    ASSERT_TRUE(server.running());
    const QUrl url = server.url(QStringLiteral("/vistrel.txt"));
    DocumentFetch::Result got;
    // The function given to QThread::create replaces the thread's usual event loop, so the
    // blocking fetch must do its own waiting there.
    QThread* worker = QThread::create([&] { got = DocumentFetch::getBlocking(url, 10000); });
    worker->start();
    // Waits longer than the fetch's 10 s limit, so a timed-out fetch still ends first. The thread
    // must have finished before got is read and the worker is deleted.
    ASSERT_TRUE(worker->wait(20000));
    delete worker;
    EXPECT_EQ(got, QByteArray("\xb0\xe6\xb1\xbe 1.0\r\n"));
}

// makerd cannot show what it was sent, so a one-shot server in the test reads the request.
TEST(DocumentFetchHeaders, SendsAgentAcceptAndNoCacheAndRejectsErrorStatus)
{
    for (const QByteArray& statusLine :
         {QByteArray("HTTP/1.0 200 OK"), QByteArray("HTTP/1.0 500 Internal Server Error")}) {
        SCOPED_TRACE(statusLine.constData());
        QTcpServer listener;
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        QByteArray requestText;
        // The listener lives on the same thread that calls getBlocking, so it can answer only if
        // the fetch processes events while it waits.
        QObject::connect(&listener, &QTcpServer::newConnection, [&] {
            QTcpSocket* socket = listener.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                requestText += socket->readAll();
                // The request may arrive in several pieces; the blank line marks the end of its
                // headers, and no reply is sent before that.
                if (!requestText.contains("\r\n\r\n"))
                    return;
                socket->write(statusLine + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                // Bytes still waiting to be written are sent before the socket closes.
                socket->disconnectFromHost();
            });
        });
        const DocumentFetch::Result r = DocumentFetch::getBlocking(
            QUrl(QStringLiteral("http://127.0.0.1:%1/update/version.txt").arg(listener.serverPort())), 10000);

        // Both replies carry the same two-byte body, so the status alone decides whether it is
        // returned.
        if (statusLine.contains("200"))
            EXPECT_EQ(r, QByteArray("ok"));
        else
            EXPECT_EQ(r, std::nullopt);
        EXPECT_TRUE(requestText.startsWith("GET /update/version.txt HTTP/1.1\r\n"))
            << requestText.constData();
        EXPECT_TRUE(
            requestText.contains("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"))
            << requestText.constData();
        EXPECT_TRUE(requestText.contains("\r\nAccept: */*\r\n")) << requestText.constData();
        EXPECT_TRUE(requestText.contains("no-cache")) << requestText.constData();
    }
}

} // namespace
