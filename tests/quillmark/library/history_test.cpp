// History and undo: every kind of change, undone, puts the list, the records and the game folder
// back as they were; the undo is itself in the history and undoing it brings the change back.
#include "quillmark/library/historytext.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/storetexts.h"
#include "quillmark/library/undorun.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QTimer>

using namespace qmk;
using namespace quillmark;

namespace {
// The state an undo must restore, read from three places: the store's rows, the list file and the
// files in the game folder. Comparing all three catches an undo that repairs one and forgets
// another.
struct Snapshot
{
    QStringList rows; // "file status hero", sorted: a restored row comes back at the end
    QStringList listed;
    QStringList inGame;
    // Compares the lists element by element, so it depends on snapshot() having sorted them.
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os)
{
    *os << "rows{" << s.rows.join(QLatin1Char(',')).toStdString() << "} listed{"
        << s.listed.join(QLatin1Char(',')).toStdString() << "} game{"
        << s.inGame.join(QLatin1Char(',')).toStdString() << '}';
}

// Every test starts with three rows, of which b.zip is disabled, so that changes and their undo
// meet both states.
class HistoryTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")});
        // b.zip is disabled: off the list.
        ASSERT_TRUE(app->store().setEnabled(1, false));
    }

    // Fetches the store anew on each call. startOver() replaces app, so a reference kept across it
    // would dangle.
    MountedSkins& store() { return app->store(); }

    // Each case of a table starts from the same fresh folders and seeded store.
    void startOver()
    {
        // The app goes first, so that nothing holds or writes the folders while they are deleted.
        app.reset();
        // An empty path has to be skipped: QDir takes it as the current directory, and
        // removeRecursively() would delete that.
        for (const QString& folder : {runDir, gameDir, sources})
            if (!folder.isEmpty())
                QDir(folder).removeRecursively();
        SetUp();
    }

    // Rows come from the store in memory, the other two lists from disk, so a store that has
    // drifted from its files shows up as a difference.
    Snapshot snapshot() const
    {
        Snapshot s;
        for (const MountRecord& r : app->store().rows())
            s.rows << r.fileName + QLatin1Char(' ') + r.status + QLatin1Char(' ') + r.heroName;
        s.rows.sort();
        s.listed = listLines();
        s.listed.sort();
        // Hidden files are included, so a temporary or held file left behind in the folder would
        // make the snapshots differ.
        QDirIterator it(GameFolder::gameSubDir(gameDir), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            s.inGame << it.fileName();
        }
        s.inGame.sort();
        return s;
    }

    // Asks for one batch, as the journal returns the newest first. value(0) gives a default batch
    // when there is none, where an index would be out of range. Later undos become the newest
    // themselves, so tests save this id before they undo.
    qint64 newest() { return store().journal().batches(1).value(0).id; }
};

TEST_F(HistoryTest, EveryChangeUndoesAndTheUndoUndoesToo)
{
    // Each change leaves one batch in the journal. Those that take several store calls are wrapped
    // in beginAction() and endAction(), so a single undo has to reverse all of them.
    const struct
    {
        const char* name;
        std::function<bool()> change;
    } cases[] = {
        {"mount",
         [this] {
             store().beginAction(QStringLiteral("挂载"));
             // The result is stored before endAction(), so the action is closed even when the
             // first mount fails and the second is skipped.
             const bool ok = store().mount(skin(QStringLiteral("d.zip"))) &&
                             store().mount(skin(QStringLiteral("e.zip"), QStringLiteral("Garen")));
             store().endAction();
             return ok;
         }},
        {"remove enabled and disabled",
         [this] {
             store().beginAction(QStringLiteral("删除"));
             // The higher index goes first. Removing row 0 first would move c.zip into row 1, and
             // the disabled b.zip would stay untested.
             const bool ok = store().remove(1) && store().remove(0);
             store().endAction();
             return ok;
         }},
        {"toggle",
         [this] {
             store().beginAction(QStringLiteral("启用/停用"));
             // One row goes off and the other on, so the undo has to work in both directions
             // within one batch.
             const bool ok = store().setEnabled(0, false) && store().setEnabled(1, true);
             store().endAction();
             return ok;
         }},
        {"clear",
         [this] {
             // As the window removes many rows: one change for all of them, held in one folder.
             store().beginAction(QStringLiteral("一键清除"));
             const bool ok = store().removeRows({0, 1, 2}) == 3;
             store().endAction();
             return ok;
         }},
        {"edit", [this] { return store().setHeroName(2, QStringLiteral("新名字")); }},
        {"adopt",
         [this] {
             // An archive the list names that nothing recorded, taken in by the repair.
             EXPECT_TRUE(writeSkinZip(GameFolder::archivePath(gameDir, QStringLiteral("x.zip"))));
             // Appends a line to the list behind the store's back, with the CRLF line end the list
             // uses, so that the store has no record of the archive.
             EXPECT_TRUE(
                 Gbk::writeFileAtomic(GameFolder::listPath(gameDir),
                                      GameFolder::readListText(gameDir) + QStringLiteral("x.zip\r\n")));
             EXPECT_EQ(store().unrecordedListed(), QStringList{QStringLiteral("x.zip")});
             return store().adopt(QStringLiteral("x.zip"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed even for the first case, because the loop treats all cases alike; the state built
        // by SetUp() is simply replaced.
        startOver();
        const Snapshot before = snapshot();
        ASSERT_TRUE(c.change());
        Snapshot after = snapshot();
        if (std::string(c.name) == "adopt") {
            // Before it, x.zip was in Game and listed but not a row.
            Snapshot unrecorded = after;
            unrecorded.rows.removeIf([](const QString& r) { return r.startsWith(QStringLiteral("x.zip")); });
            const qint64 change = newest();
            ASSERT_TRUE(store().undo(change)) << store().error().toStdString();
            EXPECT_EQ(snapshot(), unrecorded);
            continue;
        }
        // A change with no effect would make the undo check below pass without proving anything.
        ASSERT_NE(before, after);
        // Saved before the undo, which adds a batch of its own and so becomes the newest.
        const qint64 change = newest();
        ASSERT_TRUE(store().undo(change)) << store().error().toStdString();
        EXPECT_EQ(snapshot(), before);
        expectInStep();
        EXPECT_FALSE(store().undo(change)) << "a change is undone once";

        // The refused second undo must have left no entry, otherwise the newest batch wouldn't be
        // the successful undo whose link is checked next.
        const qint64 undo = newest();
        EXPECT_EQ(store().journal().batch(undo).undoes, change);
        // An undo is itself a change, so undoing it has to bring back the state from after the
        // original change.
        ASSERT_TRUE(store().undo(undo)) << store().error().toStdString();
        EXPECT_EQ(snapshot(), after);
        expectInStep();
    }
}

TEST_F(HistoryTest, BackToBeforeAnEarlierChangeAndTheHistoryText)
{
    const Snapshot start = snapshot();
    store().beginAction(QStringLiteral("挂载"));
    ASSERT_TRUE(store().mount(skin(QStringLiteral("d.zip"))));
    store().endAction();
    const qint64 first = newest();
    store().beginAction(QStringLiteral("删除"));
    ASSERT_TRUE(store().remove(0));
    store().endAction();
    ASSERT_TRUE(store().setEnabled(1, true));
    ASSERT_TRUE(store().undo(newest())); // an undo inside the range cancels out with its change

    // The range includes the named change itself: the state reached is the one from before the
    // mount of d.zip, not the one just after it.
    ASSERT_TRUE(store().undoBackTo(first)) << store().error().toStdString();
    EXPECT_EQ(snapshot(), start);
    expectInStep();

    const QList<ChangeJournal::Batch> history = store().journal().batches();
    ASSERT_GE(history.size(), 5);
    // The comparison is reversed, so sorted here means ids that fall from front to back.
    EXPECT_TRUE(std::is_sorted(history.begin(), history.end(), [](const auto& x, const auto& y) {
        return x.id > y.id;
    })) << "newest first";
    const ChangeJournal::Batch mount = store().journal().batch(first);
    EXPECT_EQ(HistoryText::files(mount), QStringLiteral("d.zip"));
    // Only the start of the text is compared, because the number after it is the id of the batch
    // that undid the mount.
    EXPECT_TRUE(HistoryText::result(mount).startsWith(QStringLiteral("成功，已被 #")));
}

TEST_F(HistoryTest, HoldingFolderKeepsRemovedArchivesUpToItsCap)
{
    // With a cap of 0 no held copy may stay once the action ends. The removal still succeeds, but
    // it can no longer be undone.
    store().setHoldingCap(0);
    store().beginAction(QStringLiteral("删除"));
    ASSERT_TRUE(store().remove(0));
    store().endAction();
    EXPECT_EQ(store().holdingSize(), 0) << "beyond the cap the held copy goes";
    EXPECT_FALSE(store().undo(newest()));
    EXPECT_EQ(rowFileNames(), (QStringList{QStringLiteral("b.zip"), QStringLiteral("c.zip")}));

    // 1 << 30 is 1,073,741,824 bytes, far more than the small archives here, so the cap can't be
    // what removes the copy this time.
    store().setHoldingCap(qint64(1) << 30);
    store().beginAction(QStringLiteral("删除"));
    // Row 0 is now b.zip, since a.zip stayed removed after the refused undo.
    ASSERT_TRUE(store().remove(0));
    store().endAction();
    EXPECT_GT(store().holdingSize(), 0);
    // Emptying discards held copies whatever the cap is, and with them the means to undo the
    // removal.
    store().emptyHolding();
    EXPECT_EQ(store().holdingSize(), 0);
    EXPECT_FALSE(store().undo(newest()));
    EXPECT_EQ(rowFileNames(), QStringList{QStringLiteral("c.zip")});
}

// Each repair adjusts the records or the list to what is on disk, so there is no earlier state
// worth going back to. The undo must give the reason that belongs to that kind of repair.
TEST_F(HistoryTest, RepairsAreNotUndoneAndTheRefusalSaysWhy)
{
    const struct
    {
        const char* name;
        std::function<bool()> repair;
        QString why;
    } cases[] = {
        {"drop of a vanished archive",
         [this] {
             // Deleted outside the store, so row 0 now points at a missing archive, which is the
             // state drop() is for.
             QFile::remove(GameFolder::archivePath(gameDir, QStringLiteral("a.zip")));
             return store().drop(0);
         },
         StoreTexts::CannotUndoDrop().arg(QStringLiteral("a.zip"))},
        {"relist of an enabled archive the list lost",
         [this] {
             // Goes straight to the engine, so the list loses c.zip while its record still says
             // enabled.
             EXPECT_EQ(app->engine().enableOperation(gameDir, QStringLiteral("c.zip"), 0), 1);
             return store().relist(2);
         },
         StoreTexts::CannotUndoRelist().arg(QStringLiteral("c.zip"))},
        {"strong repair", [this] { return store().forgetAll(); }, StoreTexts::CannotUndoReset()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        ASSERT_TRUE(c.repair());
        // Taken after the repair, since the refused undo is compared with the repaired state and
        // not with the seeded one.
        const Snapshot repaired = snapshot();
        EXPECT_FALSE(store().undo(newest()));
        EXPECT_EQ(store().error(), c.why);
        EXPECT_EQ(snapshot(), repaired) << "a refused undo changes nothing";
    }
}

// UndoRun does the same work as undo(), but spread over the event loop so that a window stays
// responsive meanwhile.
TEST_F(HistoryTest, UndoRunPutsArchivesBackBetweenTurnsOfTheEventLoop)
{
    const Snapshot before = snapshot();
    store().beginAction(QStringLiteral("删除"));
    ASSERT_EQ(store().removeRows({0, 1, 2}), 3);
    store().endAction();
    const qint64 removal = newest();

    // Runs an undo to its end; the turns of the event loop it let through, and its outcome.
    const auto runUndo = [this](qint64 batch, bool* ok, QString* error) {
        UndoRun run(store());
        int turns = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
        QEventLoop loop;
        // Connected before start(), so the outcome can't be missed. finished must also come after
        // start() has returned: a quit() called before exec() has no effect, and the loop would
        // then run on.
        QObject::connect(&run, &UndoRun::finished, [&](bool done, const QString& why) {
            *ok = done;
            *error = why;
            loop.quit();
        });
        // A timer of 0 ms fires on each turn of the event loop, so its count shows how often the
        // loop got control.
        ticker.start(0);
        const int rows = store().count();
        run.start(batch, false);
        // Holds for the refused second run as well, because the refusal also arrives through the
        // event loop.
        EXPECT_TRUE(run.isRunning());
        EXPECT_EQ(store().count(), rows) << "nothing changes before the event loop turns";
        loop.exec();
        return turns;
    };
    bool ok = false;
    QString error;
    // Three archives are restored, so at least three turns means that they didn't all come back in
    // one block.
    EXPECT_GE(runUndo(removal, &ok, &error), 3) << "the event loop turned while the archives came back";
    EXPECT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(snapshot(), before);
    expectInStep();

    // The same batch once more: it's already undone, so the run has to end with that reason
    // instead of restoring anything twice.
    runUndo(removal, &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, StoreTexts::AlreadyUndone());
}
TEST_F(HistoryTest, AFailedUndoLeavesTheChangeUndoableAndItsCopiesKept)
{
    const Snapshot before = snapshot();
    store().beginAction(QStringLiteral("删除"));
    ASSERT_EQ(store().removeRows({0, 2}), 2);
    store().endAction();
    const qint64 removal = newest();
    // The name of c.zip taken in Game meanwhile: its restore is refused, a.zip's goes through.
    const QString blocker = GameFolder::archivePath(gameDir, QStringLiteral("c.zip"));
    ASSERT_TRUE(writeSkinZip(blocker));
    store().setHoldingCap(0); // even a cap of 0 keeps the copies an unfinished undo needs
    // A partial result: a.zip is back and c.zip is not, and the call as a whole reports failure.
    EXPECT_FALSE(store().undo(removal));
    // The attempt has its own batch, since it did change something, and points to the removal it
    // tried to undo.
    const ChangeJournal::Batch tried = store().journal().batch(newest());
    EXPECT_EQ(tried.undoes, removal);
    EXPECT_FALSE(HistoryText::result(tried).startsWith(QStringLiteral("成功")))
        << "not done is not a success";
    // An undoneBy of 0 marks a batch as not undone, so it is set only when the whole undo has
    // succeeded.
    EXPECT_EQ(store().journal().batch(removal).undoneBy, 0) << "the change is still undoable";
    EXPECT_EQ(store().lastUndoable(), removal) << "a plain undo tries it again";
    EXPECT_GT(store().holdingSize(), 0);

    ASSERT_TRUE(QFile::remove(blocker));
    // The second try has to finish what the first left over. Matching the first snapshot proves
    // that c.zip came back and that a.zip wasn't added a second time.
    ASSERT_TRUE(store().undo(removal)) << store().error().toStdString();
    EXPECT_EQ(snapshot(), before);
    expectInStep();
    EXPECT_NE(store().journal().batch(removal).undoneBy, 0);
    EXPECT_FALSE(store().undo(removal));
    EXPECT_EQ(store().error(), StoreTexts::AlreadyUndone());
}

TEST_F(HistoryTest, AChangeThatChangedNothingLeavesNoHistory)
{
    const qint64 last = newest();
    const QString bad = QDir(sources).filePath(QStringLiteral("bad.zip"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    // Closing writes out the buffered bytes, so mount() reads the real content and refuses it for
    // not being a zip.
    f.close();
    store().beginAction(QStringLiteral("挂载"));
    EXPECT_FALSE(store().mount(bad));
    store().endAction();
    EXPECT_FALSE(store().mount(bad)) << "outside an action too";
    // Neither the empty action nor the failed mount outside one may add a batch, so the newest id
    // is unchanged.
    EXPECT_EQ(newest(), last);

    // An undo that put nothing back is no entry either, and the change stays the one to undo.
    store().beginAction(QStringLiteral("删除"));
    ASSERT_TRUE(store().remove(0));
    store().endAction();
    const qint64 removal = newest();
    // Without the held copy the undo can restore nothing at all. Unlike the partial undo in the
    // test above, it therefore leaves no batch, and the removal stays both the newest entry and
    // the next to undo.
    store().emptyHolding();
    EXPECT_FALSE(store().undo(removal));
    EXPECT_EQ(newest(), removal);
    EXPECT_EQ(store().lastUndoable(), removal);
}
} // namespace
