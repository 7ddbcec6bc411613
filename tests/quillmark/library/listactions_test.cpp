// Removal, toggle and clear-all: rows and records stay in step through engine refusals.
#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "quillmark/library/clearall.h"
#include "quillmark/library/mountfailure.h"
#include "quillmark/library/removalfailure.h"
#include "quillmark/library/skinbackup.h"
#include "quillmark/library/skinremoval.h"
#include "quillmark/library/skintoggle.h"
#include "quillmark/library/storetexts.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <sqlite3.h>

using namespace qmk;
using namespace quillmark;

namespace {
// Decodes as UTF-8, so Chinese texts and file names can be mixed in one list.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromUtf8(n);
    return out;
}
} // namespace

// Runs list jobs against the recording window `ui` in place of a real one, so a test sees both the
// job's effect on the rows and each call it made on the window.
class ListActionTest : public LibraryFixture
{
protected:
    // Builds the job over the app and `ui`, passes on the job's own arguments, such as the
    // selected rows, and returns once the job has ended. The job is gone by then, so checks rest
    // on the store, the files and the recorders. makeApp() has to come first, as *app is used
    // here.
    template <typename Job, typename... Args> void run(Args&&... args)
    {
        Job job(*app, ui, std::forward<Args>(args)...);
        runJobToEnd(job);
    }
    // The latest prompt text. After a removal or clear-all that went through, calls[0] is the
    // question and the last call is the result; when only a question was put, this returns the
    // question.
    QString report() const { return prompter.calls.isEmpty() ? QString() : prompter.calls.last().text; }
};

// The rows are passed as 3, 1, yet the report lists 1.zip before 3.zip, so the order of the
// selection does not matter. Taking them out also must not shift the wrong row away: old rows 0, 2
// and 4 become rows 0, 1 and 2.
TEST_F(ListActionTest, RemovingRowsOneAndThreeOfFiveKeepsTheOthersInOrder)
{
    makeApp();
    seed(names({"0.zip", "1.zip", "2.zip", "3.zip", "4.zip"}));
    run<SkinRemoval>(QList<int>{3, 1});

    EXPECT_EQ(rowFileNames(), names({"0.zip", "2.zip", "4.zip"}));
    expectInStep();
    EXPECT_FALSE(inGame(QStringLiteral("1.zip")));
    EXPECT_FALSE(listLines().contains(QStringLiteral("3.zip")));
    EXPECT_TRUE(inGame(QStringLiteral("2.zip")));
    // The confirmation and the result report; the toast and status texts do not pass through the
    // prompter.
    ASSERT_EQ(prompter.calls.size(), 2);
    EXPECT_EQ(prompter.calls[0].text, QStringLiteral("是否删除你选中的皮肤。"));
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Information);
    EXPECT_EQ(prompter.calls[1].caption, QStringLiteral("引擎反馈结果"));
    EXPECT_EQ(
        report(),
        QStringLiteral("你所选的皮肤已删除完成。\r\n总共需要被删除2个皮肤，删除成功2个，删除失败0个\r\n"
                       "以下是删除成功的皮肤明细：\r\n1.zip\r\n3.zip\r\n\r\n以下是删除失败的皮肤明细：\r\n"));
    EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("你已成功删除2个皮肤，详情请自行查看。")});
    EXPECT_EQ(ui.statuses, names({"正在删除", "删除成功", ""}));
    // Five rows less two leaves three, counted once at the end and not after each row.
    EXPECT_EQ(ui.counts, QStringList{QStringLiteral("共3条，选中0条")});
    EXPECT_EQ(ui.panelHides, QList<bool>{true});
    EXPECT_EQ(ui.busy, (QList<bool>{true, false}));
    // Rows are left, so the empty hint is not touched at all.
    EXPECT_TRUE(ui.hints.isEmpty());
}

// Each refused row says why, by what the folder around the engine shows after the refusal.
TEST_F(ListActionTest, RemovalSaysWhyEachRefusedRowStayed)
{
    makeApp(/*scripted=*/true);
    seed(names({"a.zip", "b.zip", "c.zip", "d.zip"}));
    // Each line holds the engine function, its arguments and the result to return. d.zip has no
    // line and its removal succeeds, so a call the script does not mention counts as done.
    script({QStringLiteral("UninstallSkin a.zip 0"), QStringLiteral("UninstallSkin b.zip 0"),
            QStringLiteral("UninstallSkin c.zip 0")});
    const auto archive = [&](const char* name) {
        return GameFolder::archivePath(gameDir, QString::fromLatin1(name));
    };
    // The same engine result, 0, is given three different surroundings: a.zip stays as it was,
    // b.zip is gone from the folder and c.zip can only be read. The reason in the report has to
    // come from these, since the engine's answer does not tell them apart.
    QFile::remove(archive("b.zip"));
    QFile::setPermissions(archive("c.zip"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    run<SkinRemoval>(QList<int>{0, 1, 2, 3});

    // The refused rows stay whatever the reason, even b.zip, whose archive no longer exists.
    EXPECT_EQ(rowFileNames(), names({"a.zip", "b.zip", "c.zip"}));
    expectInStep();
    EXPECT_EQ(
        report(),
        QStringLiteral("你所选的皮肤已删除完成。\r\n总共需要被删除4个皮肤，删除成功1个，删除失败3个\r\n"
                       "以下是删除成功的皮肤明细：\r\nd.zip\r\n\r\n以下是删除失败的皮肤明细：\r\n") +
            MountFailure::line(QStringLiteral("a.zip"), RemovalFailure::Refused()) + QStringLiteral("\r\n") +
            MountFailure::line(QStringLiteral("b.zip"), RemovalFailure::Missing()) + QStringLiteral("\r\n") +
            MountFailure::line(QStringLiteral("c.zip"), RemovalFailure::FileReadOnly()) +
            QStringLiteral("\r\n"));
    // Log lines carry no result. All four are there, so a refusal does not end the run.
    EXPECT_EQ(engineCalls(), names({"UninstallSkin a.zip", "UninstallSkin b.zip", "UninstallSkin c.zip",
                                    "UninstallSkin d.zip"}));

    // A read-only Game folder is named before the file in it. Not on Windows: there a folder's
    // read-only mark does not keep its files from being written or removed, so it is no reason.
#ifndef Q_OS_WIN
    prompter.calls.clear();
    // A new script also clears the log and the earlier results for b.zip and c.zip.
    script({QStringLiteral("UninstallSkin a.zip 0")});
    const QString game = GameFolder::gameSubDir(gameDir);
    // Read and execute without write: the folder can still be entered, but nothing in it can be
    // added or removed.
    QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    run<SkinRemoval>(QList<int>{0});
    // Write access comes back before the checks, because the temporary folder could not be deleted
    // with its files locked in.
    QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(
        report().endsWith(MountFailure::line(QStringLiteral("a.zip"), RemovalFailure::FolderReadOnly()) +
                          QStringLiteral("\r\n")))
        << report().toStdString();
#endif

    // An engine library that cannot be loaded is named with the loader's reason.
    EngineBinding missing =
        EngineBinding::fromLibraryPath(QDir(gameDir).filePath(QStringLiteral("no-engine.so")));
    // Calls the reason finder directly, with a binding whose library file does not exist, so no
    // job or script is needed.
    const QString why = RemovalFailure::afterRefusal(missing, gameDir, QStringLiteral("a.zip"), true);
    // Filling the placeholder with an empty string leaves the fixed part of the sentence. The text
    // has to start with it and be longer, which shows that the loader's own message follows.
    EXPECT_TRUE(why.startsWith(RemovalFailure::EngineUnavailable().arg(QString()))) << why.toStdString();
    EXPECT_GT(why.size(), RemovalFailure::EngineUnavailable().arg(QString()).size());
}

// When the record file cannot take the result of a slice, every row of it names that as its reason.
TEST_F(ListActionTest, RemovalThatCannotBeRecordedSaysSoPerRow)
{
    // The real engine does its part here; only the saving of the result is made to fail.
    makeApp(/*scripted=*/false);
    seed(names({"a.zip", "b.zip"}));
    // Another writer holds the record file from the first engine step until the run is over.
    sqlite3* other = nullptr;
    int steps = 0;
    app->store().setStepHook([&] {
        // The first call of the hook passes and the second takes the lock, once. From then on the
        // job meets a locked record file.
        if (++steps != 2 || other)
            return;
        // A connection of its own is needed, since a lock does not shut out the connection that
        // holds it.
        ASSERT_EQ(sqlite3_open(app->recordFilePath().toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    });
    run<SkinRemoval>(QList<int>{0, 1});
    // The hook refers to locals of this test, so it is taken off before they go out of scope.
    app->store().setStepHook({});
    // Proves that the hook did run; without the lock the checks below would be testing an ordinary
    // removal.
    ASSERT_NE(other, nullptr);
    // Ends the transaction and so frees the record file for whatever uses it next.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // "database is locked" is SQLite's own text for a busy file; the report passes it on inside
    // the app's sentence.
    const QString why =
        StoreTexts::WriteFailed().arg(StoreTexts::ActionRemove, QStringLiteral("database is locked"));
    // Both rows were handled in one slice, so they share one reason, but each gets its own line,
    // in row order.
    EXPECT_TRUE(report().endsWith(MountFailure::line(QStringLiteral("a.zip"), why) + QStringLiteral("\r\n") +
                                  MountFailure::line(QStringLiteral("b.zip"), why) + QStringLiteral("\r\n")))
        << report().toStdString();
}

TEST_F(ListActionTest, AnyNonZeroUninstallResultCountsAsRemoved)
{
    makeApp(/*scripted=*/true);
    seed(names({"a.zip"}));
    // 7 stands for any result other than 0: only 0 means refused.
    script({QStringLiteral("UninstallSkin a.zip 7")});
    // A picture folder for the one mounted archive, so there is something to clean up when the
    // last row goes.
    QDir().mkpath(app->avatarSkinsDir() + QStringLiteral("/a.zip"));
    run<SkinRemoval>(QList<int>{0});
    EXPECT_EQ(app->skins().rowCount(), 0);
    expectInStep();
    // The last row has gone, so the hint for an empty list is switched on.
    EXPECT_EQ(ui.hints, QList<bool>{true});
    EXPECT_FALSE(QFileInfo::exists(app->avatarSkinsDir())) << "the pictures go when the list is empty";
}

// Two jobs are each answered with no. Both have hidden the row panel before asking, the removal
// with true and clear-all with false, and neither has marked the window busy or set a status.
TEST_F(ListActionTest, AnsweringNoChangesNothingButTheHiddenPanel)
{
    makeApp();
    seed(names({"a.zip", "b.zip"}));
    // One answer is queued per job, just before it runs; each job takes its own.
    prompter.answers.enqueue(false);
    run<SkinRemoval>(QList<int>{0});
    prompter.answers.enqueue(false);
    run<ClearAll>();
    EXPECT_EQ(rowFileNames(), names({"a.zip", "b.zip"}));
    expectInStep();
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")));
    EXPECT_EQ(ui.panelHides, (QList<bool>{true, false}));
    EXPECT_TRUE(ui.busy.isEmpty());
    EXPECT_TRUE(ui.statuses.isEmpty());
}

TEST_F(ListActionTest, ToggleFlipsEachSelectedRowThroughTheRealEngine)
{
    makeApp();
    seed(names({"a.zip", "b.zip", "c.zip"}));
    // b.zip was disabled earlier: off the list, status "停用".
    editRecord(1, MountRecordFile::Status, MountRecord::StatusDisabled);
    // seed() listed all three archives, so the list is rewritten without b.zip to match its
    // changed status. The stock names are put back in front.
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir),
                                     QString::fromLatin1(GameFolder::StockClientZips()) +
                                         QStringLiteral("a.zip\r\nc.zip\r\n")));
    // Row 1 goes from disabled to enabled and row 0 the other way in the same run, so each row
    // follows its own status. Row 2 is not selected and stays as it is.
    run<SkinToggle>(QList<int>{1, 0});

    EXPECT_EQ(app->skins().record(0).status, MountRecord::StatusDisabled);
    EXPECT_EQ(app->skins().record(1).status, MountRecord::StatusEnabled);
    EXPECT_EQ(app->skins().record(2).status, MountRecord::StatusEnabled);
    expectInStep();
    // Disabling takes the name off the list file only; the archive itself is checked below.
    EXPECT_FALSE(listLines().contains(QStringLiteral("a.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("b.zip")));
    EXPECT_TRUE(inGame(QStringLiteral("a.zip"))) << "a disabled archive stays in the Game folder";
    EXPECT_TRUE(prompter.calls.isEmpty()) << "no question, no report";
    EXPECT_TRUE(ui.toasts.isEmpty());
    EXPECT_TRUE(ui.counts.isEmpty());
    EXPECT_EQ(ui.busy, (QList<bool>{true, false}));
}

TEST_F(ListActionTest, ToggleThatCannotBeRecordedIsReportedWithTheSkinsLeft)
{
    makeApp();
    seed(names({"a.zip", "b.zip"}));
    // Another writer holds the record file from the first engine step until the run is over.
    sqlite3* other = nullptr;
    app->store().setStepHook([&] {
        // `other` is set on the first call, so the lock is taken once and later calls pass
        // straight through.
        if (other)
            return;
        ASSERT_EQ(sqlite3_open(app->recordFilePath().toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    });
    run<SkinToggle>(QList<int>{0, 1});
    app->store().setStepHook({});
    // Shows that the lock was really taken during the run.
    ASSERT_NE(other, nullptr);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // A toggle asks no question, so the single call is the error report.
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Error);
    EXPECT_TRUE(report().contains(QStringLiteral("a.zip"))) << report().toStdString();
    EXPECT_TRUE(report().contains(QStringLiteral("database is locked"))) << report().toStdString();
    // The new status could not be saved, so the rows keep showing the old one and do not run ahead
    // of the record file.
    EXPECT_EQ(app->skins().record(0).status, MountRecord::StatusEnabled);
    EXPECT_EQ(app->skins().record(1).status, MountRecord::StatusEnabled);
}

TEST_F(ListActionTest, ToggleTreatsAnyOtherStatusAsEnabledAndKeepsRefusedRows)
{
    makeApp(/*scripted=*/true);
    seed(names({"a.zip", "b.zip"}));
    // A status that is neither of the two known texts, as a hand edit might leave.
    editRecord(0, MountRecordFile::Status, QStringLiteral("手改"));
    // The last 0 is the result and the one before it the argument, so this refuses
    // `EnableOperation b.zip 0`. That argument of 0 asks to disable.
    script({QStringLiteral("EnableOperation b.zip 0 0")});
    run<SkinToggle>(QList<int>{0, 1});
    // Both calls carry 0, so a.zip with its unknown status was treated as enabled and got
    // disabled.
    EXPECT_EQ(engineCalls(), names({"EnableOperation a.zip 0", "EnableOperation b.zip 0"}));
    EXPECT_EQ(app->skins().record(0).status, MountRecord::StatusDisabled);
    EXPECT_EQ(app->skins().record(1).status, MountRecord::StatusEnabled) << "refused: unchanged";
    expectInStep();
}

TEST_F(ListActionTest, ClearAllWithRefusedRowsKeepsThemOnTopInOrder)
{
    makeApp(/*scripted=*/true);
    seed(names({"0.zip", "1.zip", "2.zip", "3.zip"}));
    // Refusals at rows 0 and 2 alternate with successes, so a mix-up of row numbers while rows are
    // taken out would show in the names left.
    script({QStringLiteral("UninstallSkin 0.zip 0"), QStringLiteral("UninstallSkin 2.zip 0")});
    run<ClearAll>();

    EXPECT_EQ(rowFileNames(), names({"0.zip", "2.zip"}));
    expectInStep();
    ASSERT_EQ(prompter.calls.size(), 2);
    EXPECT_EQ(prompter.calls[0].text, QStringLiteral("请确认是否进行一键清除，建议事先备份皮肤文件。"));
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Question);
    // The failure lines are spelled out here: file name, full-width colon, reason, line end. Other
    // tests build them with MountFailure::line.
    EXPECT_EQ(
        report(),
        QStringLiteral("一键清除操作完成。\r\n总共需要被删除4个皮肤，删除成功2个，删除失败2个\r\n"
                       "以下是删除成功的皮肤明细：\r\n1.zip\r\n3.zip\r\n\r\n以下是删除失败的皮肤明细：\r\n"
                       "0.zip：") +
            RemovalFailure::Refused() + QStringLiteral("\r\n2.zip：") + RemovalFailure::Refused() +
            QStringLiteral("\r\n"));
    EXPECT_EQ(ui.busy, (QList<bool>{true, false})) << "the window is kept drawn with input away";
    EXPECT_EQ(ui.counts, QStringList{QStringLiteral("共2条，选中0条")});
    EXPECT_TRUE(ui.hints.isEmpty());
}

TEST_F(ListActionTest, ClearAllThatRemovesEverything)
{
    makeApp();
    seed(names({"a.zip", "b.zip", "c.zip"}));
    // Pictures left from earlier mounts; they have to go along with the last row.
    QDir().mkpath(app->avatarSkinsDir() + QStringLiteral("/a.zip"));
    run<ClearAll>();
    EXPECT_EQ(app->skins().rowCount(), 0);
    // Checked on its own because expectInStep() alone would also pass without a file: both sides
    // would be empty lists.
    EXPECT_TRUE(QFile::exists(app->recordFilePath())) << "the record file stays, empty";
    expectInStep();
    EXPECT_EQ(ui.hints, QList<bool>{true});
    EXPECT_FALSE(QFileInfo::exists(app->avatarSkinsDir()));
    EXPECT_FALSE(inGame(QStringLiteral("b.zip")));
    EXPECT_EQ(listLines().size(), 34) << "only the stock names are left";
    EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("你已成功删除3个皮肤，详情请自行查看。")});
    EXPECT_EQ(ui.statuses, names({"正在删除", "删除成功", ""}));
}

// Every list job announces each item and stops after the one in hand when cancelled; its report
// names what was left undone, and the rows and records still agree.
TEST_F(ListActionTest, ProgressAndCancelBetweenItems)
{
    const QStringList seeded = names({"a.zip", "b.zip", "c.zip", "d.zip"});
    // Each job is cancelled while its first item is in hand. Removal of rows 1 to 3 finishes b.zip
    // and leaves c.zip and d.zip undone, with a.zip never selected. Clear-all finishes a.zip and
    // leaves three. The backup takes no rows away, so all four stay while three names are still
    // reported.
    const struct
    {
        const char* job;
        std::function<std::unique_ptr<ListJob>(QuillMarkApp&, SkinListUi&)> make;
        QStringList rowsLeft;
        const char* notDone;
    } cases[] = {
        {"removal",
         [](QuillMarkApp& a, SkinListUi& u) {
             return std::make_unique<SkinRemoval>(a, u, QList<int>{1, 2, 3});
         },
         names({"a.zip", "c.zip", "d.zip"}), "c.zip\r\nd.zip\r\n"},
        {"clear-all", [](QuillMarkApp& a, SkinListUi& u) { return std::make_unique<ClearAll>(a, u); },
         names({"b.zip", "c.zip", "d.zip"}), "b.zip\r\nc.zip\r\nd.zip\r\n"},
        {"backup", [](QuillMarkApp& a, SkinListUi& u) { return std::make_unique<SkinBackup>(a, u); }, seeded,
         "b.zip\r\nc.zip\r\nd.zip\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        // Called by hand so that each pass has fresh folders after the clean-up at the end of the
        // last one. In the first pass it only repeats what gtest has already done.
        SetUp();
        makeApp();
        seed(seeded);
        // Queued in every pass alike. The answer is the temporary root, so anything a job writes
        // there is deleted with the fixture.
        prompter.folders.enqueue(m_tmp.path());
        const std::unique_ptr<ListJob> job = c.make(*app, ui);
        QStringList seen;
        // Cancels from inside the first announcement, the earliest moment there is. The item just
        // announced is still completed, and no second one may be announced.
        QObject::connect(job.get(), &ListJob::progress, [&](int number, int total, const QString& name) {
            seen << QStringLiteral("%1/%2 %3").arg(number).arg(total).arg(name);
            job->requestCancel();
        });
        runJobToEnd(*job);
        EXPECT_TRUE(job->wasCancelled());
        ASSERT_EQ(seen.size(), 1);
        EXPECT_TRUE(seen[0].startsWith(QStringLiteral("1/"))) << seen[0].toStdString();
        EXPECT_EQ(rowFileNames(), c.rowsLeft);
        expectInStep();
        // The report is the last prompt; prompter.calls is cleared after each pass so that an old
        // report cannot be taken for a new one.
        const QString report = prompter.calls.last().text;
        EXPECT_TRUE(report.endsWith(ListJob::notDoneText(QString::fromUtf8(c.notDone))))
            << report.toStdString();
        // The app goes before its folders are removed, so nothing still works with the files being
        // deleted.
        app.reset();
        prompter.calls.clear();
        QDir(runDir).removeRecursively();
        QDir(gameDir).removeRecursively();
    }
}

TEST_F(ListActionTest, ClearAllOnAnEmptyListOnlyTellsSo)
{
    makeApp();
    app->setGameDir(QString()); // the empty list is what the user hears about first
    run<ClearAll>();
    // A single call: neither the confirmation nor the message about the missing game folder
    // follows.
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls[0].text, QStringLiteral("你未挂载任何皮肤，不需要一键清除。"));
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Information);
}

// Each job has to stop at the missing folder before it asks or does anything. The scripted engine
// is used because its log can show that no call was made.
TEST_F(ListActionTest, WithoutGameFolderRemovalToggleAndClearAllRefuse)
{
    makeApp(/*scripted=*/true);
    seed(names({"a.zip"}));
    app->setGameDir(QString());
    run<SkinRemoval>(QList<int>{0});
    run<SkinToggle>(QList<int>{0});
    run<ClearAll>();
    // Three copies of one text, one from each job, with no confirmation in between.
    EXPECT_EQ(prompter.texts(),
              QStringList(3, QStringLiteral(
                                 "未设置英雄联盟游戏目录，请先在「偏好设置」→「路径设置」中选择游戏路径。")));
    EXPECT_TRUE(engineCalls().isEmpty());
    EXPECT_EQ(app->skins().rowCount(), 1);
}
