/*
 * Runs the start-up sequence against a temporary game folder and checks what it leaves behind:
 * settings, the game's archive list, mount records, prompts and window updates. The hooks that
 * would open windows or start programs append a word to a shared journal instead, so a test can
 * compare which steps ran and in what order. Each run builds a new sequence over the same
 * application object and settings, so calling it twice in one test acts as two starts. Journal and
 * window records pile up between runs until a test clears them. The last two tests check the
 * single-instance guard and the companion files without that fixture.
 */
#include "common/platform/instanceguard.h"
#include "common/platform/runfiles.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/startupsequence.h"
#include "tests/quillmark/library/libraryfixture.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

using namespace qmk;
using namespace quillmark;

class StartupTest : public LibraryFixture
{
protected:
    // The game folder is stored in the settings but left empty in the application, so a plain run
    // has to read it back from there. Tests that need another source overwrite or remove GamePath
    // before they run.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        app->setGameDir(QString()); // the sequence finds it itself
        app->settings().write(QStringLiteral("Route"), QStringLiteral("GamePath"), gameDir);
    }

    // The lambdas hold this fixture and write to its journal when called, so a test may replace
    // single hooks before passing the set to run(). A replaced hook no longer leaves its word in
    // the journal.
    StartupHooks hooks()
    {
        StartupHooks h;
        h.validatePlatformPaths = [this] { journal << QStringLiteral("platform"); };
        h.showDonationWindow = [this] { journal << QStringLiteral("donation"); };
        h.showAboutWindow = [this] { journal << QStringLiteral("about"); };
        h.selectLauncher = [this](int i) { journal << QStringLiteral("launcher %1").arg(i); };
        h.startUpdateCheck = [this] { journal << QStringLiteral("update"); };
        h.launchNoticeProgram = [this] { journal << QStringLiteral("popup"); };
        h.startPatchWatchdog = [this] { journal << QStringLiteral("watchdog"); };
        h.isProcessRunning = [this](const QString& name) {
            journal << QStringLiteral("process ") + name;
            return securityRunning;
        };
        // An empty answer means the registry offers no folder, which leaves the settings and the
        // folder dialog as the sources.
        h.readRegistry = [](const QString&) { return QString(); };
        return h;
    }

    // Returns the sequence's own verdict: false when it ended the start early, as with a wrong
    // game folder. The hooks are moved in, so each start needs its own set.
    bool run(StartupHooks h)
    {
        StartupSequence sequence(*app, ui, std::move(h));
        return sequence.run();
    }
    bool run() { return run(hooks()); }
    QString setting(const QString& section, const QString& key)
    {
        // The fallback text makes an absent or unreadable key differ from one stored empty, and it
        // never equals a value the tests expect.
        return app->settings().read(section, key, QStringLiteral("<none>"));
    }

    QStringList journal;
    // Read when the hook is called, not when hooks() builds it, so it can still change between
    // building the hooks and running.
    bool securityRunning = false;
};

TEST_F(StartupTest, FirstRunResetsTheListAndGreetsOnceInOrder)
{
    // x.zip is listed but no archive is written for it here, so the reset has nothing to protect
    // and must bring the list back to the bare stock text.
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir),
                                     QString::fromLatin1(GameFolder::StockClientZips()) +
                                         QStringLiteral("x.zip\r\n")));
    ASSERT_TRUE(run());
    EXPECT_EQ(app->gameDir(), gameDir);
    // Compared as a whole, so a missing, extra or swapped step fails. No launcher entry appears
    // because the settings file exists but holds no Program choice.
    EXPECT_EQ(journal,
              (QStringList{QStringLiteral("platform"), QStringLiteral("donation"), QStringLiteral("about"),
                           QStringLiteral("update"), QStringLiteral("process 360tray.exe"),
                           QStringLiteral("popup"), QStringLiteral("watchdog")}));
    {
        // Closed again before the list is replaced below: Windows refuses to replace an open file.
        QFile list(GameFolder::listPath(gameDir));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        EXPECT_EQ(list.readAll(), GameFolder::StockClientZips());
    }
    // This exact spelling is the stored mark of a finished first run. Tests that want to skip the
    // first-run steps write the same text beforehand.
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("FirstRun")), QStringLiteral("Flase"));
    EXPECT_EQ(setting(QStringLiteral("Version"), QStringLiteral("Version")), QStringLiteral("3.2"));
    // The label gives the total and then the selected number, here zero of each. With no records
    // the empty-list hint is switched on as well.
    EXPECT_EQ(ui.counts, QStringList{QStringLiteral("共0条，选中0条")});
    EXPECT_EQ(ui.hints, QList<bool>{true});
    EXPECT_EQ(ui.pages, QStringList{QStringLiteral("home")});
    EXPECT_TRUE(prompter.calls.isEmpty());

    // The next start neither resets nor greets.
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir), QStringLiteral("kept.zip\r\n")));
    // Without this the first start's donation and about entries would still be in the journal and
    // fail the checks below.
    journal.clear();
    ASSERT_TRUE(run());
    EXPECT_FALSE(journal.contains(QStringLiteral("donation")));
    EXPECT_FALSE(journal.contains(QStringLiteral("about")));
    // kept.zip has no archive either, just like x.zip above, yet it stays: the finished first-run
    // mark alone keeps the reset from happening.
    EXPECT_EQ(GameFolder::readListText(gameDir), QStringLiteral("kept.zip\r\n"));
}

// The mark must not be set while the list could not be reset; otherwise a later start with a valid
// folder would skip the reset for good.
TEST_F(StartupTest, FirstRunCountsOnlyOnceTheStockListIsWritten)
{
    // No game folder at the first start: nothing reset, and the first run is still to come.
    app->settings().remove(QStringLiteral("Route"), QStringLiteral("GamePath"));
    StartupHooks h = hooks();
    h.readRegistry = [](const QString&) { return QString(); };
    prompter.folders << QString(); // the folder dialog is cancelled
    ASSERT_TRUE(run(h));
    EXPECT_NE(setting(QStringLiteral("Config"), QStringLiteral("FirstRun")), QStringLiteral("Flase"));

    // The next start finds the folder and resets the list then.
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir), QStringLiteral("x.zip\r\n")));
    app->settings().write(QStringLiteral("Route"), QStringLiteral("GamePath"), gameDir);
    // Uses a fresh set of hooks and the folder just stored, so this start plays the part of the
    // real first run.
    ASSERT_TRUE(run());
    EXPECT_EQ(GameFolder::readListText(gameDir).toLatin1(), GameFolder::StockClientZips());
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("FirstRun")), QStringLiteral("Flase"));
}

TEST_F(StartupTest, ChangeCutShortIsPutRightWithOneToast)
{
    // Marks the first run as done, so any change to the list comes from the recovery and not from
    // a reset.
    app->settings().write(QStringLiteral("Config"), QStringLiteral("FirstRun"), QStringLiteral("Flase"));
    // The folder is needed while the interrupted state is built by hand. It is cleared again
    // before the run so that the sequence has to find it itself.
    app->setGameDir(gameDir);
    seed({QStringLiteral("a.zip")});
    // A mount that died after the engine placed and listed the archive, before its record.
    ChangeJournal::Intent i;
    i.kind = ChangeJournal::Kind::Mount;
    i.file = QStringLiteral("n.zip");
    // The action is opened and never ended, as in a process that died midway. Its id ties the
    // intent to a batch.
    i.batch = app->store().beginAction(QStringLiteral("挂载"));
    ASSERT_NE(app->store().journal().addIntent(i), 0);
    ASSERT_TRUE(writeSkinZip(GameFolder::archivePath(gameDir, i.file)));
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir),
                                     GameFolder::readListText(gameDir) + QStringLiteral("n.zip\r\n")));
    app->setGameDir(QString());
    ASSERT_TRUE(run());
    ASSERT_EQ(ui.toasts.size(), 1);
    EXPECT_TRUE(ui.toasts.first().startsWith(QStringLiteral("上次未完成的操作已处理：")));
    EXPECT_TRUE(ui.toasts.first().contains(QStringLiteral("n.zip")));
    // Recovery rolls the mount back: both the archive and its list line go, while the recorded
    // a.zip is left alone.
    EXPECT_FALSE(inGame(QStringLiteral("n.zip")));
    EXPECT_FALSE(listLines().contains(QStringLiteral("n.zip")));
    EXPECT_EQ(rowFileNames(), QStringList{QStringLiteral("a.zip")});
}

TEST_F(StartupTest, RecordsFillTheListAndTheCountLabel)
{
    app->settings().write(QStringLiteral("Config"), QStringLiteral("FirstRun"), QStringLiteral("Flase"));
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")});
    ASSERT_TRUE(run());
    EXPECT_EQ(rowFileNames(),
              (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")}));
    expectInStep();
    // Equality with a one-element list also proves that the label is set once, after all three
    // records are loaded, and not once per record.
    EXPECT_EQ(ui.counts, QStringList{QStringLiteral("共3条，选中0条")});
    EXPECT_TRUE(ui.hints.isEmpty());
}

TEST_F(StartupTest, LauncherChoiceFromProgram)
{
    // Stored choices count from 1 and the hook's index from 0, so "3" selects 2. A selected value
    // of -1 means the hook must not be called at all, as for the out-of-range "7" and the word
    // "False".
    const struct
    {
        const char* stored;
        int selected;
    } cases[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"7", -1}, {"False", -1}};
    for (const auto& c : cases) {
        journal.clear();
        app->settings().write(QStringLiteral("Config"), QStringLiteral("Program"),
                              QString::fromLatin1(c.stored));
        ASSERT_TRUE(run());
        const QStringList picks = journal.filter(QStringLiteral("launcher"));
        if (c.selected < 0)
            EXPECT_TRUE(picks.isEmpty()) << c.stored;
        else
            EXPECT_EQ(picks, QStringList{QStringLiteral("launcher %1").arg(c.selected)}) << c.stored;
    }
}

TEST_F(StartupTest, WithoutSettingsFileProgramIsWrittenAsOne)
{
    // SetUp already created this file by storing the game folder, so it has to go before the
    // start.
    QFile::remove(app->settings().path());
    app->setGameDir(gameDir);
    // Without the stored game folder the sequence would prompt; hand it in through the registry.
    StartupHooks h = hooks();
    h.readRegistry = [this](const QString&) { return gameDir; };
    h.showDonationWindow = [this] {
        // The first-run write made the file; remove it again to reach the "no file" branch.
        QFile::remove(app->settings().path());
    };
    ASSERT_TRUE(run(h));
    // The missing choice is both stored and acted on in the same start: "1" is written and
    // launcher 0 selected, matching the first row of the table in the test above.
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("Program")), QStringLiteral("1"));
    EXPECT_TRUE(journal.contains(QStringLiteral("launcher 0")));
}

TEST_F(StartupTest, VersionRecord)
{
    // An older version is overwritten with the current one; the first-run test covers the case
    // where no version is stored yet.
    app->settings().write(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("3.1"));
    ASSERT_TRUE(run());
    EXPECT_EQ(setting(QStringLiteral("Version"), QStringLiteral("Version")), QStringLiteral("3.2"));
}

TEST_F(StartupTest, NoticeProgramOnlyWhenOpenNoticeIsTrue)
{
    // Only an absent key or the exact text "True" starts the program. The comparison is
    // case-sensitive, so "true" counts as off.
    const struct
    {
        const char* stored; // nullptr: key absent
        bool starts;
    } cases[] = {{nullptr, true}, {"True", true}, {"Flase", false}, {"False", false}, {"true", false}};
    for (const auto& c : cases) {
        journal.clear();
        if (c.stored)
            app->settings().write(QStringLiteral("Config"), QStringLiteral("OpenNotice"),
                                  QString::fromLatin1(c.stored));
        else
            app->settings().remove(QStringLiteral("Config"), QStringLiteral("OpenNotice"));
        ASSERT_TRUE(run());
        EXPECT_EQ(journal.contains(QStringLiteral("popup")), c.starts) << (c.stored ? c.stored : "absent");
        // The watch for the game's updater starts whatever the notice setting says.
        EXPECT_EQ(journal.count(QStringLiteral("watchdog")), 1) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(StartupTest, SecurityProgramToastFindsTheRealProcessInAnyLetterCase)
{
    // A real process whose executable is named 360Tray.EXE.
    const QString exe = QDir(m_tmp.path()).filePath(QStringLiteral("360Tray.EXE"));
#ifdef Q_OS_WIN
    // Windows has no "sleep" program; the built test server waits just as well until it is killed.
    const QString waiter = TestEnv::makerdPath();
    const QStringList arguments{QStringLiteral("--root"), m_tmp.path()};
#else
    const QString waiter = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    // The 30 seconds are only an upper limit; the process is killed as soon as the start has
    // returned.
    const QStringList arguments{QStringLiteral("30")};
#endif
    ASSERT_TRUE(QFile::copy(waiter, exe));
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
    QProcess tray;
    tray.start(exe, arguments);
    ASSERT_TRUE(tray.waitForStarted());
    StartupHooks h = hooks();
    h.isProcessRunning = nullptr; // the real process snapshot
    ASSERT_TRUE(run(h));
    // Ended before the toast is checked, so a failed expectation does not leave the process
    // running.
    tray.kill();
    tray.waitForFinished();
    EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("检测到360进程，可能会影响本程序的使用。")});

    ui.toasts.clear();
    // This start uses the fake process check again, which answers no, so the toast must depend on
    // that answer.
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.toasts.isEmpty());
}

// The stored "False" is no usable folder, so the sequence asks and gets the temporary root, which
// it rejects. The empty journal shows that even the platform check, otherwise the first entry, has
// not run.
TEST_F(StartupTest, WrongGameFolderEndsBeforeAnyOtherStep)
{
    app->settings().write(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("False"));
    prompter.folders.enqueue(m_tmp.path());
    EXPECT_FALSE(run());
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_TRUE(prompter.texts().contains(QStringLiteral("游戏路径选择错误，程序被强制关闭。")));
}

TEST_F(StartupTest, CancelledGameFolderStartsWithoutOneAndWithoutTouchingTheList)
{
    app->settings().write(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("False"));
    // No folder answer is queued, which counts as a cancelled dialog. Unlike a wrong folder, that
    // lets the start go on.
    ASSERT_TRUE(run());
    EXPECT_EQ(app->gameDir(), QString());
    EXPECT_NE(setting(QStringLiteral("Route"), QStringLiteral("GamePath")), gameDir)
        << "the next start asks again";
    EXPECT_TRUE(journal.contains(QStringLiteral("donation")));
}

// A first run decided wrongly never costs the user a listed skin.
struct FirstRunCase
{
    // Also becomes the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* label;
    bool configUnreadable;     // a NUL byte before "[Config]": the section cannot be read
    bool firstStartNoFolder;   // the real first start found no game folder (cancelled dialog)
    QStringList enabled;       // recorded, enabled, in Game and listed
    QStringList disabled;      // recorded, disabled, in Game, not listed
    QStringList otherArchives; // listed and in Game, recorded by nothing (an earlier install, ...)
    bool stays;                // the list stays exactly as it was
    // Not looked at when stays is true.
    QStringList kept;          // else: its lines after the stock list
    QStringList offered;       // what the repair scan then offers to take in
};

// GoogleTest finds this by argument-dependent lookup and prints the label on failure; without it
// the struct would be shown as raw bytes.
void PrintTo(const FirstRunCase& c, std::ostream* os)
{
    *os << c.label;
}

class FirstRunListTest : public StartupTest, public ::testing::WithParamInterface<FirstRunCase>
{
};

// Builds a game folder with recorded, unrecorded and dead list entries, makes the start look like
// a first run, then checks list, archives and repair offer. For EarlierInstallFilledTheGame the
// list is stock, old, QMMap, Ahri_Vesk, gone; afterwards only gone.zip has left it, and just
// old.zip is offered.
TEST_P(FirstRunListTest, TheListKeepsWhatCanStillBeLost)
{
    const FirstRunCase& c = GetParam();
    if (c.firstStartNoFolder) {
        app->settings().remove(QStringLiteral("Route"), QStringLiteral("GamePath"));
        prompter.folders << QString(); // the folder dialog is cancelled
        ASSERT_TRUE(run());
        ASSERT_NE(setting(QStringLiteral("Config"), QStringLiteral("FirstRun")), QStringLiteral("Flase"));
        app->settings().write(QStringLiteral("Route"), QStringLiteral("GamePath"), gameDir);
    }
    app->setGameDir(gameDir);
    seed(c.enabled + c.disabled);
    // Records follow the seeding order, enabled ones first, so disabled skin n sits at row
    // enabled.size() + n.
    for (qsizetype n = 0; n < c.disabled.size(); ++n)
        editRecord(int(c.enabled.size() + n), MountRecordFile::Status, MountRecord::StatusDisabled);
    // Written from scratch, so disabled skins are not listed whatever seeding put there.
    QString list = QString::fromLatin1(GameFolder::StockClientZips());
    for (const QString& name : c.enabled)
        list += name + QStringLiteral("\r\n");
    for (const QString& name : c.otherArchives) {
        ASSERT_TRUE(writeSkinZip(GameFolder::archivePath(gameDir, name)));
        list += name + QStringLiteral("\r\n");
    }
    list += QStringLiteral("gone.zip\r\n"); // names no archive
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir), list));
    if (c.configUnreadable) {
        // The finished mark is stored first, so the check after the damage proves that the NUL
        // byte hides it, not that it was never there.
        app->settings().write(QStringLiteral("Config"), QStringLiteral("FirstRun"), QStringLiteral("Flase"));
        QFile config(app->settings().path());
        ASSERT_TRUE(config.open(QIODevice::ReadOnly));
        // The explicit length of 9 covers the NUL and the eight characters of [Config]. Without it
        // the constructor would stop at the NUL and yield an empty array.
        const QByteArray bytes = config.readAll().replace("[Config]", QByteArray("\0[Config]", 9));
        config.close();
        ASSERT_TRUE(Gbk::writeBytesAtomic(app->settings().path(), bytes));
        ASSERT_NE(setting(QStringLiteral("Config"), QStringLiteral("FirstRun")), QStringLiteral("Flase"));
    }
    app->setGameDir(QString());

    // A cancelled first start has already written to the journal, and its donation entry would
    // satisfy the check below.
    journal.clear();
    ASSERT_TRUE(run());
    EXPECT_TRUE(journal.contains(QStringLiteral("donation"))) << "a first run all the same";
    if (c.stays) {
        // Even gone.zip must still be there: once an enabled recorded skin is listed, the list is
        // not rewritten at all.
        EXPECT_EQ(GameFolder::readListText(gameDir), list) << "the list stays exactly";
    } else {
        QString expected = QString::fromLatin1(GameFolder::StockClientZips());
        for (const QString& name : c.kept)
            expected += name + QStringLiteral("\r\n");
        EXPECT_EQ(GameFolder::readListText(gameDir), expected);
    }
    // Resetting the list never deletes archives; a disabled skin keeps its file although no line
    // names it.
    for (const QString& name : c.enabled + c.disabled + c.otherArchives)
        EXPECT_TRUE(inGame(name)) << name.toStdString();
    // Holds for the damaged settings too, so the mark can be read again after this start.
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("FirstRun")), QStringLiteral("Flase"));
    EXPECT_EQ(app->store().unrecordedListed(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunListTest,
    ::testing::Values(
        FirstRunCase{"UnreadableConfigWithEnabledSkins",
                     true,
                     false,
                     {QStringLiteral("a.zip"), QStringLiteral("b.zip")},
                     {},
                     {},
                     true,
                     {},
                     {}},
        FirstRunCase{"FolderSetAndSkinsMountedAfterAFirstStartWithoutOne",
                     false,
                     true,
                     {QStringLiteral("a.zip")},
                     {},
                     {},
                     true,
                     {},
                     {}},
        FirstRunCase{
            "EarlierInstallFilledTheGame",
            false,
            false,
            {},
            {},
            {QStringLiteral("old.zip"), QStringLiteral("QMMap.zip"), QStringLiteral("Ahri_Vesk.zip")},
            false,
            {QStringLiteral("old.zip"), QStringLiteral("QMMap.zip"), QStringLiteral("Ahri_Vesk.zip")},
            {QStringLiteral("old.zip")}},
        FirstRunCase{"UnreadableConfigOverAnEarlierInstall",
                     true,
                     false,
                     {},
                     {},
                     {QStringLiteral("old.zip")},
                     false,
                     {QStringLiteral("old.zip")},
                     {QStringLiteral("old.zip")}},
        FirstRunCase{"OnlyDisabledSkins", false, false, {}, {QStringLiteral("d.zip")}, {}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(StartupChecks, SecondCopyIsToldAndTheFirstKeepsTheName)
{
    // The process id keeps test runs going on at the same time from taking each other's name.
    const QString name = QStringLiteral("QuillMark-test-%1").arg(QCoreApplication::applicationPid());
    ScriptedPrompter prompter;
    InstanceGuard first(name);
    ASSERT_TRUE(StartupChecks::singleInstance(first, prompter));
    InstanceGuard second(name);
    // The running copy is reached before the second start says anything.
    int promptsBeforeForward = -1;
    EXPECT_FALSE(StartupChecks::singleInstance(second, prompter,
                                               [&] { promptsBeforeForward = int(prompter.calls.size()); }));
    // Zero means the callback ran before the message was shown; -1 would mean that it never ran.
    EXPECT_EQ(promptsBeforeForward, 0);
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls[0].text, QStringLiteral("QuillMark正在运行,请勿重复开启。"));
    EXPECT_EQ(prompter.calls[0].caption, QStringLiteral("QuillMark"));
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Information);
    EXPECT_TRUE(first.held());
}

TEST(StartupChecks, FirstMissingCompanionFileIsReported)
{
    const QStringList files = StartupChecks::companionFiles();
    ASSERT_GE(files.size(), 5);
    // Pins the order of the last five names, since the order decides which missing file gets
    // reported.
    EXPECT_EQ(
        files.mid(files.size() - 5),
        (QStringList{RunFiles::engineLibrary(), RunFiles::program(QStringLiteral("update")),
                     RunFiles::program(QStringLiteral("popup")), RunFiles::program(QStringLiteral("vistrel")),
                     RunFiles::program(QStringLiteral("tidemere"))}));
    // Each round leaves out the file at first and also the last one. With first = 0 two files are
    // missing, yet a single prompt must name files[0], so the check stops at the first gap. In the
    // final round both are the same file.
    for (int first = 0; first < files.size(); ++first) {
        QTemporaryDir dir;
        for (int i = 0; i < files.size(); ++i) {
            // Missing: `first` and the last file (when it is another one).
            if (i == first || (i == files.size() - 1 && first != i))
                continue;
            QFile f(dir.filePath(files[i]));
            // Opening for writing creates an empty file, which is enough because the check asks
            // only whether the file exists.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ScriptedPrompter prompter;
        EXPECT_FALSE(StartupChecks::companionFilesPresent(dir.path(), prompter));
        ASSERT_EQ(prompter.calls.size(), 1);
        EXPECT_EQ(prompter.calls[0].text, files[first] + QStringLiteral("文件不存在。"));
        EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Error);
    }
    QTemporaryDir complete;
    for (const QString& name : files) {
        QFile f(complete.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ScriptedPrompter quiet;
    EXPECT_TRUE(StartupChecks::companionFilesPresent(complete.path(), quiet));
    EXPECT_TRUE(quiet.calls.isEmpty());
}
