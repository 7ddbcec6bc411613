#include "tests/quillmark/library/libraryfixture.h"

#include "quillmark/maintenance/repaircenter.h"
#include "quillmark/maintenance/repairscan.h"

using namespace qmk;
using namespace quillmark;

namespace {
using RepairCenterStoreTest = LibraryFixture;

// The scan over the store's services: a row whose archive vanished is dropped from the list, the
// records and the game's list; an archive the game lists that nothing records joins the list only
// when the user agrees.
TEST_F(RepairCenterStoreTest, ScanDropsVanishedRowsAndOffersUnrecordedArchives)
{
    const struct
    {
        bool adopt;
        QStringList rows;
    } cases[] = {
        {true, {QStringLiteral("a.zip"), QStringLiteral("c.zip"), QStringLiteral("x.zip")}},
        {false, {QStringLiteral("a.zip"), QStringLiteral("c.zip")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adopt);
        app.reset(); // the previous case's app holds files in the run folder, which Windows cannot delete
        ASSERT_TRUE(QDir(runDir).removeRecursively());
        QDir().mkpath(runDir);
        ASSERT_TRUE(GameFolder::writeStockList(gameDir));
        makeApp();
        seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")});
        ASSERT_TRUE(QFile::remove(GameFolder::archivePath(gameDir, QStringLiteral("b.zip"))));
        ASSERT_TRUE(writeSkinZip(GameFolder::archivePath(gameDir, QStringLiteral("x.zip"))));
        ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir),
                                         GameFolder::readListText(gameDir) + QStringLiteral("x.zip\r\n")));

        prompter.calls.clear();
        prompter.answers.enqueue(c.adopt);
        const RepairCenter::Services s = RepairCenter::onStore(app->store(), prompter);
        const RepairScan::Result r = RepairScan(gameDir, s.scanHooks).run(s.rows());

        EXPECT_EQ(r.deletions, QList<int>{1});
        ASSERT_EQ(prompter.calls.size(), 1);
        EXPECT_EQ(prompter.calls[0].text,
                  QStringLiteral("游戏列表中有未记录的皮肤：x.zip。是否收录到皮肤列表？"));
        EXPECT_EQ(rowFileNames(), c.rows);
        expectInStep();
        EXPECT_FALSE(listLines().contains(QStringLiteral("b.zip")));
    }
}

TEST_F(RepairCenterStoreTest, StrongRepairEmptiesTheStore)
{
    makeApp();
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip")});
    const RepairCenter::Services s = RepairCenter::onStore(app->store(), prompter);
    s.clearRows();
    EXPECT_EQ(app->store().count(), 0);
    EXPECT_TRUE(recordsOnDisk().isEmpty());
    EXPECT_TRUE(s.rows().isEmpty());
}
} // namespace
