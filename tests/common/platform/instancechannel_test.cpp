/*
 * Tests the channel through which a newly started program hands its arguments to a copy already
 * running. A channel listens under a name derived from program and run folder; send connects to
 * that name and reports whether the message was taken, while the listener emits messageReceived.
 * The listener depends on this thread's event loop, so the tests must pump events while a sender
 * waits. Stale sockets and malformed messages are covered as well.
 */
#include "common/platform/instancechannel.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

// Each test gets its own runtime folder and RunDir, so no real program's channel is touched.
class InstanceChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        ASSERT_TRUE(m_runDir.isValid());
        // The variable belongs to the whole process, so its old value is kept for TearDown.
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_oldRuntime); }

    // Sends from another thread (as a second process would) while this thread serves the channel.
    bool sendWhileServing(const QString& runDir, const QStringList& arguments)
    {
        // The strings are captured by value, so the sending thread holds its own copies.
        auto sent = std::async(std::launch::async, [runDir, arguments] {
            return InstanceChannel::send(QStringLiteral("QuillMark"), runDir, arguments, 3000);
        });
        QElapsedTimer clock;
        clock.start();
        // Polls without blocking and gives the channel up to 20 ms of event handling per round;
        // blocking on the future instead would leave the sender unanswered. The 10 s bound lies
        // well above the sender's own 3 s limit.
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
               clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return sent.get();
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_runDir;
    QByteArray m_oldRuntime;
};

TEST_F(InstanceChannelTest, ArgumentsReachTheRunningCopyWhole)
{
    // The empty list must still produce a signal, and an empty argument must keep its place
    // between its neighbours.
    const QList<QStringList> messages{
        {},
        {QStringLiteral("/a/skin one.zip")},
        {QStringLiteral("阿狸 皮肤.zip"), QString(), QStringLiteral("--x"), QString(5000, QLatin1Char('y'))},
    };
    InstanceChannel channel(QStringLiteral("QuillMark"), m_runDir.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy received(&channel, &InstanceChannel::messageReceived);
    for (const QStringList& message : messages) {
        // Resets the spy, so the count of one below applies to this message alone.
        received.clear();
        EXPECT_TRUE(sendWhileServing(m_runDir.path(), message));
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received.at(0).at(0).toStringList(), message);
    }
}

TEST_F(InstanceChannelTest, NobodyListeningIsReportedAndOtherRunDirsAreApart)
{
    QTemporaryDir otherRunDir;
    // The two checks vary one part at a time: first the run folder, then the program name.
    EXPECT_NE(InstanceChannel::serverName(QStringLiteral("QuillMark"), m_runDir.path()),
              InstanceChannel::serverName(QStringLiteral("QuillMark"), otherRunDir.path()));
    EXPECT_NE(InstanceChannel::serverName(QStringLiteral("QuillMark"), m_runDir.path()),
              InstanceChannel::serverName(QStringLiteral("vistrel"), m_runDir.path()));
    EXPECT_FALSE(InstanceChannel::send(QStringLiteral("QuillMark"), m_runDir.path(), {}, 500));

    InstanceChannel channel(QStringLiteral("QuillMark"), m_runDir.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy received(&channel, &InstanceChannel::messageReceived);
    // A copy of the same program is being served, yet a sender from another run folder must
    // neither reach it nor report success.
    EXPECT_FALSE(sendWhileServing(otherRunDir.path(), {QStringLiteral("x")}));
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(InstanceChannelTest, ChannelLeftByADeadCopyIsTakenOver)
{
    const QString name = InstanceChannel::serverName(QStringLiteral("QuillMark"), m_runDir.path());
    {
        // A copy that died leaves its socket file behind.
        QFile stale(name);
        // An ordinary file stands in for the dead socket: the name is occupied, but nothing
        // answers there. Listening must succeed regardless.
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    InstanceChannel channel(QStringLiteral("QuillMark"), m_runDir.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy received(&channel, &InstanceChannel::messageReceived);
    EXPECT_TRUE(sendWhileServing(m_runDir.path(), {QStringLiteral("a")}));
    EXPECT_EQ(received.size(), 1);
#ifndef Q_OS_WIN
    // Only the owner may connect.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // Masks out the owner's bits; what remains for group and others must be empty.
    EXPECT_EQ(QFileInfo(name).permissions() & others, QFile::Permissions());
#endif
}

TEST_F(InstanceChannelTest, OversizedOrBrokenMessagesAreDropped)
{
    InstanceChannel channel(QStringLiteral("QuillMark"), m_runDir.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy received(&channel, &InstanceChannel::messageReceived);
    const QString name = InstanceChannel::serverName(QStringLiteral("QuillMark"), m_runDir.path());
    // The first length is one byte over the limit. The second matches the three bytes sent, but
    // they are too few even for the four-byte count that opens a serialised string list.
    for (const quint32 length : {quint32(InstanceChannel::MaxMessageBytes + 1), quint32(3)}) {
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(2000));
        QByteArray raw;
        QDataStream out(&raw, QIODevice::WriteOnly);
        out << length;
        // Appended directly, because streaming a QByteArray would put a second length in front of
        // it.
        raw += QByteArray("\xff\xff\xff", 3); // not a string list
        socket.write(raw);
        socket.flush();
        QElapsedTimer clock;
        clock.start();
        // Both ends live on this thread, so each round lets the channel handle its side and then
        // the client notice the hang-up. The loop stops after 3 s if the connection stays open.
        while (socket.state() == QLocalSocket::ConnectedState && clock.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            socket.waitForDisconnected(20);
        }
        // The receiver must close the connection itself; this end never does.
        EXPECT_NE(socket.state(), QLocalSocket::ConnectedState) << length;
        EXPECT_EQ(socket.bytesAvailable(), 0) << length; // no acknowledgement
    }
    EXPECT_TRUE(received.isEmpty());
}

} // namespace
