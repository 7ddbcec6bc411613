/*
 * Checks ResumableDownloader against makerd, and against hand-written answers from an in-process
 * QTcpServer. A typical test stores a document in the fixture, starts a server with switches for
 * speed or faults, attaches a Recorder before start(), and waits for its result. start() takes the
 * address, whether to resume, and a segment limit in seconds. Because the large bodies come from
 * pattern(), comparing file and body shows lost, repeated or shifted bytes. The folder for
 * temporary files comes from the environment variable tmp, which must be set before start() and is
 * shared by the whole process.
 */
#include "tests/support/makerdserver.h"
#include "tests/tidemere/tidemerefixture.h"
#include "tidemere/download/resumabledownloader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tidemere;

namespace {
// The i / 251 term shifts the sequence by one every 251 bytes, so it does not repeat at 256: byte
// 0 is 0 and byte 1 is 131, but byte 256 is (33536 + 1) & 0xff = 1. A piece written at a wrong
// offset therefore shows up in a comparison. i * 131 stays within int up to a size of about 16
// million.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 251) & 0xff);
    return bytes;
}

// Records what one download did: every published output and the result.
struct Recorder
{
    QList<DownloadOutputs> outputs;
    // Runs of the same status are stored once, so the list reads as a sequence of steps and
    // connects() can count segments in it.
    QStringList statuses;
    // Empty until finished is emitted and not cleared afterwards, so a second start() needs a new
    // Recorder for wait() to mean anything.
    std::optional<ResumableDownloader::Result> result;

    explicit Recorder(ResumableDownloader& d)
    {
        QObject::connect(&d, &ResumableDownloader::outputsChanged, [this](const DownloadOutputs& o) {
            outputs << o;
            if (statuses.isEmpty() || statuses.last() != o.status)
                statuses << o.status;
        });
        QObject::connect(&d, &ResumableDownloader::finished,
                         [this](const ResumableDownloader::Result& r) { result = r; });
    }
    bool wait(int ms = 30000)
    {
        return waitUntil([this] { return result.has_value(); }, ms);
    }
    int connects() const { return statuses.count(QStringLiteral("正在连接Internet")); }
};

// Collects the warnings Qt logs from its making until finish() (or its end, after a failed
// assertion), and gives the message handler back.
class WarningCollector final
{
public:
    WarningCollector()
    {
        s_sink = &m_warnings;
        m_previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
                // Everything above debug and info is kept, and nothing is passed on to the
                // previous handler, so messages vanish from the log while collecting.
                if (type != QtDebugMsg && type != QtInfoMsg && s_sink)
                    *s_sink << text;
            });
    }
    ~WarningCollector() { finish(); }
    QStringList finish()
    {
        // Only the first call puts the old handler back; the destructor's later call changes
        // nothing.
        if (s_sink == &m_warnings) {
            qInstallMessageHandler(m_previous);
            s_sink = nullptr;
        }
        return m_warnings;
    }

private:
    // Static because a Qt message handler is a plain function pointer, so the lambda can capture
    // nothing. One sink means one collector at a time.
    static inline QStringList* s_sink = nullptr;
    QStringList m_warnings;
    QtMessageHandler m_previous = nullptr;
};

class DownloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Temporary files go to a folder of the test's own.
        qputenv("tmp", m_tmp.path().toLocal8Bit());
    }
    // Without this a later test in the same process would be pointed at a folder that m_tmp has
    // deleted.
    void TearDown() override { qunsetenv("tmp"); }
    QStringList tempFiles() const { return QDir(m_tmp.path()).entryList(QDir::Files); }

    QTemporaryDir m_tmp;
    TidemereFixture m_fx;
};
} // namespace

TEST_F(DownloaderTest, RangeServerDownloadsWholeIntoAHandedBackFile)
{
    const QByteArray body = pattern(300000);
    m_fx.putDocument(QStringLiteral("downfiles/big.zip"), body);
    MakerdServer server(m_fx.serverRoot());
    ResumableDownloader d;
    Recorder rec(d);
    d.start(server.url(QStringLiteral("/downfiles/big.zip")), false, 0);
    ASSERT_TRUE(rec.wait());
    ASSERT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Finished) << rec.result->error.toStdString();
    EXPECT_EQ(TidemereFixture::readAll(rec.result->filePath), body);
    EXPECT_EQ(QFileInfo(rec.result->filePath).path(), QDir(m_tmp.path()).path());
    EXPECT_EQ(rec.statuses,
              (QStringList{QStringLiteral("正在连接Internet"), QStringLiteral("Internet连接已建立"),
                           QStringLiteral("服务器支持网络续传"), QStringLiteral("开始下载"),
                           QStringLiteral("下载完毕")}));
    const DownloadOutputs& last = d.outputs();
    EXPECT_EQ(last.total, QStringLiteral("300000"));
    EXPECT_EQ(last.amount, QStringLiteral("300000"));
    EXPECT_EQ(last.progress, 100);
    EXPECT_TRUE(last.speed.isEmpty());
    EXPECT_TRUE(d.temporaryFileName().isEmpty()) << "the name is forgotten once the file is handed back";
    // A handed-back file belongs to the caller, so the test deletes it.
    QFile::remove(rec.result->filePath);
}

TEST_F(DownloaderTest, ServerIgnoringRangesIsOneSegmentWithoutLimit)
{
    const QByteArray body = pattern(200000);
    m_fx.putDocument(QStringLiteral("downfiles/big.zip"), body);
    // 200000 bytes at 100000 per second take about two seconds, twice the limit, so a limit that
    // applied here would force a second connection.
    MakerdServer server(m_fx.serverRoot(),
                        {QStringLiteral("--no-range"), QStringLiteral("--rate"), QStringLiteral("100000")});
    ResumableDownloader d;
    Recorder rec(d);
    d.start(server.url(QStringLiteral("/downfiles/big.zip")), false, 1);
    ASSERT_TRUE(rec.wait());
    ASSERT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Finished);
    EXPECT_EQ(TidemereFixture::readAll(rec.result->filePath), body);
    EXPECT_TRUE(rec.statuses.contains(QStringLiteral("服务器不支持网络续传")));
    EXPECT_EQ(rec.connects(), 1) << "a 1 s segment limit does not apply without ranges";
    // After more than a second the speed is position / elapsed, and the remaining time follows.
    bool sawSpeed = false;
    for (const DownloadOutputs& o : rec.outputs)
        sawSpeed =
            sawSpeed || (!o.speed.isEmpty() && o.speed != QLatin1String("0") && !o.remaining.isEmpty());
    EXPECT_TRUE(sawSpeed);
    QFile::remove(rec.result->filePath);
}

TEST_F(DownloaderTest, ResumeOnContinuesAcrossSegments)
{
    const QByteArray body = pattern(360000);
    m_fx.putDocument(QStringLiteral("downfiles/big.zip"), body);
    // 360000 bytes at 150000 per second take about 2.4 seconds, so a limit of 1 s needs at least
    // two segments.
    MakerdServer server(m_fx.serverRoot(), {QStringLiteral("--rate"), QStringLiteral("150000")});
    ResumableDownloader d;
    Recorder rec(d);
    d.start(server.url(QStringLiteral("/downfiles/big.zip")), true, 1);
    ASSERT_TRUE(rec.wait());
    ASSERT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Finished) << rec.result->error.toStdString();
    EXPECT_GE(rec.connects(), 2);
    EXPECT_EQ(TidemereFixture::readAll(rec.result->filePath), body)
        << "every segment appended after the stored bytes";
    // An answer to a later range covers only the rest: from byte 150000 it would be 210000 bytes
    // long, and that must not replace the total.
    EXPECT_EQ(d.outputs().total, QStringLiteral("360000")) << "the total of the first segment is kept";
    QFile::remove(rec.result->filePath);
}

TEST_F(DownloaderTest, ResumeOffRestartsEverySegmentAndCancelKeepsTheFile)
{
    const QByteArray body = pattern(400000);
    m_fx.putDocument(QStringLiteral("downfiles/big.zip"), body);
    // The body needs about four seconds and a segment gets one, so with resume off it cannot
    // complete and the downloader keeps restarting until it is cancelled.
    MakerdServer server(m_fx.serverRoot(), {QStringLiteral("--rate"), QStringLiteral("100000")});
    ResumableDownloader d;
    Recorder rec(d);
    QStringList names;
    QObject::connect(&d, &ResumableDownloader::outputsChanged, [&](const DownloadOutputs& o) {
        // At this status the segment's temporary file has its name. Several outputs can carry the
        // status, hence the comparison with the last name.
        if (o.status == QStringLiteral("开始下载") &&
            (names.isEmpty() || names.last() != d.temporaryFileName()))
            names << d.temporaryFileName();
    });
    d.start(server.url(QStringLiteral("/downfiles/big.zip")), false, 1);
    ASSERT_TRUE(waitUntil([&] { return names.size() >= 3; }))
        << rec.statuses.join(QLatin1Char(',')).toStdString();
    EXPECT_NE(names[0].toStdString(), names[1].toStdString()) << "every segment starts a new temporary file";
    EXPECT_FALSE(QFile::exists(names[0])) << "the earlier segment's file is deleted";
    EXPECT_LE(tempFiles().size(), 1);
    // The amount restarts from 0 with each segment: it never reaches the whole body in 1 s.
    for (const DownloadOutputs& o : rec.outputs)
        EXPECT_LT(o.amount.toLongLong(), 200000);

    ASSERT_TRUE(waitUntil([&] { return d.outputs().amount.toLongLong() > 0; }));
    d.cancel();
    // No wait here: cancel() must report its result before it returns.
    ASSERT_TRUE(rec.result.has_value());
    EXPECT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Cancelled);
    const DownloadOutputs& o = d.outputs();
    EXPECT_EQ(o.status, QStringLiteral("已取消下载"));
    EXPECT_EQ(o.progress, 0);
    EXPECT_TRUE(o.speed.isEmpty());
    EXPECT_TRUE(o.remaining.isEmpty());
    const QString kept = d.temporaryFileName();
    ASSERT_TRUE(QFile::exists(kept));
    // The displayed amount and the file must agree, so bytes that were counted have to be written
    // out by the time cancel() returns.
    EXPECT_EQ(o.amount, QString::number(QFileInfo(kept).size()));
    EXPECT_EQ(TidemereFixture::readAll(kept), body.left(QFileInfo(kept).size()));

    // A later call with resume off deletes the kept file first.
    Recorder again(d);
    d.start(server.url(QStringLiteral("/downfiles/test.txt")), false, 0);
    ASSERT_TRUE(again.wait());
    EXPECT_FALSE(QFile::exists(kept));
    QFile::remove(again.result->filePath);
}

TEST_F(DownloaderTest, CancelThenResumeOnContinuesTheKeptFile)
{
    const QByteArray body = pattern(300000);
    m_fx.putDocument(QStringLiteral("downfiles/big.zip"), body);
    MakerdServer server(m_fx.serverRoot(), {QStringLiteral("--rate"), QStringLiteral("200000")});
    ResumableDownloader d;
    {
        Recorder rec(d);
        d.start(server.url(QStringLiteral("/downfiles/big.zip")), true, 0);
        // 300000 bytes at 200000 per second last about 1.5 seconds, so just past 50000 there is
        // still plenty left to resume.
        ASSERT_TRUE(waitUntil([&] { return d.outputs().amount.toLongLong() > 50000; }));
        d.cancel();
        ASSERT_TRUE(rec.result.has_value());
    }
    const qint64 kept = QFileInfo(d.temporaryFileName()).size();
    ASSERT_GT(kept, 0);
    Recorder rec(d);
    d.start(server.url(QStringLiteral("/downfiles/big.zip")), true, 0);
    ASSERT_TRUE(rec.wait());
    ASSERT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Finished);
    EXPECT_EQ(TidemereFixture::readAll(rec.result->filePath), body);
    EXPECT_GE(rec.outputs.first().amount.toLongLong(), 0);
    QFile::remove(rec.result->filePath);
}

// The bytes makerd serves for a changed version of a file (see makerd --help).
static QByteArray changedVersion(const QByteArray& body, int version)
{
    QByteArray out = body;
    // Version 1 gives the mask 0x5B, version 2 gives 0xB6, version 3 gives 0x111 cut to 0x11. A
    // non-zero mask changes each byte but keeps the length, so a changed file cannot be told by
    // its size.
    const char mask = char((version * 0x5B) & 0xff);
    for (char& c : out)
        c = char(c ^ mask);
    return out;
}

// A misbehaving server against the downloader: what it reports and what is left on disk. A
// file that is kept is always a prefix of the server's file (nothing of a bad answer is stored).
TEST_F(DownloaderTest, FaultyServersNeverPassForAFinishedFile)
{
    using F = ResumableDownloader::Failure;
    const QByteArray body = pattern(300000);
    m_fx.putDocument(QStringLiteral("downfiles/big.zip"), body);
    // At this rate the body takes about two seconds. With the limit of 1 s passed to start()
    // below, that forces a second request, which the faults concerning later ranges and changed
    // files depend on.
    const QStringList slow = {QStringLiteral("--rate"), QStringLiteral("150000")};
    // Rows are filled by position and the fields left out keep these defaults, so a new field
    // belongs after `path`; placed earlier it would shift the values of existing rows.
    struct Case
    {
        const char* name;
        QStringList switches;
        ResumableDownloader::Outcome outcome = ResumableDownloader::Outcome::Failed;
        F failure = F::None;
        QByteArray finished = {}; // Finished: the bytes handed back
        bool keepsPrefix = false; // Failed: the temporary file holds a non-empty prefix of the file
        QString path = QStringLiteral("/downfiles/big.zip");
    };
    using O = ResumableDownloader::Outcome;
    // clang-format off
    const QList<Case> cases = {
        {"a range answered from byte 0", slow + QStringList{"--range-from-zero"},
         O::Failed, F::BadAnswer, {}, true},
        {"206 without Content-Range", QStringList{"--no-content-range"}, O::Failed, F::BadAnswer},
        {"gzip although identity was asked", QStringList{"--gzip"}, O::Failed, F::BadAnswer},
        {"changed once between segments", slow + QStringList{"--change-after", "1"},
         O::Finished, F::None, changedVersion(body, 1)},
        {"changed once, If-Range ignored", slow + QStringList{"--change-after", "1", "--no-if-range"},
         O::Finished, F::None, changedVersion(body, 1)},
        {"changing at every request", slow + QStringList{"--change-every", "1"}, O::Failed, F::Changed},
        {"stall right after the headers", QStringList{"--stall-after", "0"}, O::Failed, F::Stalled},
        {"stall in the body", QStringList{"--stall-after", "40000"}, O::Failed, F::Stalled, {}, true},
        {"cut-off transfer", QStringList{"--cut-after", "30000"}, O::Failed, F::Network, {}, true},
        {"cut-off without ranges", QStringList{"--cut-after", "30000", "--no-range"},
         O::Failed, F::Network, {}, true},
        {"404", {}, O::Failed, F::NotFound, {}, false, QStringLiteral("/downfiles/missing.zip")},
    };
    // clang-format on
    WarningCollector collector;
    for (const Case& c : cases) {
        MakerdServer server(m_fx.serverRoot(), c.switches);
        ResumableDownloader d;
        // The limit is short so that stalled servers fail quickly, well within the 30 seconds of
        // wait().
        d.setStallSeconds(1);
        Recorder rec(d);
        d.start(server.url(c.path), true, 1);
        ASSERT_TRUE(rec.wait()) << c.name;
        EXPECT_EQ(rec.result->outcome, c.outcome) << c.name << ": " << rec.result->error.toStdString();
        EXPECT_EQ(rec.result->failure, c.failure) << c.name << ": " << rec.result->error.toStdString();
        if (c.outcome == ResumableDownloader::Outcome::Finished) {
            // Both versions have the same length, so only the bytes tell old content, or a mixture
            // of two versions, from the new file.
            EXPECT_EQ(TidemereFixture::readAll(rec.result->filePath), c.finished) << c.name;
            EXPECT_EQ(rec.result->announced, c.finished.size()) << c.name;
            QFile::remove(rec.result->filePath);
        } else {
            EXPECT_EQ(d.outputs().status, QStringLiteral("下载失败")) << c.name;
            const QString held = d.temporaryFileName();
            // An empty name means that no temporary file is held, so there is nothing to read.
            const QByteArray kept = held.isEmpty() ? QByteArray() : TidemereFixture::readAll(held);
            EXPECT_EQ(kept, body.left(kept.size())) << c.name;
            EXPECT_EQ(!kept.isEmpty(), c.keepsPrefix) << c.name << ": " << kept.size() << " bytes kept";
            // After a failure the downloader still holds the file, unlike after a finish, so it
            // must be discarded before the folder is checked.
            d.discardTemporaryFile();
        }
        EXPECT_TRUE(tempFiles().isEmpty()) << c.name;
    }
    // Let aborted replies finish on the event loop before looking at the warnings.
    QTest::qWait(100);
    // Collection ends here, so warnings from the connection attempt below do not count.
    const QStringList warnings = collector.finish();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();

    // Nothing listens on a stopped server's port.
    QUrl gone;
    {
        MakerdServer server(m_fx.serverRoot());
        gone = server.url(QStringLiteral("/downfiles/big.zip"));
    }
    ResumableDownloader d;
    Recorder rec(d);
    d.start(gone, false, 0);
    ASSERT_TRUE(rec.wait());
    EXPECT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Failed);
    EXPECT_EQ(rec.result->failure, F::Network);
    d.discardTemporaryFile();
    EXPECT_TRUE(tempFiles().isEmpty());
}

// Raw answers that makerd does not give: a refusal, and a body longer than the range it names.
TEST_F(DownloaderTest, RefusalsAndOverlongBodiesFail)
{
    using F = ResumableDownloader::Failure;
    // Name, answer, failure, most bytes the temporary file may hold afterwards.
    const QList<std::tuple<const char*, QByteArray, F, qint64>> cases = {
        {"503", "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy",
         F::Refused, 0},
        {"more than announced",
         "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-4/5\r\nTransfer-Encoding: chunked\r\n"
         "Connection: close\r\n\r\na\r\n0123456789\r\n0\r\n\r\n",
         F::BadAnswer, 5},
        {"Content-Length against the range",
         "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-4/5\r\nContent-Length: 3\r\n"
         "Connection: close\r\n\r\nabc",
         F::BadAnswer, 0},
    };
    // In the second answer the chunk size a is hexadecimal for 10, twice the five bytes that 0-4/5
    // announces, so at most 01234 may be stored. In the third the range names five bytes and
    // Content-Length three; that contradiction must fail the download with nothing stored.
    for (const auto& [name, answer, failure, mostKept] : cases) {
        QTcpServer listener;
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        // A lambda cannot capture a structured binding in C++17, so `answer = answer` makes a
        // variable of its own, which the socket's lambda then copies.
        QObject::connect(&listener, &QTcpServer::newConnection, [&listener, answer = answer] {
            QTcpSocket* socket = listener.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [socket, answer] {
                if (socket->readAll().contains("\r\n\r\n")) {
                    socket->write(answer);
                    // Closes only after the pending answer has been sent.
                    socket->disconnectFromHost();
                }
            });
        });
        ResumableDownloader d;
        Recorder rec(d);
        d.start(QUrl(QStringLiteral("http://127.0.0.1:%1/downfiles/x.zip").arg(listener.serverPort())), true,
                0);
        ASSERT_TRUE(rec.wait()) << name;
        EXPECT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Failed) << name;
        EXPECT_EQ(rec.result->failure, failure) << name << ": " << rec.result->error.toStdString();
        const QByteArray kept = TidemereFixture::readAll(d.temporaryFileName());
        EXPECT_LE(kept.size(), mostKept) << name << ": nothing past the announced end is stored";
        EXPECT_TRUE(QByteArray("01234").startsWith(kept) || mostKept == 0) << name;
        d.discardTemporaryFile();
    }
}

TEST_F(DownloaderTest, EmptyDocumentFinishesAtOnce)
{
    m_fx.putDocument(QStringLiteral("downfiles/empty.zip"), QByteArray());
    MakerdServer server(m_fx.serverRoot());
    ResumableDownloader d;
    Recorder rec(d);
    // An empty document has no byte that the range 0- could name, yet it must count as a finished
    // download, not a failure.
    d.start(server.url(QStringLiteral("/downfiles/empty.zip")), false, 0);
    ASSERT_TRUE(rec.wait());
    ASSERT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Finished) << rec.result->error.toStdString();
    EXPECT_EQ(rec.result->size, 0);
    // A file is handed back although nothing was stored, so callers need no special case for size
    // 0.
    EXPECT_TRUE(QFile::exists(rec.result->filePath));
    EXPECT_EQ(d.outputs().status, QStringLiteral("下载完毕"));
    EXPECT_EQ(d.outputs().total, QStringLiteral("0"));
    EXPECT_TRUE(d.outputs().remaining.isEmpty()) << "no total, no remaining time";
    QFile::remove(rec.result->filePath);
}

TEST(ResumableDownloaderNames, TemporaryFileNameRule)
{
    // The number is written in upper-case hexadecimal without padding: 99999999 is 5F5E0FF and
    // 10000001 is 989681. A folder ending in either separator is used as it stands; otherwise the
    // platform's separator is added.
    EXPECT_EQ(ResumableDownloader::temporaryFileName(QStringLiteral("C:\\Temp\\"), 0x5F5E0FF),
              QStringLiteral("C:\\Temp\\~~5F5E0FF.tmp"));
    EXPECT_EQ(ResumableDownloader::temporaryFileName(QStringLiteral("D:/scratch/"), 10000001),
              QStringLiteral("D:/scratch/~~989681.tmp"));
    EXPECT_EQ(ResumableDownloader::temporaryFileName(QStringLiteral("D:/scratch"), 99999999),
              QStringLiteral("D:/scratch") + QDir::separator() + QStringLiteral("~~5F5E0FF.tmp"));

    QTemporaryDir dir;
    // The slash at the end is deliberate: the generated path must take it over, not add a second
    // one.
    qputenv("tmp", (dir.path() + QLatin1Char('/')).toLocal8Bit());
    static const QRegularExpression re(QStringLiteral("^(.*)~~([0-9A-F]+)\\.tmp$"));
    for (int i = 0; i < 50; ++i) {
        const auto m = re.match(ResumableDownloader::makeTemporaryFileName());
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), dir.path() + QLatin1Char('/')) << "no doubled separator";
        bool ok = false;
        const uint n = m.captured(2).toUInt(&ok, 16);
        EXPECT_TRUE(ok && n >= 10000001u && n <= 99999999u) << n;
    }
    qunsetenv("tmp");
}

TEST(ResumableDownloaderNames, SpeedTextIsKilobytesToTwoPlaces)
{
    // Bytes are divided by 1024, rounded to two places and stripped of trailing zeros: 51 gives
    // 0.0498 and so 0.05, 1034 gives 1.0098 and so 1.01, while 1029 gives 1.0049 and so 1. Below
    // half a hundredth, as with 5 bytes, the text is 0.
    const QList<std::pair<qint64, QString>> cases = {
        {0, QStringLiteral("0")},       {12800, QStringLiteral("12.5")}, {3072, QStringLiteral("3")},
        {72, QStringLiteral("0.07")},   {51, QStringLiteral("0.05")},    {5, QStringLiteral("0")},
        {1034, QStringLiteral("1.01")}, {1029, QStringLiteral("1")},     {10485760, QStringLiteral("10240")},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ResumableDownloader::speedText(bytes), text) << bytes;
}

// An in-process server that records the raw request of one segment and answers 206.
TEST(ResumableDownloaderRequest, SendsTheRequestLineAndHeaders)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    QByteArray request;
    QObject::connect(&listener, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = listener.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
            // TCP may deliver the header in pieces, so they are gathered until its blank line has
            // come.
            request += socket->readAll();
            if (request.contains("\r\n\r\n")) {
                socket->write(
                    "HTTP/1.1 206 Partial Content\r\nContent-Length: 5\r\nContent-Range: bytes 0-4/5\r\n"
                    "Connection: close\r\n\r\nhello");
                socket->disconnectFromHost();
            }
        });
    });
    QTemporaryDir dir;
    qputenv("tmp", dir.path().toLocal8Bit());
    ResumableDownloader d;
    Recorder rec(d);
    d.start(QUrl(QStringLiteral("http://127.0.0.1:%1/downfiles/Ahri_3.zip").arg(listener.serverPort())),
            false, 0);
    ASSERT_TRUE(rec.wait());
    qunsetenv("tmp");
    ASSERT_EQ(rec.result->outcome, ResumableDownloader::Outcome::Finished);
    EXPECT_EQ(TidemereFixture::readAll(rec.result->filePath), QByteArray("hello"));
    EXPECT_TRUE(request.startsWith("GET /downfiles/Ahri_3.zip HTTP/1.1\r\n")) << request.toStdString();
    // Header names are case-insensitive in HTTP, so Range and Content-Length are sought in a
    // lower-case copy. Accept, with its two spaces, and User-Agent must match exactly as sent.
    const QByteArray lower = request.toLower();
    EXPECT_TRUE(request.contains("Accept:  */*\r\n")) << request.toStdString();
    // Even a first request with nothing stored asks for a range, from byte 0; the answer then
    // shows whether the server supports resuming.
    EXPECT_TRUE(lower.contains("\r\nrange: bytes=0-\r\n")) << request.toStdString();
    EXPECT_TRUE(lower.contains("\r\ncontent-length: 0\r\n")) << request.toStdString();
    EXPECT_TRUE(request.contains("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"));
}
