/*
 * Runs a ConnectionMonitor against a real makerd and rewrites the document it polls, test.txt, to
 * drive it between good and failed states. Lambdas on its signals count results and notices, and
 * waitUntil gives those signals time to arrive before each check. The second case throttles the
 * server instead, to keep one check open.
 */
#include "tests/support/makerdserver.h"
#include "tests/tidemere/tidemerefixture.h"
#include "tidemere/connectionmonitor.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tidemere;

TEST(ConnectionMonitor, LabelFollowsTheServerAndTheNoticeIsSingle)
{
    TidemereFixture fx;
    MakerdServer server(fx.serverRoot());
    ConnectionMonitor monitor(server.url(QStringLiteral("/downfiles/test.txt")));
    QList<bool> states;
    QStringList texts;
    int shown = 0;
    int closed = 0;
    QObject::connect(&monitor, &ConnectionMonitor::statusChanged, [&](bool ok, const QString& text) {
        states << ok;
        texts << text;
    });
    QObject::connect(&monitor, &ConnectionMonitor::showNotice, [&] { ++shown; });
    QObject::connect(&monitor, &ConnectionMonitor::closeNotice, [&] { ++closed; });
    monitor.start(50);

    ASSERT_TRUE(waitUntil([&] { return states.size() >= 2; }));
    EXPECT_TRUE(states.first());
    EXPECT_EQ(texts.first(), QStringLiteral("连接正常"));
    EXPECT_EQ(shown, 0);

    // A line end after the name counts as a lost connection; many failing checks, one notice.
    fx.putDocument(QStringLiteral("downfiles/test.txt"), "tidemere\r\n");
    // Two failures at the end of the list show that the monitor has settled after the change.
    ASSERT_TRUE(
        waitUntil([&] { return states.size() >= 4 && !states.last() && !states[states.size() - 2]; }));
    const int failing = states.size();
    // Three more failures give a repeated notice the chance to appear.
    ASSERT_TRUE(waitUntil([&] { return states.size() >= failing + 3; }));
    EXPECT_EQ(texts.last(), QStringLiteral("连接失败"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(monitor.noticeShown());
    EXPECT_EQ(closed, 0);

    // The first good check closes it; the next ones leave it closed.
    fx.putDocument(QStringLiteral("downfiles/test.txt"), "tidemere");
    ASSERT_TRUE(waitUntil([&] { return states.last(); }));
    const int good = states.size();
    ASSERT_TRUE(waitUntil([&] { return states.size() >= good + 2; }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(monitor.noticeShown());
    // Stopped while the lists the lambdas write to still exist: they were declared after the
    // monitor, so they are destroyed before it.
    monitor.stop();
}

TEST(ConnectionMonitor, AtMostOneCheckInFlight)
{
    TidemereFixture fx;
    // A slow server keeps the first check busy across many ticks.
    fx.putDocument(QStringLiteral("downfiles/test.txt"), QByteArray(4000, 'x'));
    // 4000 bytes at 2000 bytes per second take about two seconds, so at 600 ms the first check
    // must still be open and no result may have come.
    MakerdServer server(fx.serverRoot(), {QStringLiteral("--rate"), QStringLiteral("2000")});
    ConnectionMonitor monitor(server.url(QStringLiteral("/downfiles/test.txt")));
    int results = 0;
    QObject::connect(&monitor, &ConnectionMonitor::statusChanged, [&](bool, const QString&) { ++results; });
    monitor.start(20);
    QTest::qWait(600);
    EXPECT_TRUE(monitor.checkInFlight());
    EXPECT_EQ(results, 0);
    monitor.stop();
}
