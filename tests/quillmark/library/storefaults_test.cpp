// The store's own file steps (held copies, their flush, their clean-up) failing one at a time:
// every kind of change that makes or drops held copies, with its n-th step failing for want of
// room, of permission, or because the file is in use. Whatever fails, nothing the user had is
// lost, an archive whose copy was not made stays mounted with the true reason, the records agree
// with the game folder, and what was removed can be undone.
#include "quillmark/library/changes/storefiles.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/storetexts.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QDirIterator>
#include <cerrno>

using namespace qmk;
using namespace quillmark;

namespace {
// Fails the n-th operation (1-based) with `error`; counts every operation.
class FaultyFiles final : public StoreFiles
{
public:
    int failAt = 0;
    int error = 0;
    int count = 0;
    int run(Op op, const QString& from, const QString& to) override
    {
        if (++count == failAt)
            return error;
        return StoreFiles::run(op, from, to);
    }
};

const QStringList Seeded{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")};

class StoreFaultsTest : public LibraryFixture
{
protected:
    void startOver()
    {
        app.reset();
        for (const QString& folder : {runDir, gameDir, sources})
            if (!folder.isEmpty())
                QDir(folder).removeRecursively();
        SetUp();
        makeApp();
        seed(Seeded);
        files = FaultyFiles();
    }

    MountedSkins& store() { return app->store(); }

    // Every archive of before is in Game or whole in the holding folder; rows and Game agree.
    void expectNothingLost()
    {
        const QString list = GameFolder::readListText(gameDir);
        for (const MountRecord& r : store().rows()) {
            EXPECT_TRUE(QFileInfo(r.path).isFile()) << r.fileName.toStdString() << " recorded but missing";
            EXPECT_TRUE(GameFolder::isListed(list, r.fileName)) << r.fileName.toStdString() << " not listed";
        }
        QSet<QString> held;
        for (const ChangeJournal::Intent& i : store().journal().heldIntents()) {
            EXPECT_EQ(QFileInfo(i.held).size(), i.size) << i.file.toStdString() << " held but not whole";
            held << i.file;
        }
        for (const QString& name : Seeded)
            EXPECT_TRUE(QFileInfo::exists(GameFolder::archivePath(gameDir, name)) || held.contains(name))
                << name.toStdString() << " lost";
    }

    FaultyFiles files;
};

struct Fault
{
    const char* name;
    int error;
    QString reason; // what the refusal says
};

const Fault Faults[] = {
    {"no room", ENOSPC, QStringLiteral("暂存区空间不足，需要 1 MB")},
    {"no permission", EACCES, QStringLiteral("没有权限写入")},
    {"in use", EBUSY, QStringLiteral("游戏是否正在运行？")},
};

// A removal's kinds: one archive on its own, or many as one change (the window's and qmk's way).
struct RemovalKind
{
    const char* name;
    std::function<QStringList(MountedSkins&)> run; // returns the refusals
};

const RemovalKind RemovalKinds[] = {
    {"removal of one",
     [](MountedSkins& store) {
         store.beginAction(QStringLiteral("删除"));
         QStringList refusals;
         if (!store.remove(1))
             refusals << store.error();
         store.endAction();
         return refusals;
     }},
    {"removal of many",
     [](MountedSkins& store) {
         store.beginAction(QStringLiteral("删除"));
         MountedSkins::PendingRemoval removal;
         store.removeRows({0, 1, 2}, removal);
         store.endAction();
         QStringList refusals;
         for (const MountedSkins::PendingChange& c : removal.changes)
             if (!c.refusal.isEmpty())
                 refusals << c.refusal;
         return refusals;
     }},
};

TEST_F(StoreFaultsTest, RemovalUnderEveryFaultKeepsWhatItCannotHold)
{
    for (const RemovalKind& kind : RemovalKinds) {
        startOver();
        store().setFiles(&files);
        kind.run(store());
        const int steps = files.count;
        ASSERT_GT(steps, 0);
        for (const Fault& fault : Faults) {
            for (int n = 1; n <= steps; ++n) {
                SCOPED_TRACE(std::string(kind.name) + ", " + fault.name + ", step " + std::to_string(n));
                startOver();
                store().setFiles(&files);
                files.failAt = n;
                files.error = fault.error;
                const int batchesBefore = int(store().journal().batches().size());
                const QStringList refusals = kind.run(store());
                expectNothingLost();
                for (const QString& why : refusals)
                    EXPECT_TRUE(why.contains(fault.reason)) << why.toStdString();
                const int removed = int(Seeded.size()) - store().count();
                if (removed == 0) {
                    EXPECT_EQ(store().journal().batches().size(), batchesBefore)
                        << "nothing changed, no history";
                    continue;
                }
                store().setFiles(nullptr);
                ASSERT_TRUE(store().undo(store().journal().batches(1).value(0).id))
                    << store().error().toStdString();
                EXPECT_EQ(store().count(), Seeded.size()) << "every removed archive came back";
                expectNothingLost();
            }
        }
    }
}

TEST_F(StoreFaultsTest, RestoreWhoseCopyCannotBeDeletedLeavesAStrayThatTheNextStartTrims)
{
    for (const Fault& fault : Faults) {
        SCOPED_TRACE(fault.name);
        startOver();
        store().beginAction(QStringLiteral("删除"));
        ASSERT_EQ(store().removeRows({0, 2}), 2);
        store().endAction();
        const qint64 removal = store().journal().batches(1).value(0).id;
        store().setFiles(&files);
        files.error = fault.error;
        files.failAt = 1; // deleting the first restored archive's copy
        ASSERT_TRUE(store().undo(removal)) << store().error().toStdString();
        EXPECT_EQ(store().count(), 3);
        expectNothingLost();

        store().setFiles(nullptr);
        store().load();
        EXPECT_EQ(store().recover(), QStringList{StoreTexts::TrimmedStrayHeld().arg(1)});
        EXPECT_EQ(store().holdingSize(), 0);
        EXPECT_FALSE(store().undo(removal));
        EXPECT_EQ(store().error(), StoreTexts::AlreadyUndone());
    }
}

TEST_F(StoreFaultsTest, RemovalWithoutCopyIsOnlyMadeWhenAskedAndSaysSo)
{
    startOver();
    store().beginAction(StoreTexts::ActionRemoveWithoutCopy);
    MountedSkins::PendingRemoval removal;
    ASSERT_EQ(store().removeRows({0}, removal, MountedSkins::Removal::WithoutCopy), 1);
    store().endAction();
    EXPECT_EQ(store().holdingSize(), 0);
    const ChangeJournal::Batch batch = store().journal().batches(1).value(0);
    EXPECT_EQ(batch.action, StoreTexts::ActionRemoveWithoutCopy);
    ASSERT_EQ(batch.intents.size(), 1);
    EXPECT_TRUE(batch.intents[0].withoutCopy);
    EXPECT_FALSE(store().undo(batch.id));
    EXPECT_EQ(store().count(), 2);
}
} // namespace
