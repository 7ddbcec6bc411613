// The game's updater rewrites ClientZips.txt: the watchdog finds the enabled skins it dropped,
// says so once, and lists them again in one history entry.
#include "tests/quillmark/library/libraryfixture.h"

#include "common/text/gbk.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/patchwatchdog.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

using namespace qmk;
using namespace quillmark;

class PatchWatchdogTest : public LibraryFixture
{
protected:
    // Every announcement, in order.
    void listen(PatchWatchdog& dog)
    {
        QObject::connect(&dog, &PatchWatchdog::unlistedFound,
                         [this](const QStringList& names) { found << names; });
    }
    // Runs the event loop until `count` announcements arrived or 5 s passed.
    bool waitFor(int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (found.size() < count && clock.elapsed() < 5000) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return found.size() >= count;
    }
    QList<QStringList> found;
};

TEST_F(PatchWatchdogTest, FindsDroppedEnabledSkinsAndRelistsThem)
{
    makeApp();
    seed({QStringLiteral("A.zip"), QStringLiteral("B.zip"), QStringLiteral("C.zip"),
          QStringLiteral("Gone.zip")});
    ASSERT_TRUE(app->store().setEnabled(1, false));
    QFile::remove(GameFolder::archivePath(gameDir, QStringLiteral("Gone.zip")));
    PatchWatchdog dog(app->store(), [this] { return gameDir; });
    listen(dog);

    dog.check();
    EXPECT_EQ(found.size(), 0) << "nothing dropped yet";

    // The updater writes the stock list anew.
    ASSERT_TRUE(GameFolder::writeStockList(gameDir));
    // A disabled skin and one whose archive has gone are not the updater's doing.
    EXPECT_EQ(dog.unlisted(), (QStringList{QStringLiteral("A.zip"), QStringLiteral("C.zip")}));
    dog.check();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.at(0), (QStringList{QStringLiteral("A.zip"), QStringLiteral("C.zip")}));
    dog.check();
    EXPECT_EQ(found.size(), 1) << "the same names are announced once";

    EXPECT_EQ(dog.relistAll(), 2);
    const QString list = GameFolder::readListText(gameDir);
    EXPECT_TRUE(GameFolder::isListed(list, QStringLiteral("A.zip")));
    EXPECT_TRUE(GameFolder::isListed(list, QStringLiteral("C.zip")));
    EXPECT_FALSE(GameFolder::isListed(list, QStringLiteral("B.zip")));
    EXPECT_TRUE(dog.unlisted().isEmpty());
    EXPECT_EQ(PatchWatchdog::noticeText(2), QStringLiteral("游戏更新后2个皮肤失效，点此重新启用。"));
}

TEST_F(PatchWatchdogTest, NoticesARewriteWhileRunning)
{
    makeApp();
    seed({QStringLiteral("A.zip")});
    PatchWatchdog dog(app->store(), [this] { return gameDir; });
    listen(dog);
    dog.watch();
    dog.check();
    ASSERT_EQ(found.size(), 0);

    // Replaced, not written in place, as an updater (or our own engine) does.
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir), QStringLiteral("Other.zip\r\n")));
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(found.at(0), QStringList{QStringLiteral("A.zip")});

    // Still watching after the replacement: a second rewrite after a relist is noticed too.
    ASSERT_EQ(dog.relistAll(), 1);
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir), QStringLiteral("Other.zip\r\n")));
    ASSERT_TRUE(waitFor(2));
}
