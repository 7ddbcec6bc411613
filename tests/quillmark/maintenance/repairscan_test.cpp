/*
 * Runs the repair scan over a temporary game folder, with hooks that log each call in place of the
 * record file, and then checks the strong repair and the log export. A scan test writes the
 * archive list, builds rows that may or may not have an archive on disk, and calls scan(). It then
 * compares the result's texts and row deletions with the logged hook calls, whose order matters.
 * The last two tests use a scripted prompter for the user's answers and work directly on files in
 * temporary folders.
 */
#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"
#include "quillmark/maintenance/repairscan.h"
#include "quillmark/maintenance/repairtools.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;
using namespace quillmark;

namespace {
// The scan compares the status text exactly: this string with a trailing blank already counts as
// disabled.
const QString On = QStringLiteral("启用");
const QString Off = QStringLiteral("停用");

// A failed ASSERT leaves only this helper, not the calling test, and it compiles here only because
// the function returns void.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Opening for write creates a missing file but not its missing parent folders, so the path is
    // made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with empty bytes would not tell a
// missing file from an empty one.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A game folder with a Game folder, an archive list and archives; the record file is played by
// hooks that record what the scan asks of it.
class RepairScanTest : public ::testing::Test
{
protected:
    // Leaves the archive list out on purpose of the setup: a test that never calls list() runs
    // with no list file at all.
    void SetUp() override
    {
        QDir(m_game.path()).mkpath(QStringLiteral("Game"));
        writeBytes(m_game.filePath(GameFolder::MarkerFile), {});
    }
    void list(const QByteArray& text) { writeBytes(GameFolder::listPath(m_game.path()), text); }
    // The row carries the archive's path whether or not the file is written, so present = false
    // gives a row that points at nothing. The two bytes are no complete zip, but they are enough
    // for the scan to find the archive present.
    RepairScan::Row row(const QString& file, const QString& status, bool present)
    {
        const QString path = GameFolder::archivePath(m_game.path(), file);
        if (present)
            writeBytes(path, "PK");
        return {file, status, path};
    }
    // The hooks capture the fixture pointer, so they must not outlive the test. The engine call is
    // logged before the engine runs, so refused calls show up too: "B.zip:0" asks to unlist B.zip,
    // and ":1" asks to list it.
    RepairScan::Hooks hooks(std::function<int(const QString&, int)> engine)
    {
        RepairScan::Hooks h;
        h.enableOperation = [this, engine](const QString& f, int on) {
            m_engineCalls << QStringLiteral("%1:%2").arg(f).arg(on);
            return engine(f, on);
        };
        h.openRecords = [this] {
            m_records << QStringLiteral("open");
            return true;
        };
        // Record numbers start at 1 while row indexes start at 0, so row 1 is logged as "mark 2".
        h.markDeleted = [this](int n) { m_records << QStringLiteral("mark %1").arg(n); };
        h.purgeRecords = [this] { m_records << QStringLiteral("purge"); };
        h.closeRecords = [this] { m_records << QStringLiteral("close"); };
        return h;
    }
    // The default engine answers 1, which the scan takes as success; a test passes its own
    // function to refuse or to do real work.
    RepairScan::Result scan(
        const QList<RepairScan::Row>& rows,
        std::function<int(const QString&, int)> engine = [](const QString&, int) { return 1; })
    {
        return RepairScan(m_game.path(), hooks(std::move(engine))).run(rows);
    }

    QTemporaryDir m_game;
    // Engine and record calls go to separate lists, so the tests fix the order within each list
    // but not between the two.
    QStringList m_engineCalls;
    QStringList m_records;
};

TEST_F(RepairScanTest, HealthyListLogsFiveLinesPerSkinAndNoProblem)
{
    list("Ahri.zip\r\n");
    const auto r = scan({row(QStringLiteral("Ahri.zip"), On, true)});
    EXPECT_EQ(
        r.log,
        QStringLiteral("正在处理「Ahri."
                       "zip」\r\n正在检查ClientZips文件中此皮肤的信息\r\nClientZips文件中此皮肤的信息正常\r\n"
                       "正在检查Game文件夹中此皮肤的情况\r\nGame文件夹中此皮肤文件存在正常\r\n"
                       "扫描修复完成，未扫描到任何问题"));
    EXPECT_FALSE(r.foundProblems);
    EXPECT_EQ(r.statusText, QStringLiteral("扫描修复完成，未扫描到任何问题"));
    EXPECT_EQ(r.toast, QStringLiteral("扫描修复完成，未扫描到任何问题。"));
    EXPECT_TRUE(m_engineCalls.isEmpty());
    // The records are opened and closed even when nothing is wrong, but purged only after a mark.
    EXPECT_EQ(m_records, (QStringList{QStringLiteral("open"), QStringLiteral("close")}));
}

TEST_F(RepairScanTest, MissingArchiveInTheMiddleDropsOneRowAndRecord)
{
    list("A.zip\r\nB.zip\r\nC.zip\r\n");
    const auto r = scan({row(QStringLiteral("A.zip"), On, true), row(QStringLiteral("B.zip"), On, false),
                         row(QStringLiteral("C.zip"), On, true)});
    // The same row appears in two forms: text with a semicolon after each index, and a list of
    // deletions to apply in order.
    EXPECT_EQ(r.rowsToDrop, QStringLiteral("1;"));
    EXPECT_EQ(r.deletions, QList<int>{1});
    EXPECT_EQ(r.summary, QStringLiteral("「B.zip」，Game文件夹中无此皮肤文件，已删除\r\n"));
    EXPECT_EQ(m_records, (QStringList{QStringLiteral("open"), QStringLiteral("mark 2"),
                                      QStringLiteral("purge"), QStringLiteral("close")}));
    // The archive is listed but gone, so the one engine call takes it off the list.
    EXPECT_EQ(m_engineCalls, QStringList{QStringLiteral("B.zip:0")});
    EXPECT_TRUE(r.log.contains(QStringLiteral("Game文件夹中无此皮肤文件\r\n正在准备删除\r\n删除成功\r\n")));
    EXPECT_TRUE(r.log.endsWith(
        QStringLiteral("扫描修复完成，扫描到问题，详情请查看修复处理结果\r\n以下为本次修复处理结果：\r\n") +
        r.summary));
    EXPECT_EQ(r.toast, QStringLiteral("扫描到问题，详情请查看修复处理结果。"));
}

TEST_F(RepairScanTest, MissingArchivesInRowsZeroAndTwoDeleteTheRightRows)
{
    list("A.zip\r\nB.zip\r\nC.zip\r\n");
    const auto r = scan({row(QStringLiteral("A.zip"), On, false), row(QStringLiteral("B.zip"), On, true),
                         row(QStringLiteral("C.zip"), Off, false)});
    EXPECT_EQ(r.rowsToDrop, QStringLiteral("0;2;"));
    // Row 0 goes first, then the old row 2, which now sits at 1.
    EXPECT_EQ(r.deletions, (QList<int>{0, 1}));
    // Marks keep the original positions, 0 + 1 and 2 + 1, because marked records stay in place
    // until the single purge at the end. Row deletions shift at once, which is why the second one
    // is 2 - 1 = 1.
    EXPECT_EQ(m_records,
              (QStringList{QStringLiteral("open"), QStringLiteral("mark 1"), QStringLiteral("mark 3"),
                           QStringLiteral("purge"), QStringLiteral("close")}));
}

// The list check runs before the archive check and does not end the row's processing, so one row
// can yield two engine calls and two summary lines but a single deletion.
TEST_F(RepairScanTest, UnlistedAndMissingGivesBothLinesRepairFirst)
{
    list("Other.zip\r\n");
    const auto r = scan({row(QStringLiteral("Gone.zip"), On, false)});
    EXPECT_EQ(m_engineCalls, (QStringList{QStringLiteral("Gone.zip:1"), QStringLiteral("Gone.zip:0")}));
    EXPECT_EQ(r.summary, QStringLiteral("「Gone.zip」，ClientZips文件中不存在此皮肤信息，已修复\r\n"
                                        "「Gone.zip」，Game文件夹中无此皮肤文件，已删除\r\n"));
    EXPECT_EQ(r.deletions, QList<int>{0});
}

// An engine answer of 0 is reported as a failed repair. The row stays, since only a missing
// archive leads to deletion.
TEST_F(RepairScanTest, RefusedRelistingSaysItFailed)
{
    list("");
    const auto r = scan({row(QStringLiteral("Ahri.zip"), On, true)}, [](const QString&, int) { return 0; });
    EXPECT_TRUE(r.log.contains(QStringLiteral("正在尝试修复\r\n修复失败\r\n")));
    EXPECT_EQ(r.summary, QStringLiteral("「Ahri.zip」，ClientZips文件中不存在此皮肤信息，修复失败\r\n"));
    EXPECT_TRUE(r.foundProblems);
    EXPECT_TRUE(r.deletions.isEmpty());
}

TEST_F(RepairScanTest, ListedTestIsACaseSensitiveSubstringAndOnlyExactEnabledIsSearched)
{
    list("xAhri.zip\r\nzed.zip\r\n");
    const auto r = scan({row(QStringLiteral("Ahri.zip"), On, true),         // inside xAhri.zip: listed
                         row(QStringLiteral("Zed.zip"), On, true),          // only zed.zip: not listed
                         row(QStringLiteral("Lux.zip"), Off, true),         // disabled: not searched
                         row(QStringLiteral("Jax.zip"), On + u' ', true)}); // trailing blank: disabled
    EXPECT_EQ(m_engineCalls, QStringList{QStringLiteral("Zed.zip:1")});
    EXPECT_EQ(r.summary, QStringLiteral("「Zed.zip」，ClientZips文件中不存在此皮肤信息，已修复\r\n"));
    EXPECT_EQ(r.log.count(QStringLiteral("此皮肤为停用状态\r\n")), 2);
    // The archive check covers all four rows, disabled ones included; only the list search is
    // skipped for those.
    EXPECT_EQ(r.log.count(QStringLiteral("Game文件夹中此皮肤文件存在正常\r\n")), 4);
}

// No list file exists here, so both enabled rows count as unlisted. The failed relisting of
// Gone.zip does not stop its later deletion.
TEST_F(RepairScanTest, MissingArchiveListOffersEveryEnabledSkinToTheRealEngine)
{
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    ASSERT_TRUE(engine.load()) << engine.error().toStdString();
    const QString game = m_game.path();
    // The lambda may capture locals by reference because the scan calls it only before returning.
    const auto r =
        scan({row(QStringLiteral("Ahri.zip"), On, true), row(QStringLiteral("Gone.zip"), On, false)},
             [&](const QString& f, int on) { return engine.enableOperation(game, f, on); });
    // The present archive is listed again; the engine cannot list one that is gone.
    EXPECT_TRUE(GameFolder::isListed(GameFolder::readListText(game), QStringLiteral("Ahri.zip")));
    EXPECT_EQ(r.summary, QStringLiteral("「Ahri.zip」，ClientZips文件中不存在此皮肤信息，已修复\r\n"
                                        "「Gone.zip」，ClientZips文件中不存在此皮肤信息，修复失败\r\n"
                                        "「Gone.zip」，Game文件夹中无此皮肤文件，已删除\r\n"));
}

// Refusing must leave the files untouched; agreeing resets the list, removes both record files and
// clears the mounted map, yet keeps the other setting in the same section.
TEST(RepairTools, StrongRepairResetsTheListAndDropsRecords)
{
    QTemporaryDir game;
    QTemporaryDir run;
    writeBytes(GameFolder::listPath(game.path()), "Ahri.zip\r\nQMMap.zip\r\n");
    writeBytes(run.filePath(QStringLiteral("vitaldata.dat")), "db");
    writeBytes(run.filePath(QStringLiteral("tidemere.ini")), "[x]\r\n");
    const SettingsFile s = SettingsFile::inRunDir(run.path());
    s.write(QStringLiteral("Mt"), QStringLiteral("Map"), QStringLiteral("沙滩"));
    s.write(QStringLiteral("Mt"), QStringLiteral("Sou"), QStringLiteral("韩服"));

    ScriptedPrompter no;
    no.answers.enqueue(false);
    EXPECT_FALSE(RepairTools::StrongRepair(game.path(), run.path(), no));
    EXPECT_EQ(no.calls.first().text, QStringLiteral("请确认是否使用此功能？"));
    EXPECT_EQ(no.calls.first().icon, Prompter::Icon::Warning);
    EXPECT_EQ(readBytes(GameFolder::listPath(game.path())), QByteArray("Ahri.zip\r\nQMMap.zip\r\n"));
    EXPECT_TRUE(QFile::exists(run.filePath(QStringLiteral("vitaldata.dat"))));

    ScriptedPrompter yes;
    // No answer is queued, so this run relies on the prompter's default counting as agreement.
    EXPECT_TRUE(RepairTools::StrongRepair(game.path(), run.path(), yes));
    EXPECT_EQ(readBytes(GameFolder::listPath(game.path())), GameFolder::StockClientZips());
    EXPECT_FALSE(QFile::exists(run.filePath(QStringLiteral("vitaldata.dat"))));
    EXPECT_FALSE(QFile::exists(run.filePath(QStringLiteral("tidemere.ini"))));
    // The fallback equals the expected text, so this passes whether the key was removed or set to
    // that value; only a surviving old value fails.
    EXPECT_EQ(s.read(QStringLiteral("Mt"), QStringLiteral("Map"), QStringLiteral("未挂载")),
              QStringLiteral("未挂载"));
    EXPECT_EQ(s.read(QStringLiteral("Mt"), QStringLiteral("Sou"), {}), QStringLiteral("韩服"));
    // The first prompt is the confirmation and the second reports success.
    ASSERT_EQ(yes.calls.size(), 2);
    EXPECT_TRUE(yes.calls[1].text.startsWith(QStringLiteral("强制修复成功")));

    // A second run with the record files already gone is no error.
    ScriptedPrompter again;
    EXPECT_TRUE(RepairTools::StrongRepair(game.path(), run.path(), again));
}

TEST(RepairTools, ExportWritesGbkUnderTheTimeTextName)
{
    QTemporaryDir out;
    const QDateTime when(QDate(2016, 4, 5), QTime(17, 20, 36));
    ScriptedPrompter cancel;
    // With no folder queued the prompter acts as a cancelled dialog, and the export returns an
    // empty path.
    EXPECT_TRUE(RepairTools::ExportLog(QStringLiteral("x"), cancel, [&] { return when; }).isEmpty());
    EXPECT_EQ(cancel.calls.first().caption, QStringLiteral("请选择你要保存到哪个目录"));

    ScriptedPrompter prompter;
    prompter.folders.enqueue(out.path());
    const QString log = QStringLiteral("正在处理「Ahri.zip」\r\n扫描修复完成，未扫描到任何问题");
    const QString path = RepairTools::ExportLog(log, prompter, [&] { return when; });
    // The passed-in clock makes the name predictable. Month and day are not padded with zeros:
    // April 5 gives 4月5日.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("2016年4月5日17时20分36秒皮肤修复日志.txt"));
    // The file must hold exactly the encoded log, with no byte order mark or extra line end.
    EXPECT_EQ(readBytes(path), Gbk::encode(log));
}
} // namespace
