// The skin-set window's flow: a save hashes on a worker thread and keeps the window's thread
// free, a switch reports what it did, a bad code is refused with one message and changes nothing.
#include "tests/quillmark/library/libraryfixture.h"

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/skinsetflow.h"
#include "quillmark/library/sets/skinsettable.h"

#include <QElapsedTimer>
#include <QThread>

using namespace qmk;
using namespace quillmark;

namespace {
// The fixture mounts two skins and turns the second off; the test then drives one SkinSetFlow
// through a save, a switch and a refused import. The flow answers through signals and the
// prompter, so the test runs the event loop until finished arrives and then reads the collected
// calls. State carries over: the set saved first holds only a.zip, which is why the later switch
// turns row 1 off again.
class SkinSetFlowTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        MountedSkins::PendingMounts mounts;
        const QString a = QDir(sources).filePath(QStringLiteral("a.zip"));
        const QString b = QDir(sources).filePath(QStringLiteral("b.zip"));
        ASSERT_TRUE(writeSkinZip(a, {QStringLiteral("Ahri")}, "a"));
        ASSERT_TRUE(writeSkinZip(b, {QStringLiteral("Zed")}, "b"));
        ASSERT_EQ(app->store().mountAll({a, b}, mounts), 2);
        app->store().endAction();
        ASSERT_TRUE(app->store().setEnabled(1, false));
    }
};

TEST_F(SkinSetFlowTest, SaveRunsOffTheWindowThreadThenSwitchAndABadCode)
{
    SkinSetFlow flow(app->store(), runDir, prompter);
    QList<Qt::HANDLE> progressThreads;
    // Connected without a receiver object, the lambda runs directly in the thread that emits
    // progress, so the id it records is that of the emitting thread.
    QObject::connect(&flow, &SkinSetFlow::progress,
                     [&](int, int, const QString&) { progressThreads << QThread::currentThreadId(); });
    bool finished = false;
    QObject::connect(&flow, &SkinSetFlow::finished, [&] { finished = true; });
    flow.save(QStringLiteral("排位"));
    // save() returns with the work still under way; the loop below processes this thread's events
    // until finished arrives, and gives up after 10 s.
    EXPECT_TRUE(flow.busy());
    QElapsedTimer clock;
    clock.start();
    while (!finished && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(flow.busy());
    ASSERT_FALSE(progressThreads.isEmpty());
    EXPECT_NE(progressThreads.first(), QThread::currentThreadId()) << "hashed on the worker";
    ASSERT_EQ(flow.sets().size(), 1);
    // Two skins are mounted but row 1 is off, so the set holds one.
    EXPECT_EQ(flow.sets().first().skins, 1);
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_TRUE(prompter.calls.last().text.contains(QStringLiteral("排位")));

    // Turning b.zip on makes the store differ from the saved set, so the switch has something to
    // undo.
    ASSERT_TRUE(app->store().setEnabled(1, true));
    flow.switchTo(QStringLiteral("排位"));
    EXPECT_EQ(app->store().at(1).status, MountRecord::StatusDisabled);
    ASSERT_EQ(prompter.calls.size(), 2);
    EXPECT_EQ(prompter.calls.last().icon, Prompter::Icon::Information)
        << prompter.calls.last().text.toStdString();

    const int batches = int(app->store().journal().batches().size());
    // The prefix is right and only four signs follow, so the refusal has to come from what stands
    // behind the prefix.
    flow.importCode(QStringLiteral("QMSET1-AAAA"));
    ASSERT_EQ(prompter.calls.size(), 3);
    EXPECT_EQ(prompter.calls.last().icon, Prompter::Icon::Warning);
    EXPECT_FALSE(flow.busy());
    EXPECT_EQ(app->store().journal().batches().size(), batches);
    EXPECT_EQ(flow.sets().size(), 1);
    expectInStep();
}
} // namespace
