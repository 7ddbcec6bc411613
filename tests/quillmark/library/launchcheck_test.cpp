// The check before launch: nothing is asked when all is well; otherwise one question names the
// dropped skins and the doubled heroes in plain words, "Yes" puts both right in history entries
// that can be undone, "No" keeps everything.
#include "tests/quillmark/library/libraryfixture.h"

#include "quillmark/library/launchcheck.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/patchwatchdog.h"
#include "quillmark/library/sets/settexts.h"

using namespace qmk;
using namespace quillmark;

namespace {
class LaunchCheckTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        // a and b dress the same hero; c another; d is disabled.
        seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip"),
              QStringLiteral("d.zip")});
        editRecord(1, MountRecordFile::HeroName, app->store().at(0).heroName);
        ASSERT_TRUE(app->store().setEnabled(3, false));
        ASSERT_TRUE(app->store().setEnabled(1, false));
        dog = std::make_unique<PatchWatchdog>(app->store(), [this] { return gameDir; });
    }
    std::unique_ptr<PatchWatchdog> dog;
};

TEST_F(LaunchCheckTest, NothingIsAskedWhenAllIsWell)
{
    const LaunchCheck::Findings f = LaunchCheck::beforeLaunch(app->store(), *dog, prompter);
    EXPECT_TRUE(f.clean());
    EXPECT_TRUE(prompter.calls.isEmpty());
}

TEST_F(LaunchCheckTest, OneQuestionNamesWhatIsOffAndYesPutsItRight)
{
    ASSERT_TRUE(app->store().setEnabled(1, true));    // a and b both on
    ASSERT_TRUE(GameFolder::writeStockList(gameDir)); // a game patch drops every skin
    const int batches = int(app->store().journal().batches().size());

    prompter.answers << true;
    const LaunchCheck::Findings f = LaunchCheck::beforeLaunch(app->store(), *dog, prompter);
    ASSERT_EQ(prompter.calls.size(), 1) << "one question";
    const QString text = prompter.calls[0].text;
    EXPECT_EQ(prompter.calls[0].kind, QStringLiteral("ask"));
    for (const char* name : {"a.zip", "b.zip", "c.zip"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("d.zip"))) << "a disabled skin is no concern";
    EXPECT_TRUE(text.contains(app->store().at(0).heroName));
    EXPECT_EQ(f.unlisted.size(), 3);
    ASSERT_EQ(f.sameHero.size(), 1);

    // b (mounted last of the two) stays; everything enabled is listed again.
    EXPECT_EQ(app->store().at(0).status, MountRecord::StatusDisabled);
    EXPECT_EQ(app->store().at(1).status, MountRecord::StatusEnabled);
    EXPECT_FALSE(listLines().contains(QStringLiteral("a.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("b.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("c.zip")));
    const QList<ChangeJournal::Batch> after = app->store().journal().batches();
    ASSERT_EQ(after.size(), batches + 2);
    EXPECT_EQ(after[0].action, SetTexts::ActionLaunchFix);
    expectInStep();

    // Now all is well: the next launch asks nothing.
    EXPECT_TRUE(LaunchCheck::beforeLaunch(app->store(), *dog, prompter).clean());
    EXPECT_EQ(prompter.calls.size(), 1);

    // The same-hero fix is undone in one step.
    ASSERT_TRUE(app->store().undo(after[0].id)) << app->store().error().toStdString();
    EXPECT_EQ(app->store().at(0).status, MountRecord::StatusEnabled);
}

TEST_F(LaunchCheckTest, NoKeepsEverythingAsItIs)
{
    ASSERT_TRUE(app->store().setEnabled(1, true));
    const QList<MountRecord> before = app->store().rows();
    const int batches = int(app->store().journal().batches().size());
    prompter.answers << false;
    const LaunchCheck::Findings f = LaunchCheck::beforeLaunch(app->store(), *dog, prompter);
    EXPECT_TRUE(f.unlisted.isEmpty());
    EXPECT_EQ(f.sameHero.size(), 1);
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_FALSE(prompter.calls[0].text.contains(QStringLiteral("不在游戏的列表中")))
        << "only what is off is named";
    EXPECT_EQ(app->store().rows(), before);
    EXPECT_EQ(app->store().journal().batches().size(), batches);
}
} // namespace
