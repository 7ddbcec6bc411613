// Kill -9 in the middle of a real change, then start the store: the list, the game folder and the
// records must agree, and nothing the user had may be lost. The child process counts the
// store's file-system steps and kills itself after step k, for every k the change goes through.
#include "common/platform/fileops.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/storetexts.h"
#include "quillmark/maintenance/mappack.h"
#include "quillmark/maintenance/packrecovery.h"
#include "quillmark/maintenance/voicepack.h"
#include "tests/quillmark/library/libraryfixture.h"
#include "tests/quillmark/maintenance/zipfixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QSet>

using namespace qmk;
using namespace quillmark;

namespace {
// Looked up under the build folder at run time, so the child program has to be built before these
// tests can start it.
QString childPath()
{
    return QDir(TestEnv::binaryDir()).filePath(QStringLiteral("tests/bin/qm_store_crash_child"));
}

// Paths come back relative to `folder`, so sets taken at different moments, or from different
// roots, can be compared. Empty folders leave no trace in the result, and a folder that does not
// exist gives an empty set rather than an error.
QSet<QString> filesUnder(const QString& folder)
{
    QSet<QString> out;
    // The Hidden flag matters: temporary files such as `.mount-qmk-….tmp` begin with a dot, and
    // without it a leftover of that kind would go unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    return out;
}

// Each kill point goes through prepare(), runChild() and expectAgreement(), in that order. Only
// one process may have the store open at a time, so `app` has to be reset before the child starts
// or the folders are swapped. expectAgreement() leaves `app` open, so that a test can go on asking
// the store questions; the next prepare() closes it.
class StoreCrashTest : public LibraryFixture
{
protected:
    // Fresh folders for one kill point; `seeded` archives mounted before (the second disabled).
    void prepare(const QStringList& seeded)
    {
        // The store is closed before its folders are deleted under it.
        app.reset();
        // An empty path must be skipped: QDir takes it as the working directory, and
        // removeRecursively() would then delete that.
        for (const QString& folder : {runDir, gameDir, sources})
            if (!folder.isEmpty())
                QDir(folder).removeRecursively();
        // The framework runs SetUp() once for a test, but a test here visits many kill points, and
        // each needs new folders.
        SetUp();
        makeApp();
        seed(seeded);
        if (seeded.size() > 1) {
            // Record and list are edited together, because a disabled archive must stay in Game
            // without being listed. With a.zip, b.zip and c.zip seeded, b.zip ends up disabled and
            // unlisted while the other two stay enabled and listed. The line is cut out by text,
            // so a seeded name must not be the ending of another name.
            editRecord(1, MountRecordFile::Status, MountRecord::StatusDisabled);
            QString list = GameFolder::readListText(gameDir);
            list.remove(seeded[1] + QStringLiteral("\r\n"));
            ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir), list));
        }
        app.reset(); // the child owns the store while it runs
        // Taken before the child changes anything, this is the set that expectAgreement() later
        // looks for in Game or in the holding folder. The list is left out because it is rewritten
        // by design and checked line by line instead.
        userFiles = filesUnder(GameFolder::gameSubDir(gameDir));
        userFiles.remove(QStringLiteral("ClientZips.txt"));
    }

    // Runs the child; true when it was killed at step k (false: it finished first).
    bool runChild(int k, const QStringList& operation)
    {
        QProcess child;
        // The step number comes before the operation and its arguments. Steps count from 1, so the
        // tests pass 0 when the child is to run to its end without being killed.
        child.start(childPath(),
                    QStringList{TestEnv::realEngineLibrary(), runDir, gameDir, QString::number(k)} +
                        operation);
        EXPECT_TRUE(child.waitForFinished(60000));
        // Qt reports a process ended by a signal as CrashExit, which sets the planned kill apart
        // from an operation that finished before step k. A finished one must also have succeeded,
        // hence the check of its exit code.
        if (child.exitStatus() == QProcess::CrashExit)
            return true;
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        return false;
    }

    // Starts the store as the program does and checks that everything agrees.
    void expectAgreement(const QStringList& sources, int k)
    {
        // The parameter `sources` holds archive paths and hides the fixture's folder of the same
        // name. Pack recovery is registered before recover() runs, so that intents of a voice or
        // map pack can be settled in the same pass as those of single archives.
        makeApp();
        RegisterPackRecovery(app->store(), app->engine(), runDir);
        app->store().load();
        app->store().recover();
        SCOPED_TRACE("killed after step " + std::to_string(k));
        const QString listText = GameFolder::readListText(gameDir);
        // A list cut off in the middle of a write would end inside a line, without its line break.
        EXPECT_TRUE(listText.isEmpty() || listText.endsWith(QStringLiteral("\r\n"))) << "a whole list";
        // The game's own entries have no record in the store, so they are the one kind of line
        // that may be listed without a row.
        const QStringList stock = QString::fromLatin1(GameFolder::StockClientZips())
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QSet<QString> recorded;
        for (const MountRecord& r : app->store().rows()) {
            recorded << r.fileName;
            EXPECT_TRUE(QFileInfo(r.path).isFile()) << r.fileName.toStdString() << " recorded but missing";
            // Equality checks both directions: an enabled archive missing from the list fails, and
            // so does a disabled one that is still listed.
            EXPECT_EQ(GameFolder::isListed(listText, r.fileName), r.status == MountRecord::StatusEnabled)
                << r.fileName.toStdString() << " " << r.status.toStdString();
        }
        for (const QString& line : listText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            EXPECT_TRUE(stock.contains(line) || recorded.contains(line))
                << line.toStdString() << " listed only";
        QSet<QString> inGame = filesUnder(GameFolder::gameSubDir(gameDir));
        inGame.remove(QStringLiteral("ClientZips.txt"));
        inGame.remove(QStringLiteral("ClientZips.lock")); // the engine's lock file beside the list stays
        // What is left after the list and the lock must be recorded or have been there before, so
        // a temporary file or a half-placed archive fails here.
        for (const QString& f : inGame)
            EXPECT_TRUE(recorded.contains(f) || userFiles.contains(f)) << f.toStdString() << " left in Game";
        // Nothing the user had is lost: sources stay; every archive of before is in Game or held.
        for (const QString& s : sources)
            EXPECT_TRUE(QFileInfo::exists(s)) << s.toStdString();
        // Held copies may lie in subfolders of the holding folder, so they are matched by file
        // name alone.
        QSet<QString> held;
        for (const QString& f : filesUnder(app->store().holdingFolder()))
            held << QFileInfo(f).fileName();
        for (const QString& f : userFiles)
            EXPECT_TRUE(inGame.contains(f) || held.contains(f)) << f.toStdString() << " lost";
        EXPECT_TRUE(app->store().journal().openIntents().isEmpty());
        EXPECT_TRUE(app->store().recover().isEmpty()) << "a second start finds nothing to do";
    }

    // Every kill point of one operation, then one run to its end.
    void everyKillPoint(const QStringList& seeded, const std::function<QStringList()>& operation,
                        const QStringList& sources = {})
    {
        // The number of steps is not known beforehand; the loop stops at the first k the child
        // outlives. An operation of 5 steps is killed for k = 1 to 5, finishes at k = 6, is
        // checked once more as a whole run, and the function returns. The limit of 80 only keeps
        // an operation that is killed every time from looping forever.
        for (int k = 1; k < 80; ++k) {
            prepare(seeded);
            // `operation` is called anew for each kill point and only after prepare(), since it
            // may create source archives in folders that prepare() has just emptied.
            const bool killed = runChild(k, operation());
            expectAgreement(sources, k);
            if (!killed)
                return;
        }
        ADD_FAILURE() << "the operation never ran to its end";
    }

    // What a start leaves: rows, list, Game and the holding folder (by file name), open intents.
    QStringList stateNow()
    {
        // The store is loaded but recover() is not called: the point is to see what an earlier
        // recovery left, and a further one could hide a difference.
        makeApp();
        app->store().load();
        QStringList state;
        for (const MountRecord& r : app->store().rows())
            state << QStringLiteral("row ") + r.fileName + QLatin1Char(' ') + r.status;
        for (const QString& line :
             GameFolder::readListText(gameDir).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            state << QStringLiteral("listed ") + line;
        // File names come from sets, whose order can differ between runs, so they are sorted
        // before being compared. Rows and list lines keep their own order, which makes a changed
        // order count as a different state.
        QStringList files;
        for (const QString& f : filesUnder(GameFolder::gameSubDir(gameDir)))
            files << QStringLiteral("game ") + f;
        for (const QString& f : filesUnder(app->store().holdingFolder()))
            files << QStringLiteral("held ") + QFileInfo(f).fileName();
        files.sort();
        state << files;
        state << QStringLiteral("open %1").arg(app->store().journal().openIntents().size());
        app.reset();
        return state;
    }

    // Keeps (or puts back) the run and game folders as a kill left them.
    void keep(const QString& to)
    {
        // Files kept from an earlier kill point would otherwise mix with the new ones. A failed
        // ASSERT in this helper ends the helper only, not the test that called it.
        QDir(to).removeRecursively();
        ASSERT_TRUE(FileOps::copyFolder(runDir, QDir(to).filePath(QStringLiteral("run"))));
        ASSERT_TRUE(FileOps::copyFolder(gameDir, QDir(to).filePath(QStringLiteral("game"))));
    }
    // Call this with `app` closed. Both folders are emptied first, because copying over them would
    // leave behind files that the last recovery had added.
    void putBack(const QString& from)
    {
        for (const QString& folder : {runDir, gameDir})
            QDir(folder).removeRecursively();
        ASSERT_TRUE(FileOps::copyFolder(QDir(from).filePath(QStringLiteral("run")), runDir));
        ASSERT_TRUE(FileOps::copyFolder(QDir(from).filePath(QStringLiteral("game")), gameDir));
    }

    // Relative to the game subfolder; written by prepare() and still valid after putBack(), since
    // both describe the same seeded start.
    QSet<QString> userFiles;
};

// One archive is already mounted, so each kill can also be seen to leave an earlier mount alone.
// The same two sources go through both forms of the operation.
TEST_F(StoreCrashTest, MountRunKilledAtEveryStep)
{
    for (const QString op : {QStringLiteral("mount"), QStringLiteral("mount-each")}) {
        SCOPED_TRACE(op.toStdString());
        QStringList sources;
        // The skins are made inside the lambda because prepare() deletes the sources folder before
        // every kill point.
        everyKillPoint({QStringLiteral("old.zip")}, [&] {
            sources = {skin(QStringLiteral("a.zip")), skin(QStringLiteral("b.zip"), QStringLiteral("Garen"))};
            return QStringList{op} + sources;
        });
    }
}

// prepare() disables b.zip, so the second removal takes an enabled and a disabled archive
// together, and the toggle likewise meets one of each.
TEST_F(StoreCrashTest, RemovalToggleAndClearKilledAtEveryStep)
{
    const QStringList seeded{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")};
    const QList<QStringList> operations{
        {QStringLiteral("remove"), QStringLiteral("a.zip"), QStringLiteral("c.zip")},
        {QStringLiteral("remove-each"), QStringLiteral("a.zip"), QStringLiteral("b.zip")},
        {QStringLiteral("toggle"), QStringLiteral("a.zip"), QStringLiteral("b.zip")},
        {QStringLiteral("clear")},
    };
    for (const QStringList& op : operations) {
        SCOPED_TRACE(op.join(QLatin1Char(' ')).toStdString());
        everyKillPoint(seeded, [&] { return op; });
    }
}

TEST_F(StoreCrashTest, RecoveryKilledAgainAndAgainEndsAsOneWholeRecoveryWould)
{
    // A change killed at step k; its recovery killed at step j, then at its first step, then run
    // to its end: the same state as one recovery that was never killed, and nothing lost.
    const QStringList seeded{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")};
    // cleanPath() resolves the `..` in the text alone, so this names a sibling of the sources
    // folder whether or not that folder exists at the moment: `/x/src` gives `/x/kept`.
    const QString kept = QDir::cleanPath(sources + QStringLiteral("/../kept"));
    const QList<QStringList> operations{
        {QStringLiteral("remove"), QStringLiteral("a.zip"), QStringLiteral("c.zip")},
        {QStringLiteral("remove-each"), QStringLiteral("a.zip"), QStringLiteral("b.zip")},
        {QStringLiteral("toggle"), QStringLiteral("a.zip"), QStringLiteral("b.zip")},
    };
    for (const QStringList& op : operations) {
        for (int k = 1; k < 40; ++k) {
            SCOPED_TRACE(op.join(QLatin1Char(' ')).toStdString() + ", killed after step " +
                         std::to_string(k));
            prepare(seeded);
            // The change finished before step k, so no unfinished state is left to recover and
            // higher values of k would only repeat that.
            if (!runChild(k, op))
                break;
            keep(kept);
            // One recovery without a kill supplies the state that every interrupted one is
            // measured against. It runs in the child, like the others, so that all of them take
            // the same path.
            EXPECT_FALSE(runChild(0, {QStringLiteral("recover")}));
            const QStringList whole = stateNow();
            for (int j = 1; j < 40; ++j) {
                SCOPED_TRACE("recovery killed after step " + std::to_string(j));
                // Every j starts from the same kept state; without this, the second round would
                // recover a store that the first had already repaired.
                putBack(kept);
                if (!runChild(j, {QStringLiteral("recover")}))
                    break;
                // The result is ignored on purpose: the recovery killed at step j may have left so
                // little to do that this one ends before its first step.
                runChild(1, {QStringLiteral("recover")});
                EXPECT_FALSE(runChild(0, {QStringLiteral("recover")}));
                // The states are compared before expectAgreement(), because that function runs a
                // recovery of its own and could even out a difference.
                EXPECT_EQ(stateNow(), whole);
                expectAgreement({}, k);
                // expectAgreement() leaves the store open, and putBack() is about to replace the
                // folders under it.
                app.reset();
            }
        }
    }
}

TEST_F(StoreCrashTest, UndoKilledAtEveryStepLeavesTheChangeUndoable)
{
    const QStringList seeded{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")};
    for (int k = 1; k < 80; ++k) {
        SCOPED_TRACE("undo killed after step " + std::to_string(k));
        prepare(seeded);
        makeApp();
        app->store().load();
        // beginAction() and endAction() bind both removals into one batch, so a single undo has to
        // bring both back. Rows 0 and 2 are a.zip and c.zip; b.zip stays as the row that the undo
        // must not disturb.
        app->store().beginAction(QStringLiteral("删除"));
        ASSERT_EQ(app->store().removeRows({0, 2}), 2);
        app->store().endAction();
        // The id is read before the store is closed, and is used again after the kill to find the
        // same batch in the reopened journal. value(0) gives a default batch instead of reading
        // out of range if the journal is empty.
        const qint64 removal = app->store().journal().batches(1).value(0).id;
        app.reset();
        const bool killed = runChild(k, {QStringLiteral("undo")});
        // `userFiles` was taken before the removal, so all three archives must be found in Game or
        // held, however far the undo got.
        expectAgreement({}, k);
        // Undone entirely, or still undoable: the retry puts everything back.
        if (app->store().journal().batch(removal).undoneBy == 0)
            EXPECT_TRUE(app->store().undo(removal)) << app->store().error().toStdString();
        // From here both outcomes must look alike: three rows, an empty holding folder, and a
        // further undo refused because the batch is already undone.
        EXPECT_EQ(app->store().count(), 3);
        EXPECT_EQ(filesUnder(app->store().holdingFolder()), QSet<QString>()) << "no copy left behind";
        EXPECT_FALSE(app->store().undo(removal));
        EXPECT_EQ(app->store().error(), StoreTexts::AlreadyUndone());
        if (!killed)
            return;
    }
    ADD_FAILURE() << "the undo never ran to its end";
}

TEST_F(StoreCrashTest, VoicePackMountKilledAtEveryStepLeavesTheGameVoicesWhole)
{
    // Each name is prefixed with its folder's own name, as in `folder/original.wav`, so that files
    // of the same name in different voice folders stay distinct in the set.
    const auto voiceFolders = [this] {
        QSet<QString> out;
        for (const VoicePack::Pair& p : VoicePack::Pairs(gameDir, runDir))
            for (const QString& f : filesUnder(p.gameFolder))
                out << QFileInfo(p.gameFolder).fileName() + QLatin1Char('/') + f;
        return out;
    };
    for (int k = 1; k < 80; ++k) {
        prepare({});
        // Every voice folder gets a marker file that the pack does not contain. Where it is found
        // afterwards tells the game's own voices from the mounted ones.
        for (const VoicePack::Pair& p : VoicePack::Pairs(gameDir, runDir)) {
            QDir().mkpath(p.gameFolder);
            QFile f(QDir(p.gameFolder).filePath(QStringLiteral("original.wav")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const QSet<QString> original = voiceFolders();
        const QString pack = QDir(sources).filePath(QStringLiteral("kr.sou"));
        ASSERT_TRUE(WriteZip(pack, {{"champions/a.wem", QByteArray(4096, 'c')},
                                    {"tutorial/t.wem", "t"},
                                    {"Characters/c.wem", "c"},
                                    {"Shared/s.wem", "s"}}));
        const bool killed = runChild(k, {QStringLiteral("voice"), pack});
        // The pack outcome needs checks of its own, so the store is started here by hand, in the
        // same order as in expectAgreement().
        makeApp();
        RegisterPackRecovery(app->store(), app->engine(), runDir);
        app->store().load();
        app->store().recover();
        const QString mounted = VoicePack::Status(runDir);
        SCOPED_TRACE("killed after step " + std::to_string(k));
        // Two endings are allowed and the mount status decides which one is checked. Not mounted
        // means the same file names as before and no backup folder; mounted means the marker has
        // moved to the backup in every pair.
        if (mounted == VoicePack::NotMounted) {
            EXPECT_EQ(voiceFolders(), original) << "the game's own voices are back";
            for (const VoicePack::Pair& p : VoicePack::Pairs(gameDir, runDir))
                EXPECT_FALSE(QFileInfo::exists(p.backupFolder));
        } else {
            // Only a mount whose intent was closed is kept, and then it is whole.
            for (const VoicePack::Pair& p : VoicePack::Pairs(gameDir, runDir)) {
                EXPECT_TRUE(QFileInfo::exists(QDir(p.backupFolder).filePath(QStringLiteral("original.wav"))));
                EXPECT_FALSE(QFileInfo::exists(QDir(p.gameFolder).filePath(QStringLiteral("original.wav"))));
            }
        }
        EXPECT_TRUE(app->store().journal().openIntents().isEmpty());
        // Holds for both endings: neither a withdrawn nor a kept mount may leave its unpacked
        // files in the run folder.
        EXPECT_FALSE(QFileInfo::exists(QDir(runDir).filePath(VoicePack::UnpackFolder)));
        if (!killed)
            return;
    }
    ADD_FAILURE() << "the pack mount never ran to its end";
}

TEST_F(StoreCrashTest, MapPackMountKilledAtEveryStepEndsWithTheNewMapOrTheEarlierOne)
{
    // Worked out once, before prepare() calls SetUp() again, so it relies on `gameDir` being the
    // same path for every kill point.
    const QString target = GameFolder::archivePath(gameDir, MapPack::ArchiveName);
    for (const bool hadMap : {false, true}) {
        SCOPED_TRACE(hadMap ? "over an earlier map" : "first map");
        for (int k = 1; k < 80; ++k) {
            prepare({});
            const QString earlier = QDir(sources).filePath(QStringLiteral("old.map"));
            const QString chosen = QDir(sources).filePath(QStringLiteral("new.map"));
            ASSERT_TRUE(WriteZip(earlier, {{"old.txt", "old"}}));
            ASSERT_TRUE(WriteZip(chosen, {{"new.txt", QByteArray(4096, 'n')}}));
            // The earlier map is mounted in this process and without a kill, so every k starts
            // from a complete mount. The store is closed again before the child opens it.
            if (hadMap) {
                makeApp();
                ASSERT_TRUE(app->engine().load());
                const auto enable = [this](const QString& f, int on) {
                    return app->engine().enableOperation(gameDir, f, on);
                };
                ASSERT_TRUE(MapPack::Mount(gameDir, runDir, earlier, enable).ok);
                app.reset();
            }
            const bool killed = runChild(k, {QStringLiteral("map"), chosen});
            makeApp();
            RegisterPackRecovery(app->store(), app->engine(), runDir);
            app->store().load();
            app->store().recover();
            SCOPED_TRACE("killed after step " + std::to_string(k));
            const QString status = MapPack::Status(runDir);
            const bool listed = GameFolder::isListed(GameFolder::readListText(gameDir), MapPack::ArchiveName);
            // The whole content is compared, not just the size or the name. A file that cannot be
            // opened counts as different, so a missing target can never pass for either map.
            const auto sameAs = [&](const QString& file) {
                QFile a(target), b(file);
                return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) &&
                       a.readAll() == b.readAll();
            };
            // The status carries the chosen file's name without its ending, `new` for new.map and
            // `old` for old.map. Status, archive content and list must all tell the same story: a
            // new status over the old archive would fail here.
            if (status == QStringLiteral("new")) {
                EXPECT_TRUE(sameAs(chosen) && listed);
            } else if (hadMap) {
                EXPECT_EQ(status, QStringLiteral("old"));
                EXPECT_TRUE(sameAs(earlier) && listed) << "the earlier map is back";
            } else {
                EXPECT_EQ(status, MapPack::NotMounted);
                EXPECT_FALSE(QFileInfo::exists(target));
                EXPECT_FALSE(listed);
            }
            // The pattern needs a dot and more after the archive's name, so it finds leftovers
            // beside QMMap.zip but not the mounted map itself.
            const QStringList left =
                QDir(GameFolder::gameSubDir(gameDir))
                    .entryList({QStringLiteral("QMMap.zip.*")}, QDir::Files | QDir::Hidden);
            EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(app->store().journal().openIntents().isEmpty());
            if (!killed)
                break;
            // Reached only when the child was killed. 79 is the last value of k, so being killed
            // there too means that no complete run was ever seen.
            ASSERT_LT(k, 79) << "the map mount never ran to its end";
        }
    }
}

// The child counts the store's own steps, so a kill inside the engine cannot be reached through
// runChild(). These states are built by hand instead and then given to the normal recovery.
TEST_F(StoreCrashTest, StatesLeftInsideTheEngineArePutRight)
{
    // The engine's own steps of a mount, as a kill inside it leaves them: the copy under its
    // temporary name, the archive in place but not listed, the archive in place and listed.
    QProcess gone; // the child without arguments ends at once
    gone.start(childPath());
    ASSERT_TRUE(gone.waitForFinished());
    const QString deadPid = QString::number(gone.processId());
    enum class Left { TemporaryCopy, PlacedUnlisted, PlacedListed };
    for (Left left : {Left::TemporaryCopy, Left::PlacedUnlisted, Left::PlacedListed}) {
        prepare({QStringLiteral("old.zip")});
        makeApp();
        app->store().load();
        const QString source = skin(QStringLiteral("n.zip"));
        // This is what the journal holds when a mount is cut short: an open intent that names the
        // archive and, in `held`, the source it comes from. endAction() is never called, just as a
        // killed process would not have reached it.
        ChangeJournal::Intent i;
        i.kind = ChangeJournal::Kind::Mount;
        i.file = QStringLiteral("n.zip");
        i.held = source;
        i.batch = app->store().beginAction(QStringLiteral("mount"));
        ASSERT_NE(app->store().journal().addIntent(i), 0);
        const QString game = GameFolder::gameSubDir(gameDir);
        const QString target =
            left == Left::TemporaryCopy
                ? QDir(game).filePath(QStringLiteral(".mount-qmk-%1-0a1b2c3d-0.tmp").arg(deadPid))
                : GameFolder::archivePath(gameDir, i.file);
        ASSERT_TRUE(QFile::copy(source, target));
        // In all three cases a temporary copy of the list is left in Game too; expectAgreement()
        // fails if recovery does not clear it away.
        QFile::copy(source, QDir(game).filePath(
                                QStringLiteral(".ClientZips.txt.qmk-%1-0a1b2c3d-1.tmp").arg(deadPid)));
        if (left == Left::PlacedListed)
            ASSERT_TRUE(
                Gbk::writeFileAtomic(GameFolder::listPath(gameDir),
                                     GameFolder::readListText(gameDir) + i.file + QStringLiteral("\r\n")));
        app.reset();
        // The number only labels the trace. Whether recovery finishes the mount or takes it back
        // is left open; what counts is that list, records and Game agree and that the source still
        // exists.
        expectAgreement({source}, int(left));
    }
}

TEST_F(StoreCrashTest, MountSliceKilledInsideTheEngineBeforeItsListRewriteIsPutRight)
{
    // The engine places every archive of a slice before it lists them with one rewrite: a kill
    // in between leaves whole archives that nothing lists yet, and one still under its temporary name.
    QProcess gone; // the child without arguments ends at once: its process id names no process
    gone.start(childPath());
    ASSERT_TRUE(gone.waitForFinished());
    const QString temporary = QStringLiteral(".mount-qmk-%1-0a1b2c3d-2.tmp").arg(gone.processId());
    prepare({QStringLiteral("old.zip")});
    makeApp();
    app->store().load();
    const QStringList sources = {skin(QStringLiteral("a.zip")),
                                 skin(QStringLiteral("b.zip"), QStringLiteral("Garen")),
                                 skin(QStringLiteral("c.zip"))};
    const qint64 batch = app->store().beginAction(QStringLiteral("mount"));
    const QString game = GameFolder::gameSubDir(gameDir);
    // Each archive has its own intent but all share one batch, so recovery has to settle three
    // open intents that belong to a single change.
    for (const QString& source : sources) {
        ChangeJournal::Intent i;
        i.kind = ChangeJournal::Kind::Mount;
        i.file = QFileInfo(source).fileName();
        i.held = source;
        i.batch = batch;
        ASSERT_NE(app->store().journal().addIntent(i), 0);
    }
    // a.zip and b.zip are in place, c.zip exists only under the temporary name, and the list is
    // left untouched, so it still names none of the three.
    ASSERT_TRUE(QFile::copy(sources[0], GameFolder::archivePath(gameDir, QStringLiteral("a.zip"))));
    ASSERT_TRUE(QFile::copy(sources[1], GameFolder::archivePath(gameDir, QStringLiteral("b.zip"))));
    ASSERT_TRUE(QFile::copy(sources[2], QDir(game).filePath(temporary)));
    app.reset();
    expectAgreement(sources, 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(game).filePath(temporary)));
}

TEST_F(StoreCrashTest, RemovalKilledInsideTheEngineAfterTheListWasRewrittenIsFinished)
{
    // The engine unmounts a slice of archives in one call: it rewrites the list without them, then
    // deletes them. A kill in between leaves them unlisted but in Game; their held copies are whole.
    const QStringList seeded{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")};
    prepare(seeded);
    // Steps: the intents, then the held copies of a.zip and c.zip; the engine comes next.
    ASSERT_TRUE(runChild(3, {QStringLiteral("remove"), QStringLiteral("a.zip"), QStringLiteral("c.zip")}));
    // Confirms that step 3 really fell after both held copies; if the order of steps changed, the
    // test would stop here instead of checking another state. The store is opened only to ask for
    // its holding folder, without load() or recover(), and closed before the list is edited.
    QSet<QString> held;
    makeApp();
    for (const QString& f : filesUnder(app->store().holdingFolder()))
        held << QFileInfo(f).fileName();
    app.reset();
    ASSERT_EQ(held, QSet<QString>({QStringLiteral("a.zip"), QStringLiteral("c.zip")}));
    QString list = GameFolder::readListText(gameDir);
    // Cutting both lines while the archives stay in Game is the state between the engine's list
    // rewrite and its deletions.
    list.remove(QStringLiteral("a.zip\r\n"));
    list.remove(QStringLiteral("c.zip\r\n"));
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir), list));

    expectAgreement({}, 3);
    // expectAgreement() would also accept a.zip and c.zip being put back. These checks settle the
    // direction: the removal is completed and b.zip is the one row left.
    EXPECT_FALSE(QFileInfo::exists(GameFolder::archivePath(gameDir, QStringLiteral("a.zip"))));
    EXPECT_FALSE(QFileInfo::exists(GameFolder::archivePath(gameDir, QStringLiteral("c.zip"))));
    ASSERT_EQ(app->store().count(), 1);
    EXPECT_EQ(app->store().at(0).fileName, QStringLiteral("b.zip"));
}

TEST_F(StoreCrashTest, ALargeRemovalCutShortIsReportedInOneLinePerOutcome)
{
    QStringList seeded;
    for (int n = 1; n <= 7; ++n)
        seeded << QStringLiteral("skin_%1.zip").arg(n);
    prepare(seeded);
    // Killed after the intents and two held copies: two removals to finish, four to keep.
    ASSERT_TRUE(runChild(3, QStringList{QStringLiteral("remove")} + seeded.mid(0, 6)));
    makeApp();
    app->store().load();
    const QStringList lines = app->store().recover();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    // One line stands for each outcome, however many archives share it. Two names are written out
    // in full; of the four kept, three are named and the rest are covered by the closing 等.
    EXPECT_EQ(lines[0], QStringLiteral("完成2个未完成的删除：「skin_1.zip」、「skin_2.zip」"));
    EXPECT_EQ(lines[1],
              QStringLiteral("保留4个未删除完的皮肤：「skin_3.zip」、「skin_4.zip」、「skin_5.zip」等"));
    // The four kept archives and skin_7.zip, which was never part of the removal.
    EXPECT_EQ(app->store().count(), 5);
    app.reset();
    expectAgreement({}, 3);
}
} // namespace
