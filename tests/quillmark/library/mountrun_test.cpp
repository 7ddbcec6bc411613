/*
 * Runs whole mount jobs with the dialogs replaced: a test queues the picked files and answers in
 * prompter, runs a MountRun to its end, and compares prompts, model rows, records on disk and the
 * game folder. The queues must be filled before the run, since the job draws on them as it goes.
 * ui gathers what the job tells the window, such as busy states, toasts and pages. Tests that step
 * in during a run connect to ListJob::progress or set the store's step hook, and the slice budget
 * is checked as plain arithmetic.
 */
#include "quillmark/library/mountrun.h"
#include "quillmark/library/skintoggle.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QCoreApplication>
#include <QThread>

using namespace qmk;
using namespace quillmark;

class MountRunTest : public LibraryFixture
{
protected:
    // Runs one job with whatever is queued in prompter, and returns once it has ended. Tests that
    // need the job itself, to listen to its progress or to cancel it, build it by hand instead.
    void run()
    {
        MountRun job(*app, ui);
        runJobToEnd(job);
    }
    // The report is the last prompt of a completed run. If a run stops early, this gives the text
    // of whatever was asked or said last, so such tests look at prompter.calls directly.
    QString report() const { return prompter.calls.isEmpty() ? QString() : prompter.calls.last().text; }
};

TEST_F(MountRunTest, AcceptedArchivesBecomeRowsAndRecords)
{
    makeApp();
    const QString a = skin(QStringLiteral("a.zip"), QStringLiteral("Ahri"));
    const QString b = skin(QStringLiteral("b.zip"), QStringLiteral("Garen"));
    prompter.files.enqueue({a, b});
    run();

    ASSERT_EQ(app->skins().rowCount(), 2);
    // The hero name is the translated one, not the "Ahri" in the archive, the time is written
    // without leading zeros, and the path points into the game folder instead of the source
    // folder.
    const MountRecord expected{QStringLiteral("九尾妖狐"), QStringLiteral("a.zip"),
                               QStringLiteral("2016年4月5日17时20分6秒"), QStringLiteral("启用"),
                               GameFolder::archivePath(gameDir, QStringLiteral("a.zip"))};
    EXPECT_EQ(app->skins().record(0), expected);
    EXPECT_EQ(app->skins().record(1).heroName, QStringLiteral("德玛西亚之力"));
    expectInStep();
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")) && inGame(QStringLiteral("b.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("b.zip")));
    EXPECT_TRUE(QFile::exists(a)) << "delete-source is off by default";
    EXPECT_TRUE(QFileInfo(app->avatarSkinsDir()).isDir());
    EXPECT_FALSE(QFileInfo::exists(app->scratchFolder())) << "the scratch folder only exists around a mount";

    // Two prompts make up a smooth run: the file picker and the closing report. A question in
    // between would shift the indexes below.
    ASSERT_EQ(prompter.calls.size(), 2);
    EXPECT_EQ(prompter.calls[0].kind, QStringLiteral("pickFiles"));
    EXPECT_EQ(prompter.calls[0].caption, QStringLiteral("请选择要打开的ZIP皮肤资源文件"));
    EXPECT_EQ(prompter.calls[1].caption, QStringLiteral("引擎反馈结果"));
    EXPECT_EQ(prompter.calls[1].icon, Prompter::Icon::None);
    EXPECT_EQ(report(),
              QStringLiteral("共挂载2个皮肤文件，挂载成功2个，挂载失败0个。\r\n以下为挂载成功的皮肤明细：\r\n"
                             "a.zip\r\nb.zip\r\n\r\n以下为挂载失败的皮肤明细：\r\n"));
    EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("成功挂载2个皮肤，详情请自行查看。")});
    // Busy goes on once and off once for the whole run, not once per archive.
    EXPECT_EQ(ui.busy, (QList<bool>{true, false}));
    EXPECT_EQ(ui.hints, QList<bool>{false});
    EXPECT_EQ(ui.counts, QStringList{QStringLiteral("共2条，选中0条")});
    EXPECT_EQ(ui.pages, QStringList{QStringLiteral("list")});
}

TEST_F(MountRunTest, DeleteSourceRemovesOnlyAcceptedSources)
{
    makeApp();
    // The setting is stored as text, so it is switched on here with the word the app reads back.
    app->settings().write(QStringLiteral("Config"), QStringLiteral("Deletesource"), QStringLiteral("True"));
    const QString good = skin(QStringLiteral("good.zip"));
    const QString bad = QDir(sources).filePath(QStringLiteral("bad.zip"));
    QFile junk(bad);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a zip archive");
    junk.close();
    // The unreadable archive comes first, which also shows that a failure does not stop the ones
    // after it.
    prompter.files.enqueue({bad, good});
    run();

    EXPECT_EQ(rowFileNames(), QStringList{QStringLiteral("good.zip")});
    expectInStep();
    EXPECT_FALSE(QFile::exists(good));
    EXPECT_TRUE(QFile::exists(bad)) << "a refused archive's source stays";
    EXPECT_EQ(report(),
              QStringLiteral("共挂载2个皮肤文件，挂载成功1个，挂载失败1个。\r\n以下为挂载成功的皮肤明细：\r\n"
                             "good.zip\r\n\r\n以下为挂载失败的皮肤明细：\r\nbad."
                             "zip：不是可读取的ZIP压缩文件（文件已损坏或并非皮肤压缩包）\r\n"));
}

// When the picked file already lies where mounted archives go, source and mounted file are one and
// the same. Deleting the source would then delete the skin just mounted, so only the archive from
// elsewhere may go.
TEST_F(MountRunTest, DeleteSourceKeepsAnArchiveThatLiesInTheGameFolder)
{
    makeApp(/*scripted=*/true);
    app->settings().write(QStringLiteral("Config"), QStringLiteral("Deletesource"), QStringLiteral("True"));
    const QString inGameFolder = GameFolder::archivePath(gameDir, QStringLiteral("here.zip"));
    ASSERT_TRUE(writeSkinZip(inGameFolder));
    const QString elsewhere = skin(QStringLiteral("there.zip"));
    prompter.files.enqueue({inGameFolder, elsewhere});
    run();
    EXPECT_EQ(app->skins().rowCount(), 2);
    EXPECT_TRUE(QFile::exists(inGameFolder)) << "that file is the mounted archive";
    EXPECT_FALSE(QFile::exists(elsewhere));
}

TEST_F(MountRunTest, AMountedNameIsOfferedAsAReplacementThatKeepsTheOldOneInTheHistory)
{
    makeApp();
    const QString first = skin(QStringLiteral("a.zip"), QStringLiteral("Ahri"));
    prompter.files.enqueue({first});
    run();
    ASSERT_EQ(rowFileNames(), QStringList{QStringLiteral("a.zip")});

    // Declined: nothing changes, and the report says why.
    const QString second = QDir(m_tmp.filePath(QStringLiteral("other"))).filePath(QStringLiteral("a.zip"));
    QDir().mkpath(QFileInfo(second).path());
    ASSERT_TRUE(writeSkinZip(second, {QStringLiteral("Garen")}));
    prompter.calls.clear();
    prompter.files.enqueue({second});
    prompter.answers.enqueue(false);
    run();
    // One prompt more than usual: picker, question, report. The question names the file and the
    // hero that is mounted now, not the one in the new archive.
    ASSERT_EQ(prompter.calls.size(), 3);
    EXPECT_EQ(
        prompter.calls[1].text,
        QStringLiteral("已挂载同名皮肤「a."
                       "zip」（九尾妖狐）。\r\n是否用新文件替换它？旧皮肤会保留在历史记录中，可随时撤销。"));
    // Keeping the mounted one is the player's choice: skipped, not a failure.
    EXPECT_TRUE(report().contains(MountRun::reportText(1, 0, 0, {}, {}))) << report().toStdString();
    EXPECT_TRUE(report().endsWith(MountRun::skippedText(1, QStringLiteral("a.zip\r\n"))));
    EXPECT_EQ(app->skins().record(0).heroName, QStringLiteral("九尾妖狐"));

    // Accepted: the new archive takes the row; undoing the run brings the old one back.
    prompter.files.enqueue({second});
    run();
    ASSERT_EQ(rowFileNames(), QStringList{QStringLiteral("a.zip")});
    EXPECT_EQ(app->skins().record(0).heroName, QStringLiteral("德玛西亚之力"));
    expectInStep();
    // Batches come newest first, so the first one is the replacement just made. Undoing it must
    // restore the old archive and its record together, which expectInStep() checks.
    const qint64 replaceRun = app->store().journal().batches().first().id;
    ASSERT_TRUE(app->store().undo(replaceRun)) << app->store().error().toStdString();
    ASSERT_EQ(rowFileNames(), QStringList{QStringLiteral("a.zip")});
    EXPECT_EQ(app->skins().record(0).heroName, QStringLiteral("九尾妖狐"));
    expectInStep();
}

// Each bad archive fails on its own, with its reason, and the good one beside it still mounts.
TEST_F(MountRunTest, EveryFailedArchiveSaysWhy)
{
    makeApp();
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = QDir(sources).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // An archive with no entries at all: the 22-byte end record alone.
    const QByteArray emptyZip = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    QString truncated = skin(QStringLiteral("truncated.zip"));
    {
        // A zip file keeps its directory at the end, so cutting off the second half leaves the
        // entries but no way to find them.
        QFile f(truncated);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 2);
    }
    const QString taken = skin(QStringLiteral("taken.zip"));
    // This file is written straight into the game folder without a record, so it is not one the
    // store mounted. Unlike a mounted name it is not offered for replacement; the run refuses to
    // overwrite it.
    ASSERT_TRUE(writeSkinZip(GameFolder::archivePath(gameDir, QStringLiteral("taken.zip"))));
    // A folder whose name ends in .zip exists and passes a check by suffix, but has no archive to
    // read.
    const QString folder = QDir(sources).filePath(QStringLiteral("folder.zip"));
    QDir().mkpath(folder);

    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {write(QStringLiteral("text.zip"), "just some text"),
         QStringLiteral("不是可读取的ZIP压缩文件（文件已损坏或并非皮肤压缩包）")},
        {truncated, QStringLiteral("不是可读取的ZIP压缩文件（文件已损坏或并非皮肤压缩包）")},
        {write(QStringLiteral("empty.zip"), emptyZip), QStringLiteral("压缩包内没有任何文件")},
        {QDir(sources).filePath(QStringLiteral("gone.zip")), QStringLiteral("文件无法读取：文件不存在")},
        {folder, QStringLiteral("不是可读取的ZIP压缩文件（文件已损坏或并非皮肤压缩包）")},
        {taken, QStringLiteral("游戏Game文件夹中已有同名文件（不是QuillMark挂载的皮肤），未覆盖")},
    };
    QStringList picked;
    QString expected;
    // The expected text is built in the order of picking, so the report has to list the failures
    // in that order too, one per line with its reason.
    for (const auto& c : cases) {
        picked << c.path;
        expected += QFileInfo(c.path).fileName() + QStringLiteral("：") + c.reason + QStringLiteral("\r\n");
    }
    // The good archive goes last, so it mounts only if the run gets past all six failures.
    picked << skin(QStringLiteral("good.zip"));
    prompter.files.enqueue(picked);
    run();

    EXPECT_EQ(rowFileNames(), QStringList{QStringLiteral("good.zip")});
    expectInStep();
    EXPECT_TRUE(report().endsWith(QStringLiteral("以下为挂载失败的皮肤明细：\r\n") + expected))
        << report().toStdString();
}

TEST_F(MountRunTest, AnArchiveRewrittenDuringTheRunIsJudgedAsItIsAtItsTurn)
{
    // A file rewritten after the run began, while an earlier archive is mounted, is mounted or
    // refused (with its reason) as it is at its own turn, both ways.
    makeApp();
    const QString notZip = QStringLiteral("不是可读取的ZIP压缩文件（文件已损坏或并非皮肤压缩包）");
    const QString spoiled = skin(QStringLiteral("spoiled.zip"));
    const QString mended = QDir(sources).filePath(QStringLiteral("mended.zip"));
    {
        QFile f(mended);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not yet an archive");
    }
    bool scratchDuringEngine = true;
    // Steps on the main thread are left out, because the scratch folder matters to the engine
    // call, which runs on another thread. Once a call finds the folder missing, the flag stays
    // false to the end.
    app->store().setStepHook([&] {
        if (QThread::currentThread() != qApp->thread())
            scratchDuringEngine = scratchDuringEngine && QFileInfo(app->scratchFolder()).isDir();
    });
    const auto runWith = [&](const QStringList& paths) {
        prompter.files.enqueue(paths);
        MountRun job(*app, ui);
        // progress names an archive when its turn comes, before it is judged. Changing the file at
        // that moment therefore happens after the run has begun and after the picked list was
        // handed over.
        QObject::connect(&job, &ListJob::progress, [&](int, int, const QString& name) {
            if (name == QStringLiteral("spoiled.zip")) {
                QFile f(spoiled);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write("no longer an archive");
            } else if (name == QStringLiteral("mended.zip")) {
                ASSERT_TRUE(QFile::remove(mended));
                ASSERT_TRUE(writeSkinZip(mended, {QStringLiteral("Garen")}));
            }
        });
        runJobToEnd(job);
    };
    // The archive to be spoiled goes second. It was a readable zip when the run began, so a
    // verdict reached up front would mount it.
    runWith({skin(QStringLiteral("first.zip")), spoiled});
    EXPECT_TRUE(report().endsWith(QStringLiteral("以下为挂载失败的皮肤明细：\r\nspoiled.zip：") + notZip +
                                  QStringLiteral("\r\n")))
        << report().toStdString();
    // The other way round: mended.zip is plain text when the run begins and a real archive at its
    // turn, so an early verdict would refuse it.
    runWith({skin(QStringLiteral("second.zip")), mended});

    EXPECT_EQ(rowFileNames(), (QStringList{QStringLiteral("first.zip"), QStringLiteral("second.zip"),
                                           QStringLiteral("mended.zip")}));
    EXPECT_TRUE(scratchDuringEngine) << "the scratch folder is there for every engine call";
    EXPECT_FALSE(QFileInfo::exists(app->scratchFolder())) << "and gone when the run ends";
}

TEST_F(MountRunTest, WithoutAGameSubfolderTheReasonSaysSo)
{
    makeApp();
    // The game directory itself stays set and only its subfolder goes, so the run starts and the
    // archive fails with a reason. An unset directory is handled differently: it stops the run
    // before the file picker.
    QDir(GameFolder::gameSubDir(gameDir)).removeRecursively();
    prompter.files.enqueue({skin(QStringLiteral("a.zip"))});
    run();
    EXPECT_TRUE(report().endsWith(QStringLiteral("a.zip：游戏目录中找不到Game文件夹\r\n")));
}

TEST_F(MountRunTest, AnEngineThatCannotLoadIsNamedWithItsReasonAndNothingStarts)
{
    // The app is built by hand because makeApp() would supply a working engine. This binding
    // points at a library that does not exist in the run folder.
    app = std::make_unique<QuillMarkApp>(
        runDir,
        std::unique_ptr<EngineBinding>(new EngineBinding(
            EngineBinding::fromLibraryPath(QDir(runDir).filePath(QStringLiteral("libmissing.so"))))),
        prompter, desktop, [this] { return now; });
    app->setGameDir(gameDir);
    prompter.files.enqueue({skin(QStringLiteral("a.zip"))});
    run();
    // The picker still comes first; the engine is found missing after files were chosen. The
    // second prompt takes the place of the report, and no busy state is ever raised.
    ASSERT_EQ(prompter.calls.size(), 2);
    EXPECT_EQ(prompter.calls[1].icon, Prompter::Icon::Error);
    EXPECT_EQ(prompter.calls[1].text,
              QStringLiteral("挂载引擎无法加载，没有挂载任何皮肤。\r\n原因：") + app->engine().error());
    EXPECT_TRUE(prompter.calls[1].text.contains(QStringLiteral("libmissing.so")));
    EXPECT_FALSE(QFile::exists(app->recordFilePath())) << "no history line for a run that never began";
    EXPECT_TRUE(ui.busy.isEmpty());
}

TEST_F(MountRunTest, ProgressNamesEachArchiveAndTheEngineWorksOffTheCallingThread)
{
    makeApp();
    QStringList seen;
    QList<bool> offThread;
    // The hook runs on whichever thread reaches the step, so comparing threads inside it tells
    // where that step was done.
    app->store().setStepHook([&] { offThread << (QThread::currentThread() != qApp->thread()); });
    prompter.files.enqueue(
        {skin(QStringLiteral("a.zip")), skin(QStringLiteral("b.zip"), QStringLiteral("Garen"))});
    MountRun job(*app, ui);
    QObject::connect(&job, &ListJob::progress, [&](int number, int total, const QString& name) {
        seen << QStringLiteral("%1/%2 %3").arg(number).arg(total).arg(name);
    });
    runJobToEnd(job);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1/2 a.zip"), QStringLiteral("2/2 b.zip")}));
    EXPECT_EQ(rowFileNames(), (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.zip")}));
    // Per archive: intent written, engine called, intent closed; only the engine's step is elsewhere.
    EXPECT_EQ(offThread, (QList<bool>{false, true, false, false, true, false}));
    EXPECT_FALSE(job.wasCancelled());
}

TEST(MountRunSlices, TheByteBudgetFollowsThePaceOfTheSliceJustDone)
{
    constexpr qint64 MiB = qint64(1) << 20;
    struct Case
    {
        qint64 budget, bytes, elapsedMs, expected;
    };
    // The aim is the number of bytes handled in 250 ms at the last pace. 50 MiB in 25 ms is 2 MiB
    // per ms and would give 500, but eight times 50 is the limit, so 400. 400 MiB in 4000 ms is
    // 0.1 per ms, which gives 25. 10 MiB in 5000 ms gives half a MiB, so the floor applies. After
    // 2 ms the time says too little, and the budget of 400 doubles to 800.
    const Case cases[] = {
        {0, 50 * MiB, 25, 400 * MiB},           // first archive alone, fast: grows at most 8 times
        {400 * MiB, 400 * MiB, 200, 500 * MiB}, // 2 MB/ms: a quarter second's worth
        {400 * MiB, 400 * MiB, 4000, 25 * MiB}, // a slow disk cuts it at once
        {400 * MiB, 10 * MiB, 5000, MountRun::MinSliceBytes}, // never below the floor
        {400 * MiB, 1 * MiB, 2, 800 * MiB},                   // too quick to time: doubles
        {MountRun::MaxSliceBytes, MountRun::MaxSliceBytes, 50,
         MountRun::MaxSliceBytes}, // never above the cap
    };
    for (const Case& c : cases)
        EXPECT_EQ(MountRun::nextSliceBytes(c.budget, c.bytes, c.elapsedMs), c.expected)
            << c.budget << " " << c.bytes << " " << c.elapsedMs;
}

TEST_F(MountRunTest, ACancelStopsAfterTheArchiveInHandAndTheReportNamesTheRest)
{
    makeApp();
    prompter.files.enqueue(
        {skin(QStringLiteral("a.zip")), skin(QStringLiteral("b.zip")), skin(QStringLiteral("c.zip"))});
    MountRun job(*app, ui);
    // The very first progress signal asks for the cancel, while a.zip is in hand. That archive is
    // still finished, so one of three is mounted and the other two are reported as not done.
    QObject::connect(&job, &ListJob::progress, &job, &ListJob::requestCancel);
    runJobToEnd(job);
    EXPECT_TRUE(job.wasCancelled());
    EXPECT_EQ(rowFileNames(), QStringList{QStringLiteral("a.zip")});
    expectInStep();
    EXPECT_FALSE(inGame(QStringLiteral("b.zip")));
    // The total still counts all three picked files, and the two never tried are not counted as
    // failures.
    EXPECT_TRUE(report().startsWith(QStringLiteral("共挂载3个皮肤文件，挂载成功1个，挂载失败0个。")));
    EXPECT_TRUE(report().endsWith(ListJob::notDoneText(QStringLiteral("b.zip\r\nc.zip\r\n"))))
        << report().toStdString();
    EXPECT_EQ(ui.busy, (QList<bool>{true, false}));
}

TEST_F(MountRunTest, SkinsOfOneHeroMountedTogetherEachNameTheOnesBeforeThem)
{
    // The first archive goes alone, the other two in one slice: each line names only the
    // skins mounted before it.
    makeApp();
    prompter.files.enqueue({skin(QStringLiteral("a.zip"), QStringLiteral("Ahri")),
                            skin(QStringLiteral("b.zip"), QStringLiteral("Ahri")),
                            skin(QStringLiteral("c.zip"), QStringLiteral("Ahri"))});
    run();
    // a.zip gets no line, as nothing of its hero was mounted before it. b.zip names a.zip, and
    // c.zip names both, although b.zip and c.zip share a slice.
    const QString lines = MountedSkinModel::overrideText(QStringLiteral("b.zip"), {QStringLiteral("a.zip")}) +
                          QStringLiteral("\r\n") +
                          MountedSkinModel::overrideText(QStringLiteral("c.zip"),
                                                         {QStringLiteral("a.zip"), QStringLiteral("b.zip")}) +
                          QStringLiteral("\r\n");
    EXPECT_TRUE(report().endsWith(QStringLiteral("\r\n\r\n") + lines)) << report().toStdString();
}

TEST_F(MountRunTest, TwoEnabledSkinsOfOneHeroAreMarkedAndTheSecondSaysWhichItOverrides)
{
    makeApp();
    prompter.files.enqueue({skin(QStringLiteral("a.zip"), QStringLiteral("Ahri")),
                            skin(QStringLiteral("g.zip"), QStringLiteral("Garen"))});
    run();
    // A second run, so the clash is with a skin mounted earlier, not with one from the same run.
    // The rows are then a.zip, g.zip and b.zip.
    prompter.files.enqueue({skin(QStringLiteral("b.zip"), QStringLiteral("Ahri"))});
    run();
    EXPECT_TRUE(
        report().endsWith(QStringLiteral("\r\n") +
                          MountedSkinModel::overrideText(QStringLiteral("b.zip"), {QStringLiteral("a.zip")}) +
                          QStringLiteral("\r\n")))
        << report().toStdString();
    // For each row this gives the other enabled skins of its hero if the row carries the mark, and
    // an empty text if not. A mark without a partner, or with the wrong one, shows in the
    // comparison.
    const auto marks = [&] {
        QStringList out;
        for (int r = 0; r < app->skins().rowCount(); ++r)
            out << (app->skins().index(r, 0).data(MountedSkinModel::SameHeroRole).toBool()
                        ? MountedSkinModel::sameHeroEnabled(app->skins().records(), r).join(QLatin1Char(','))
                        : QString());
        return out;
    };
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("b.zip"), QString(), QStringLiteral("a.zip")}));

    // Disabling one clears both marks; enabling it again says which skin it overrides.
    prompter.calls.clear();
    // The job flips the state of the rows it is given, so the same argument disables row 0 here
    // and enables it again below. Switching off says nothing to the user.
    SkinToggle off(*app, ui, {0});
    runJobToEnd(off);
    EXPECT_EQ(marks(), (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(prompter.calls.isEmpty());
    SkinToggle on(*app, ui, {0});
    runJobToEnd(on);
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("b.zip"), QString(), QStringLiteral("a.zip")}));
    ASSERT_EQ(prompter.calls.size(), 1);
    // The roles have changed places: a.zip was enabled last, so it now overrides b.zip, whereas at
    // mounting b.zip overrode a.zip.
    EXPECT_EQ(prompter.calls[0].text,
              MountedSkinModel::overrideText(QStringLiteral("a.zip"), {QStringLiteral("b.zip")}));
}

TEST_F(MountRunTest, SemicolonInAFileNameIsMountedLikeAnyOther)
{
    makeApp();
    // A semicolon would split the name if paths were ever joined into one text with that sign, so
    // one row with the whole name is expected.
    const QString odd = skin(QStringLiteral("阿狸;新年.zip"));
    prompter.files.enqueue({odd});
    run();
    EXPECT_EQ(rowFileNames(), QStringList{QStringLiteral("阿狸;新年.zip")});
    EXPECT_TRUE(inGame(QStringLiteral("阿狸;新年.zip")));
    expectInStep();
}

TEST_F(MountRunTest, AllRefusedStillCreatesTheRecordFileAndShowsTheListPage)
{
    makeApp(/*scripted=*/true);
    // The scripted engine answers 0 for both names, which counts as a refusal, although the
    // archives themselves are readable.
    script({QStringLiteral("StartupMount a.zip 0"), QStringLiteral("StartupMount b.zip 0")});
    prompter.files.enqueue({skin(QStringLiteral("a.zip")), skin(QStringLiteral("b.zip"))});
    run();
    EXPECT_EQ(app->skins().rowCount(), 0);
    // The run did begin, so the file exists, but it holds no records. That differs from a
    // cancelled picker, which leaves no file.
    EXPECT_TRUE(QFile::exists(app->recordFilePath()));
    EXPECT_TRUE(recordsOnDisk().isEmpty());
    EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("成功挂载0个皮肤，详情请自行查看。")});
    EXPECT_TRUE(ui.hints.isEmpty()) << "the hint stays as it was";
    EXPECT_EQ(ui.pages, QStringList{QStringLiteral("list")});
    // The refused archives cost one engine call each. Asking for the hero name would be a further
    // call in this list.
    EXPECT_EQ(engineCalls(),
              (QStringList{QStringLiteral("StartupMount a.zip"), QStringLiteral("StartupMount b.zip")}))
        << "GetName only after an accepted mount";
}

TEST_F(MountRunTest, CancelledDialogDoesNothing)
{
    makeApp();
    // With no files queued the picker returns nothing, as if the user had closed it. The picker is
    // then the single prompt, and neither a file, a folder nor a busy state may result.
    run();
    EXPECT_EQ(prompter.calls.size(), 1);
    EXPECT_FALSE(QFile::exists(app->recordFilePath()));
    EXPECT_FALSE(QFile::exists(app->avatarSkinsDir()));
    EXPECT_TRUE(ui.busy.isEmpty());
    EXPECT_TRUE(ui.toasts.isEmpty());
}

TEST_F(MountRunTest, WithoutGameFolderTheRunRefuses)
{
    makeApp();
    app->setGameDir(QString());
    prompter.files.enqueue({skin(QStringLiteral("a.zip"))});
    run();
    // The one prompt is the refusal itself, so the picker never opened and the queued archive was
    // not asked for.
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls[0].text,
              QStringLiteral("未设置英雄联盟游戏目录，请先在「偏好设置」→「路径设置」中选择游戏路径。"));
    EXPECT_EQ(app->skins().rowCount(), 0);
    EXPECT_FALSE(QFile::exists(app->recordFilePath()));
}
