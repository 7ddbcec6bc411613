/*
 * Drives the apply flow from end to end: a skin is picked from the week's rotation, downloaded
 * from a local server, mounted by the engine into a temporary game folder and recorded in
 * tidemere.ini. The apply() helper wires a downloader and a prompter to the flow, runs events
 * until an outcome arrives and returns it. Tests then compare the mounted archive, the archive
 * list, the records and the scratch folders, for success as well as for failed, cancelled and
 * refused runs. The last test imitates runs that died halfway and has the journal take them back.
 */
#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/runfiles.h"
#include "common/records/changejournal.h"
#include "common/records/mountrecordfile.h"
#include "common/text/gbk.h"
#include "tests/support/makerdserver.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"
#include "tests/tidemere/tidemerefixture.h"
#include "tidemere/weeklyintent.h"
#include "tidemere/weeklysession.h"
#include "tidemere/weeklyskinapply.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qmk;
using namespace tidemere;

namespace {
class ApplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable belongs to the whole process, so TearDown clears it again. Pointing it at a
        // folder of this test lets temporaryFilesLeft() see what a download leaves behind.
        qputenv("tmp", m_tmp.path().toLocal8Bit());
        m_session.setGameDir(m_fx.gameDir());
        setRotation(TidemereFixture::readAll(m_fx.serverRoot() + QStringLiteral("/downfiles/tidemere.txt")));
    }
    void TearDown() override { qunsetenv("tmp"); }

    // The session reads the rotation from the run folder, so the file has to be written before
    // loadRotation() is called.
    void setRotation(const QByteArray& bytes)
    {
        Gbk::writeBytesAtomic(m_fx.runFile(QStringLiteral("tidemere.txt")), bytes);
        m_session.loadRotation();
    }
    void chooseHero(const QString& hero)
    {
        // Rotation rows are counted from 1, so the loop includes size() itself.
        for (int i = 1; i <= m_session.rotation().rows().size(); ++i)
            if (m_session.rotation().row(i).hero == hero)
                m_session.chooseHero(i);
        ASSERT_EQ(m_session.currentHero(), hero);
    }
    // Applies slot k of the current hero with `engine` against `server`; returns the outcome.
    // `segments` counts the connections the download opened.
    WeeklySkinApply::Outcome apply(int slot, const MakerdServer& server, EngineBinding& engine,
                                   ScriptedPrompter& prompter, int segmentSeconds = 0,
                                   int* segments = nullptr)
    {
        ResumableDownloader downloader;
        // One second without data counts as a stall, which keeps the stalled-server case short.
        downloader.setStallSeconds(1);
        int connects = 0;
        // The connecting status is taken as the sign of a new connection, so the count equals the
        // number of segments the download needed.
        QObject::connect(&downloader, &ResumableDownloader::outputsChanged, [&](const DownloadOutputs& o) {
            if (o.status == QStringLiteral("正在连接Internet"))
                ++connects;
        });
        WeeklySkinApply flow(m_session, QUrl(server.baseUrl()), engine, prompter, downloader);
        flow.setSegmentSeconds(segmentSeconds);
        std::optional<WeeklySkinApply::Outcome> outcome;
        // The handler is connected before start(), so an outcome reported while start() is still
        // running is caught too.
        QObject::connect(&flow, &WeeklySkinApply::finished, [&](WeeklySkinApply::Outcome o) { outcome = o; });
        flow.start(slot);
        // The wait ends after the default 20 seconds even if no outcome came.
        waitUntil([&] { return outcome.has_value(); });
        if (segments)
            *segments = connects;
        // A timeout also comes back as Refused, so tests that expect a refusal check the message
        // as well.
        return outcome.value_or(WeeklySkinApply::Outcome::Refused);
    }
    bool temporaryFilesLeft() const { return !QDir(m_tmp.path()).entryList(QDir::Files).isEmpty(); }
    QByteArray serverArchive(const QString& name) const
    {
        return TidemereFixture::readAll(m_fx.serverRoot() + QStringLiteral("/downfiles/") + name);
    }
    QByteArray mounted(const QString& hero) const
    {
        return TidemereFixture::readAll(
            GameFolder::archivePath(m_fx.gameDir(), hero + QStringLiteral("_Vesk.zip")));
    }
    // Counts whole lines equal to the name, so a doubled entry gives 2 and a name inside a longer
    // line gives 0. This is stricter than GameFolder::isListed, which accepts such a longer line.
    int listedCount(const QString& name) const
    {
        return GameFolder::readListText(m_fx.gameDir()).split(QStringLiteral("\r\n")).count(name);
    }
    QByteArray records() const
    {
        return TidemereFixture::readAll(m_fx.runFile(QStringLiteral("tidemere.ini")));
    }
    // Both names are scratch folders in the run folder; QFile::exists is true for folders as well
    // as files.
    bool leftovers() const
    {
        return QFile::exists(m_fx.runFile(QStringLiteral("Downloads"))) ||
               QFile::exists(m_fx.runFile(QStringLiteral("Testfolder")));
    }

    QTemporaryDir m_tmp;
    TidemereFixture m_fx;
    // The session takes its path from the fixture, so it must be declared after it.
    WeeklySession m_session{m_fx.runDir()};
};
} // namespace

TEST_F(ApplyTest, AppliesAndReplacesTheHerosWeeklySkin)
{
    MakerdServer server(m_fx.serverRoot());
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    // With a Lux record already there, the test can see that Ahri is appended after it and that
    // the second apply changes Ahri's line without moving it.
    Gbk::writeBytesAtomic(m_fx.runFile(QStringLiteral("tidemere.ini")), "Lux|2|2\r\n");
    chooseHero(QStringLiteral("Ahri"));

    ScriptedPrompter prompter;
    ASSERT_EQ(apply(2, server, engine, prompter), WeeklySkinApply::Outcome::Applied);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("使用成功！请先到自定义中测试后再进行使用。")});
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Information);
    EXPECT_EQ(mounted(QStringLiteral("Ahri")), serverArchive(QStringLiteral("Ahri_2.zip")));
    EXPECT_EQ(listedCount(QStringLiteral("Ahri_Vesk.zip")), 1);
    EXPECT_EQ(records(), QByteArray("Lux|2|2\r\nAhri|2|2\r\n"));
    // The marker follows the record just written: slot 2 now, and slot 4 after the second apply.
    EXPECT_EQ(m_session.markerSlot(), 2);
    EXPECT_FALSE(leftovers());

    // Another skin of the same hero replaces the archive and the record line in place, also when
    // an interrupted earlier run left its copy of the previous archive behind.
    QDir(m_fx.runDir()).mkpath(QStringLiteral("Downloads/previous"));
    // The leftover holds bytes that are no archive, so putting it back or mounting it would show
    // up in the comparison below.
    Gbk::writeBytesAtomic(m_fx.runFile(QStringLiteral("Downloads/previous/Ahri_Vesk.zip")), "stale");
    ScriptedPrompter again;
    ASSERT_EQ(apply(4, server, engine, again), WeeklySkinApply::Outcome::Applied);
    EXPECT_EQ(mounted(QStringLiteral("Ahri")), serverArchive(QStringLiteral("Ahri_4.zip")));
    EXPECT_EQ(listedCount(QStringLiteral("Ahri_Vesk.zip")), 1);
    EXPECT_EQ(records(), QByteArray("Lux|2|2\r\nAhri|4|4\r\n"));
    EXPECT_EQ(m_session.markerSlot(), 4);
    EXPECT_FALSE(leftovers());
}

TEST_F(ApplyTest, SlotZeroAndBadRowsAreRefusedBeforeAnyDownload)
{
    MakerdServer server(m_fx.serverRoot());
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    chooseHero(QStringLiteral("Annie"));
    ScriptedPrompter prompter;
    EXPECT_EQ(apply(3, server, engine, prompter), WeeklySkinApply::Outcome::Refused);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("很抱歉，这个英雄暂时没有可以使用的皮肤。")});

    // A hero name with separators or a skin field with more than digits never builds a path, and
    // a hero that would cut the address short ("#": the rest is a fragment, so the server would
    // be asked for Ahri_1.zip) never builds an address.
    setRotation("../../evil|1\r\nAhri|1/../../x\r\nAhri_1.zip#|1\r\n");
    // Slot 1 of each row is tried. The third hero would give the name Ahri_1.zip#_1.zip, where
    // everything from # on is lost from the request.
    for (int i : {1, 2, 3}) {
        m_session.chooseHero(i);
        // A new prompter for each row keeps the comparison to a single message.
        ScriptedPrompter bad;
        EXPECT_EQ(apply(1, server, engine, bad), WeeklySkinApply::Outcome::Refused);
        EXPECT_EQ(bad.texts(), QStringList{QStringLiteral("本周皮肤信息有误，无法使用此皮肤。")});
        EXPECT_EQ(bad.calls[0].icon, Prompter::Icon::Error);
    }
    EXPECT_FALSE(leftovers());
    // The list still equals the stock list and no record file was created, so the refusals left no
    // trace.
    EXPECT_EQ(GameFolder::readListText(m_fx.gameDir()).toLatin1(), GameFolder::StockClientZips());
    EXPECT_FALSE(QFile::exists(m_fx.runFile(QStringLiteral("tidemere.ini"))));
}

// On a slow line the download takes several segments; each continues the stored bytes.
TEST_F(ApplyTest, ASkinLongerThanOneSegmentFinishes)
{
    const QByteArray archive = serverArchive(QStringLiteral("Ahri_3.zip"));
    // serverArchive() gives an empty array when the file is missing; the size check stops the test
    // there, before a rate of 0 is worked out.
    ASSERT_GT(archive.size(), 500);
    // The rate is a third of the archive's size and a segment lasts one second, so the download
    // needs about three connections.
    MakerdServer server(m_fx.serverRoot(), {QStringLiteral("--rate"), QString::number(archive.size() / 3)});
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    chooseHero(QStringLiteral("Ahri"));
    ScriptedPrompter prompter;
    int segments = 0;
    ASSERT_EQ(apply(3, server, engine, prompter, 1, &segments), WeeklySkinApply::Outcome::Applied)
        << prompter.texts().join(QLatin1Char(',')).toStdString();
    EXPECT_GE(segments, 3);
    // Equal bytes prove that the segments were joined without a gap or an overlap.
    EXPECT_EQ(mounted(QStringLiteral("Ahri")), archive);
    EXPECT_EQ(records(), QByteArray("Ahri|3|3\r\n"));
    EXPECT_FALSE(leftovers());
    EXPECT_FALSE(temporaryFilesLeft());
}

TEST_F(ApplyTest, FailedDownloadsSayWhyAndLeaveTheEarlierSkinAlone)
{
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    chooseHero(QStringLiteral("Ahri"));
    {
        // An earlier skin is applied first, so that each failure below has something it could
        // damage. This server is gone before the cases start their own.
        MakerdServer server(m_fx.serverRoot());
        ScriptedPrompter prompter;
        ASSERT_EQ(apply(1, server, engine, prompter), WeeklySkinApply::Outcome::Applied);
    }
    const QByteArray earlier = mounted(QStringLiteral("Ahri"));
    // The server delivers this document normally, but its content is not an archive, so the fault
    // can only be noticed after the download.
    m_fx.putDocument(QStringLiteral("downfiles/Ahri_5.zip"), QByteArray("<html>not found</html>"));
    // The fields after the hero are the skins of slots 1 to 5. Slot 3 names skin 9, which the
    // server does not have, and slot 5 names the document replaced above.
    setRotation("Ahri|1|2|9|4|5\r\n");
    m_session.chooseHero(1);
    // A third of the archive per second spreads the last case over several segments, so a later
    // one meets a file that has changed since the first.
    const QString slowRate = QString::number(serverArchive(QStringLiteral("Ahri_2.zip")).size() / 3);
    struct Case
    {
        int slot;
        QStringList switches;
        QString text;
    };
    // In order: a connection cut after 100 bytes, a missing file, a file that is no archive, a
    // server that falls silent, a compressed reply, and a file that changes between segments. Each
    // has its own message, so the user can tell a network problem from one on the server.
    const QList<Case> cases = {
        {2,
         {QStringLiteral("--cut-after"), QStringLiteral("100")},
         QStringLiteral("皮肤下载失败，请检查网络后重试。")},
        {3, {}, QStringLiteral("服务器上没有这个皮肤文件，请稍后再试。")},
        {5, {}, QStringLiteral("下载的皮肤文件不完整或已损坏，请稍后再试。")},
        {2,
         {QStringLiteral("--stall-after"), QStringLiteral("100")},
         QStringLiteral("服务器长时间没有传来数据，皮肤下载失败，请检查网络后重试。")},
        {2, {QStringLiteral("--gzip")}, QStringLiteral("服务器返回的数据有误，皮肤下载失败，请稍后再试。")},
        {2,
         {QStringLiteral("--rate"), slowRate, QStringLiteral("--change-every"), QStringLiteral("1")},
         QStringLiteral("皮肤文件在下载期间被服务器更新，请重新下载。")},
    };
    for (const Case& c : cases) {
        // The switches are given when a server starts, so each case needs its own server.
        MakerdServer server(m_fx.serverRoot(), c.switches);
        ScriptedPrompter prompter;
        EXPECT_EQ(apply(c.slot, server, engine, prompter, 1), WeeklySkinApply::Outcome::DownloadFailed)
            << c.text.toStdString();
        EXPECT_EQ(prompter.texts(), QStringList{c.text});
        ASSERT_FALSE(prompter.calls.isEmpty());
        EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Error);
        // Whatever the cause, skin 1 must stay mounted, listed once and recorded, with no scratch
        // folder or temporary file left.
        EXPECT_EQ(mounted(QStringLiteral("Ahri")), earlier);
        EXPECT_EQ(listedCount(QStringLiteral("Ahri_Vesk.zip")), 1);
        EXPECT_EQ(records(), QByteArray("Ahri|1|1\r\n"));
        EXPECT_FALSE(leftovers());
        EXPECT_FALSE(temporaryFilesLeft()) << c.text.toStdString();
    }
}

TEST_F(ApplyTest, FailedMountSaysSoAndPutsTheEarlierArchiveBack)
{
    MakerdServer server(m_fx.serverRoot());
    EngineBinding real = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    chooseHero(QStringLiteral("Ahri"));
    ScriptedPrompter first;
    // Skin 1 goes in through the normal engine, so there is an earlier archive to put back when
    // the next mount fails.
    ASSERT_EQ(apply(1, server, real, first), WeeklySkinApply::Outcome::Applied);

    // This engine refuses the fresh download but really mounts everything else.
    EngineBinding refusing = EngineBinding::fromLibraryPath(
        QDir(TestEnv::testLibDir())
            .filePath(RunFiles::library(QStringLiteral("tidemere_downloadrefusing_engine"))));
    ScriptedPrompter prompter;
    EXPECT_EQ(apply(2, server, refusing, prompter), WeeklySkinApply::Outcome::MountFailed);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("皮肤挂载失败，本次未作更改。")});
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Error);
    // The bytes must be those of skin 1 again. Putting it back works here because this engine
    // refuses only the new download.
    EXPECT_EQ(mounted(QStringLiteral("Ahri")), serverArchive(QStringLiteral("Ahri_1.zip")));
    EXPECT_EQ(listedCount(QStringLiteral("Ahri_Vesk.zip")), 1);
    EXPECT_EQ(records(), QByteArray("Ahri|1|1\r\n"));
    EXPECT_FALSE(leftovers());
}

TEST_F(ApplyTest, UnwritableRecordFileIsReportedInsteadOfSuccess)
{
    MakerdServer server(m_fx.serverRoot());
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    chooseHero(QStringLiteral("Ahri"));
    // A folder where the record file belongs: it cannot be replaced.
    QDir(m_fx.runDir()).mkpath(QStringLiteral("tidemere.ini"));
    ScriptedPrompter prompter;
    // The record is written after the mount, so this failure leaves skin 2 in the game folder. The
    // outcome and the message must say both things.
    EXPECT_EQ(apply(2, server, engine, prompter), WeeklySkinApply::Outcome::RecordFailed);
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral(
                  "皮肤已挂载，但无法写入使用记录 tidemere.ini，请检查程序所在的文件夹是否可写。")});
    EXPECT_EQ(mounted(QStringLiteral("Ahri")), serverArchive(QStringLiteral("Ahri_2.zip")));
    EXPECT_FALSE(leftovers());
}

TEST_F(ApplyTest, CancelledDownloadChangesNothing)
{
    // 400000 bytes at a rate of 100000 take about four seconds, which leaves time to cancel. The
    // content need not be an archive because the download never finishes.
    m_fx.putDocument(QStringLiteral("downfiles/Lux_1.zip"), QByteArray(400000, 'z'));
    MakerdServer server(m_fx.serverRoot(), {QStringLiteral("--rate"), QStringLiteral("100000")});
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    chooseHero(QStringLiteral("Lux"));
    // The main program may be mounting meanwhile: its scratch folder is not ours to clear.
    QDir(m_fx.runDir()).mkpath(QStringLiteral("Testfolder"));
    // The flow is built here and not through apply(), because the test has to reach the downloader
    // while it is running.
    ResumableDownloader downloader;
    ScriptedPrompter prompter;
    WeeklySkinApply flow(m_session, QUrl(server.baseUrl()), engine, prompter, downloader);
    std::optional<WeeklySkinApply::Outcome> outcome;
    bool started = false;
    QObject::connect(&flow, &WeeklySkinApply::downloadStarted, [&] { started = true; });
    QObject::connect(&flow, &WeeklySkinApply::finished, [&](WeeklySkinApply::Outcome o) { outcome = o; });
    flow.start(1);
    // No events run between start() and this line, so the signal and the Downloads folder must
    // come from within start().
    EXPECT_TRUE(started);
    EXPECT_TRUE(QFile::exists(m_fx.runFile(QStringLiteral("Downloads"))));
    // Waiting for the first bytes makes sure that a download in progress is cancelled, not one
    // still connecting.
    ASSERT_TRUE(waitUntil([&] { return downloader.outputs().amount.toLongLong() > 0; }));
    downloader.cancel();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, WeeklySkinApply::Outcome::Cancelled);
    // The user asked for the cancel, so no message follows it.
    EXPECT_TRUE(prompter.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(m_fx.runFile(QStringLiteral("Downloads"))));
    EXPECT_TRUE(QFile::exists(m_fx.runFile(QStringLiteral("Testfolder"))));
    EXPECT_FALSE(QFile::exists(GameFolder::archivePath(m_fx.gameDir(), QStringLiteral("Lux_Vesk.zip"))));
    EXPECT_FALSE(QFile::exists(m_fx.runFile(QStringLiteral("tidemere.ini"))));
    EXPECT_FALSE(temporaryFilesLeft()) << "the cancelled download's file is not kept";
}

TEST_F(ApplyTest, MissingEngineIsNamed)
{
    MakerdServer server(m_fx.serverRoot());
    // SetUp does not copy the engine into the run folder, so this path leads to no file.
    EngineBinding engine = EngineBinding::fromLibraryPath(m_fx.runFile(RunFiles::engineLibrary()));
    chooseHero(QStringLiteral("Ahri"));
    ScriptedPrompter prompter;
    EXPECT_EQ(apply(1, server, engine, prompter), WeeklySkinApply::Outcome::EngineMissing);
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_TRUE(prompter.calls[0].text.contains(RunFiles::engineLibrary()))
        << prompter.calls[0].text.toStdString();
}

TEST_F(ApplyTest, ApplyIsJournaledAndOneCutShortIsTakenBackAtTheNextStart)
{
    MakerdServer server(m_fx.serverRoot());
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    chooseHero(QStringLiteral("Ahri"));
    ScriptedPrompter prompter;
    ASSERT_EQ(apply(1, server, engine, prompter), WeeklySkinApply::Outcome::Applied);
    const QByteArray earlier = mounted(QStringLiteral("Ahri"));

    MountRecordFile file(MountRecordFile::pathIn(m_fx.runDir()));
    ASSERT_TRUE(file.open());
    ChangeJournal journal(file.handle());
    const QList<ChangeJournal::Batch> history = journal.batches();
    // One apply writes one batch with one intent, and a finished apply leaves it marked as done,
    // so recovery has nothing to take back.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].action, WeeklyIntent::Action);
    ASSERT_EQ(history[0].intents.size(), 1);
    EXPECT_EQ(history[0].intents[0].kind, ChangeJournal::Kind::Weekly);
    EXPECT_EQ(history[0].intents[0].state, ChangeJournal::State::Done);
    // The record file is closed before the intents and recoveries below work on the same run
    // folder.
    file.close();

    // The states a kill leaves between the intent and its close; each is taken back.
    const QString held = m_fx.runFile(QStringLiteral("Downloads/previous/Ahri_Vesk.zip"));
    // Skin 2 stands for the new download. It is copied under the mounted name because the engine
    // takes that name from the file.
    const QString other = m_tmp.filePath(QStringLiteral("Ahri_Vesk.zip"));
    ASSERT_TRUE(QFile::copy(m_fx.serverRoot() + QStringLiteral("/downfiles/Ahri_2.zip"), other));
    const struct
    {
        const char* name;
        bool hadEarlier;
        bool newPlaced;
    } cases[] = {
        {"earlier set aside, still mounted", true, false},
        {"earlier set aside and unmounted, new one placed", true, true},
        {"first weekly skin of the hero placed", false, true},
    };
    // The third case uses Garen, who has no earlier archive. Recovery must then remove the new
    // archive and leave Ahri's alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name =
            c.hadEarlier ? QStringLiteral("Ahri_Vesk.zip") : QStringLiteral("Garen_Vesk.zip");
        const QString source = c.hadEarlier ? other : m_tmp.filePath(name);
        if (!c.hadEarlier)
            ASSERT_TRUE(QFile::exists(source) || QFile::copy(other, source));
        WeeklyIntent intent;
        if (c.hadEarlier) {
            // QFile::copy neither creates folders nor overwrites a file. The copy therefore also
            // fails if the round before left its held archive behind.
            QDir().mkpath(QFileInfo(held).path());
            ASSERT_TRUE(QFile::copy(GameFolder::archivePath(m_fx.gameDir(), name), held));
        }
        // An empty held path records that there was no earlier archive, so recovery has none to
        // put back.
        ASSERT_TRUE(
            intent.open(m_fx.runDir(), QStringLiteral("2024-01-01"), name, c.hadEarlier ? held : QString()));
        // A replaced hero uses the same archive name, so the earlier one is uninstalled before the
        // new one is mounted, as the case describes.
        if (c.newPlaced) {
            if (c.hadEarlier)
                ASSERT_EQ(engine.uninstallSkin(m_fx.gameDir(), name), 1);
            ASSERT_EQ(engine.startupMount(m_fx.gameDir(), source), 1);
        }
        // The process dies here: the intent is never closed.

        EXPECT_EQ(WeeklyIntent::recover(m_fx.runDir(), m_fx.gameDir(), engine), QStringList{name});
        // Ahri's first skin must be back byte for byte in all three cases, listed once and not
        // twice.
        EXPECT_EQ(mounted(QStringLiteral("Ahri")), earlier);
        EXPECT_EQ(listedCount(QStringLiteral("Ahri_Vesk.zip")), 1);
        EXPECT_FALSE(
            QFile::exists(GameFolder::archivePath(m_fx.gameDir(), QStringLiteral("Garen_Vesk.zip"))));
        EXPECT_EQ(listedCount(QStringLiteral("Garen_Vesk.zip")), 0);
        EXPECT_FALSE(QFile::exists(m_fx.runFile(QStringLiteral("Downloads"))));
        // The first recovery must also settle the intent. If it stayed open, each later start
        // would undo the same change again.
        EXPECT_TRUE(WeeklyIntent::recover(m_fx.runDir(), m_fx.gameDir(), engine).isEmpty())
            << "once is enough";
    }
}
