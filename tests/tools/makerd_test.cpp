// makerd spoken to over a raw socket, so every request byte (odd header spellings included) and
// every response byte is under the test's control.

#include "tests/support/makerdserver.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A failed exchange leaves this in its default state: status 0, no headers and an empty body. No
// test expects status 0, so such a failure shows up as a wrong status.
struct RawResponse
{
    int status = 0;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// Sends `request` as is and reads until the server closes the connection.
RawResponse exchange(quint16 port, const QByteArray& request)
{
    RawResponse out;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return out;
    // The bytes are only queued here; the waits in the read loop below let the socket send them.
    socket.write(request);
    QByteArray all;
    // Each wait has its own 5 seconds, so a slow answer may take longer in total as long as it
    // keeps coming. The loop ends when the server closes the connection or stays silent for that
    // long.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        all += socket.readAll();
    // Bytes that came together with the close can still be in the socket's buffer after the loop
    // has ended.
    all += socket.readAll();

    // The first blank line ends the headers; the same four bytes inside a body come later and do
    // not matter. Without a blank line the answer is incomplete, and status stays 0.
    const qsizetype headEnd = all.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return out;
    // Splitting at '\n' leaves a '\r' at the end of lines, which trimmed() removes below.
    const QList<QByteArray> lines = all.left(headEnd).split('\n');
    // "HTTP/1.1 206 Partial Content" gives "206" at index 1. value() returns an empty array for a
    // missing part, so a malformed line gives status 0 instead of an out-of-range access.
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    out.status = statusLine.value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the first colon separates name from value, so a value may hold colons itself. A
        // line without a colon, or with nothing before it, is skipped; a repeated name keeps its
        // last value.
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            out.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    out.body = all.mid(headEnd + 4);
    return out;
}

// The request path of a UTF-8 file path, percent-encoded as a browser sends it.
QByteArray encoded(const QString& path)
{
    // '/', '?' and '=' stay as they are, so a query such as "?page=2" can be part of the argument.
    // Other reserved characters are encoded, '&' among them, and 皮 becomes %E7%9A%AE.
    return QUrl::toPercentEncoding(path, "/?=");
}

// extraHeaders goes in byte for byte, so each header in it must bring its own "\r\n". "Connection:
// close" asks the server to close after answering, which is the end that exchange() waits for.
QByteArray request(const QByteArray& method, const QByteArray& path, const QByteArray& extraHeaders = {})
{
    return method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
           "Connection: close\r\n\r\n";
}

// Each test gets its own temporary folder. Only www below it is served; secret.txt lies beside
// www, so an answer that contains its text has left the root.
class MakerdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("www/Course"));
        root.mkpath(QStringLiteral("www/empty"));
        write(QStringLiteral("www/digits.txt"), "0123456789");
        write(QStringLiteral("www/list.htm"), "page 1");
        write(QStringLiteral("www/list-page2.htm"), "page 2");
        write(QStringLiteral("www/Course/index.htm"), "<html>course</html>");
        // Chinese names, as the demo's skins and a player's folders have them.
        root.mkpath(QStringLiteral("www/皮肤"));
        write(QStringLiteral("www/皮肤/阿狸.txt"), "ahri");
        write(QStringLiteral("www/皮肤/列表.htm"), "page 1 of the list");
        write(QStringLiteral("www/皮肤/列表-page2.htm"), "page 2 of the list");
        write(QStringLiteral("secret.txt"), "outside the root");
        // The byte at i is i * 7 mod 251 (0, 7, 14, ...). The pattern repeats only every 251
        // bytes, so a body that starts at a wrong offset differs from the expected slice unless
        // the error is a multiple of 251.
        m_big.reserve(200000);
        for (int i = 0; i < 200000; ++i)
            m_big.append(char(i * 7 % 251));
        write(QStringLiteral("www/big.zip"), m_big);
    }

    // The parent folder must exist already, as opening a file does not create it. The assertion
    // leaves only this helper: the failure is recorded, but the caller goes on. The data reaches
    // the disk when f closes at the end.
    void write(const QString& rel, const QByteArray& data)
    {
        QFile f(QDir(m_dir.path()).filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QString root() const { return QDir(m_dir.path()).filePath(QStringLiteral("www")); }

    // The folder is deleted with the fixture. A server is a local of the test body, so it is gone
    // before its files are.
    QTemporaryDir m_dir;
    QByteArray m_big;
};

// All rows go to one server process, so a row also shows that the requests before it left the
// server able to answer.
TEST_F(MakerdTest, AnswersRequestsAsATable)
{
    MakerdServer server(root());
    ASSERT_TRUE(server.running());

    struct Case
    {
        const char* name;
        QByteArray request;
        int status;
        QByteArray contentRange; // empty: header must be absent
        // When empty, the header is not compared.
        QByteArray contentLength;
        // Not compared for 403 and 404, whose wording is left open.
        QByteArray body;
        // When empty, the header is not compared.
        QByteArray contentType;
    };
    // digits.txt holds 10 bytes, so its last offset is 9. "8-99" therefore ends at 9 and gives 2
    // bytes, "-4" starts at 10 - 4 = 6, and "10-" starts past the end and gets 416 with the size
    // alone in Content-Range. Page 2 of list.htm is the file list-page2.htm.
    const Case cases[] = {
        {"whole file", request("GET", "/digits.txt"), 200, {}, "10", "0123456789", "text/plain"},
        {"closed range", request("GET", "/digits.txt", "Range: bytes=2-4\r\n"), 206, "bytes 2-4/10", "3",
         "234", "text/plain"},
        {"open range", request("GET", "/digits.txt", "Range: bytes=7-\r\n"), 206, "bytes 7-9/10", "3", "789",
         "text/plain"},
        {"range past the end is clamped", request("GET", "/digits.txt", "Range: bytes=8-99\r\n"), 206,
         "bytes 8-9/10", "2", "89", "text/plain"},
        {"suffix range", request("GET", "/digits.txt", "Range: bytes=-4\r\n"), 206, "bytes 6-9/10", "4",
         "6789", "text/plain"},
        // The downloader's own spelling: lower-case name, no space, a doubled space in Accept.
        {"downloader headers",
         request("GET", "/digits.txt", "Accept:  */*\r\nrange:bytes=3-\r\nContent-Length: 0\r\n"), 206,
         "bytes 3-9/10", "7", "3456789", "text/plain"},
        {"unsatisfiable range",
         request("GET", "/digits.txt", "Range: bytes=10-\r\n"),
         416,
         "bytes */10",
         "0",
         "",
         {}},
        {"head", request("HEAD", "/big.zip"), 200, {}, "200000", "", "application/zip"},
        {"folder index", request("GET", "/Course/"), 200, {}, "19", "<html>course</html>", "text/html"},
        {"missing file", request("GET", "/nothing.txt"), 404, {}, {}, {}, {}},
        // A listing answers the page asked for, and no other.
        {"no page", request("GET", "/list.htm?x=1"), 200, {}, "6", "page 1", "text/html"},
        {"page 1", request("GET", "/list.htm?mod=a&page=1"), 200, {}, "6", "page 1", "text/html"},
        {"page 2", request("GET", "/list.htm?mod=a&page=2&x=y"), 200, {}, "6", "page 2", "text/html"},
        {"page beyond the last", request("GET", "/list.htm?page=3"), 404, {}, {}, {}, {}},
        {"page not a number", request("GET", "/list.htm?page=../x"), 404, {}, {}, {}, {}},
        {"folder without index", request("GET", "/empty/"), 404, {}, {}, {}, {}},
        {"dot-dot", request("GET", "/../secret.txt"), 403, {}, {}, {}, {}},
        {"encoded dot-dot", request("GET", "/%2e%2e/secret.txt"), 403, {}, {}, {}, {}},
        {"backslash dot-dot", request("GET", "/..%5csecret.txt"), 403, {}, {}, {}, {}},
        {"chinese names",
         request("GET", encoded(QStringLiteral("/皮肤/阿狸.txt"))),
         200,
         {},
         "4",
         "ahri",
         "text/plain"},
        {"chinese listing page 2",
         request("GET", encoded(QStringLiteral("/皮肤/列表.htm?page=2"))),
         200,
         {},
         "18",
         "page 2 of the list",
         "text/html"},
        // Not UTF-8: no file has that name, and the server goes on answering.
        {"bytes that are not utf-8", request("GET", "/%ff%fe.txt"), 404, {}, {}, {}, {}},
        {"after them", request("GET", "/digits.txt"), 200, {}, "10", "0123456789", "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RawResponse r = exchange(server.port(), c.request);
        EXPECT_EQ(r.status, c.status);
        // value() gives an empty array for a missing header, so this comparison also checks that
        // no range is announced where none is expected.
        EXPECT_EQ(r.headers.value("content-range"), c.contentRange);
        if (!c.contentLength.isEmpty())
            EXPECT_EQ(r.headers.value("content-length"), c.contentLength);
        // A refused or missing path may have any error text, as long as the content of secret.txt
        // is not in it.
        if (c.status != 404 && c.status != 403)
            EXPECT_EQ(r.body, c.body);
        else
            EXPECT_FALSE(r.body.contains("outside the root"));
        if (!c.contentType.isEmpty())
            EXPECT_EQ(r.headers.value("content-type"), c.contentType);
    }
}

TEST_F(MakerdTest, TextPagesNameTheServersOwnAddress)
{
    // The same token goes into three file types: in .html and .txt it must be replaced, in .zip it
    // must stay.
    write(QStringLiteral("www/page.html"), "<img src=\"@MAKER@/a.jpg\"><a href=\"@MAKER@/b\">");
    write(QStringLiteral("www/note.txt"), "@MAKER@");
    write(QStringLiteral("www/pack.zip"), "@MAKER@");
    MakerdServer server(root());
    ASSERT_TRUE(server.running());
    // The port is part of the address, so the expected text can only be built once the server is
    // running.
    const QByteArray self = server.baseUrl().toLatin1();
    ASSERT_TRUE(self.startsWith("http://127.0.0.1:"));

    const QByteArray page = "<img src=\"" + self + "/a.jpg\"><a href=\"" + self + "/b\">";
    RawResponse r = exchange(server.port(), request("GET", "/page.html"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, page);
    // The length must be that of the text after replacement. With a 22-character address in place
    // of each 7-character token, this page is 30 bytes longer than its file.
    EXPECT_EQ(r.headers.value("content-length"), QByteArray::number(page.size()));
    EXPECT_EQ(exchange(server.port(), request("GET", "/note.txt")).body, self);
    // A range counts in the page as sent; files that are not text pages go out as they are.
    r = exchange(server.port(), request("GET", "/page.html", "Range: bytes=10-\r\n"));
    EXPECT_EQ(r.status, 206);
    // `<img src="` is 10 characters long, so this range starts exactly at the first inserted
    // address.
    EXPECT_EQ(r.body, page.mid(10));
    // The last offset is inclusive, hence size - 1, while the total after the slash is the full
    // size.
    EXPECT_EQ(r.headers.value("content-range"),
              "bytes 10-" + QByteArray::number(page.size() - 1) + "/" + QByteArray::number(page.size()));
    EXPECT_EQ(exchange(server.port(), request("GET", "/pack.zip")).body, QByteArray("@MAKER@"));
}

TEST_F(MakerdTest, LargeFileArrivesWhole)
{
    MakerdServer server(root());
    ASSERT_TRUE(server.running());
    const RawResponse r = exchange(server.port(), request("GET", "/big.zip"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, m_big);
    // An open range deep in the file must give its last 50000 bytes.
    const RawResponse tail = exchange(server.port(), request("GET", "/big.zip", "Range: bytes=150000-\r\n"));
    EXPECT_EQ(tail.status, 206);
    EXPECT_EQ(tail.body, m_big.mid(150000));
}

TEST_F(MakerdTest, CutAfterClosesMidBodyWhileAnnouncingTheWholeLength)
{
    // The limit counts body bytes; the headers still arrive whole.
    MakerdServer server(root(), {QStringLiteral("--cut-after"), QStringLiteral("1000")});
    ASSERT_TRUE(server.running());
    const RawResponse r = exchange(server.port(), request("GET", "/big.zip"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.headers.value("content-length"), "200000");
    // exchange() does not compare the body with Content-Length, so the shortened body comes back
    // as it was received.
    EXPECT_EQ(r.body, m_big.left(1000));

    const RawResponse ranged = exchange(server.port(), request("GET", "/big.zip", "Range: bytes=5000-\r\n"));
    EXPECT_EQ(ranged.status, 206);
    // The announced length is that of the whole range: 200000 - 5000 = 195000.
    EXPECT_EQ(ranged.headers.value("content-length"), "195000");
    // The limit counts from the start of the range, so bytes 5000 to 5999 arrive.
    EXPECT_EQ(ranged.body, m_big.mid(5000, 1000));
}

TEST_F(MakerdTest, NoRangeAnswersTheWholeFile)
{
    MakerdServer server(root(), {QStringLiteral("--no-range")});
    ASSERT_TRUE(server.running());
    const RawResponse r = exchange(server.port(), request("GET", "/digits.txt", "Range: bytes=2-4\r\n"));
    EXPECT_EQ(r.status, 200);
    // A 200 with a Content-Range would contradict itself, so the header must be gone as well.
    EXPECT_FALSE(r.headers.contains("content-range"));
    EXPECT_EQ(r.body, "0123456789");
}

TEST_F(MakerdTest, RateSlowsTheBodyButDeliversIt)
{
    // 4000 bytes at 2000 bytes/s: the first read cannot hold the whole body.
    MakerdServer server(root(), {QStringLiteral("--rate"), QStringLiteral("2000")});
    ASSERT_TRUE(server.running());
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(request("GET", "/big.zip", "Range: bytes=0-3999\r\n"));
    ASSERT_TRUE(socket.waitForReadyRead(5000));
    QByteArray all = socket.readAll();
    // The count includes the response headers, so the body part of this first read is smaller
    // still.
    EXPECT_LT(all.size(), 4000);
    // The slowed body comes with pauses, so each wait is longer than in exchange().
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        all += socket.readAll();
    // `all` still begins with the headers; comparing its end checks the body without parsing them.
    EXPECT_TRUE(all.endsWith(m_big.left(4000)));
}

TEST_F(MakerdTest, MaxRequestsEndsTheServer)
{
    MakerdServer server(root(), {QStringLiteral("--max-requests"), QStringLiteral("1")});
    ASSERT_TRUE(server.running());
    EXPECT_EQ(exchange(server.port(), request("GET", "/digits.txt")).status, 200);
    QTcpSocket socket;
    bool refused = false;
    // The process may need a moment to end after its last answer, so a connection can still
    // succeed at first. Up to 50 attempts with 100 ms between them give it about 5 seconds.
    for (int attempt = 0; attempt < 50 && !refused; ++attempt) {
        socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        refused = !socket.waitForConnected(1000);
        // The socket must be back in the unconnected state before connectToHost() can be called on
        // it again.
        socket.abort();
        if (!refused)
            QThread::msleep(100);
    }
    EXPECT_TRUE(refused);
}

} // namespace
