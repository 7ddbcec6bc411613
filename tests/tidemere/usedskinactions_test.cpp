/*
 * Runs the check and delete actions for recorded skins against a temporary game folder with one
 * skin mounted by the engine and two records. The tests disturb the archive, the archive list or
 * the record file, run an action, and compare the places that must agree afterwards: files, list
 * text, records and messages. The scripted prompter supplies the answers and keeps the messages
 * for comparison.
 */
#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/text/gbk.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"
#include "tests/tidemere/tidemerefixture.h"
#include "tidemere/usedskinactions.h"
#include "tidemere/usedskinlist.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qmk;
using namespace tidemere;

namespace {
class UsedSkinActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A line is hero|skin|slot. Row 0 is Ahri and row 1 is Lux; Lux gets a record but no
        // archive, which a later test relies on.
        Gbk::writeBytesAtomic(recordFile(), "Ahri|2|2\r\nLux|1|1\r\n");
        // Ahri's weekly skin is mounted for real.
        const QString zip = m_fx.serverRoot() + QStringLiteral("/downfiles/Ahri_2.zip");
        QDir(m_fx.runDir()).mkpath(QStringLiteral("stage"));
        // The mounted archive keeps the name of the file it came from, so Ahri_2.zip is first
        // copied under the name the actions look for.
        const QString staged = m_fx.runFile(QStringLiteral("stage/Ahri_Vesk.zip"));
        QFile::copy(zip, staged);
        ASSERT_EQ(m_engine.startupMount(m_fx.gameDir(), staged), 1);
        m_list.load(recordFile());
    }
    QString recordFile() const { return m_fx.runFile(QStringLiteral("tidemere.ini")); }
    QString listText() const { return GameFolder::readListText(m_fx.gameDir()); }
    void setListText(const QByteArray& bytes) const
    {
        Gbk::writeBytesAtomic(GameFolder::listPath(m_fx.gameDir()), bytes);
    }

    TidemereFixture m_fx;
    EngineBinding m_engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    ScriptedPrompter m_prompter;
    // Members are built in the order they are declared, so the actions must stay below the
    // fixture, engine and prompter they are given.
    UsedSkinActions m_actions{m_fx.runDir(), m_fx.gameDir(), m_engine, m_prompter};
    UsedSkinList m_list;
};
} // namespace

TEST_F(UsedSkinActionsTest, CheckOfAHealthySkinChangesNothing)
{
    const QByteArray before = TidemereFixture::readAll(recordFile());
    // A name inside a longer line counts as listed.
    setListText(GameFolder::StockClientZips() + "xAhri_Vesk.zip\r\n");
    // The snapshot is taken after the list was rewritten, so any change found later comes from
    // check() itself.
    const QByteArray list = TidemereFixture::readAll(GameFolder::listPath(m_fx.gameDir()));
    EXPECT_EQ(m_actions.check(m_list, 0), UsedSkinActions::CheckResult::Fine);
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("此皮肤没有问题，可以放心使用。")});
    EXPECT_EQ(TidemereFixture::readAll(recordFile()), before);
    EXPECT_EQ(TidemereFixture::readAll(GameFolder::listPath(m_fx.gameDir())), list);
}

TEST_F(UsedSkinActionsTest, CheckRelistsAPresentUnlistedArchive)
{
    // The stock list drops Ahri's entry while the archive from SetUp stays in the game folder. The
    // repair therefore has to add the entry and keep both records.
    setListText(GameFolder::StockClientZips());
    EXPECT_EQ(m_actions.check(m_list, 0), UsedSkinActions::CheckResult::Relisted);
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("此皮肤有问题，自动修复成功。")});
    EXPECT_TRUE(GameFolder::isListed(listText(), QStringLiteral("Ahri_Vesk.zip")));
    EXPECT_EQ(m_list.size(), 2);
}

TEST_F(UsedSkinActionsTest, CheckRemovesAStaleRecordAndItsListing)
{
    // Only the archive goes; its list entry and its record stay behind, and check() has to clear
    // both.
    QFile::remove(GameFolder::archivePath(m_fx.gameDir(), QStringLiteral("Ahri_Vesk.zip")));
    ASSERT_TRUE(GameFolder::isListed(listText(), QStringLiteral("Ahri_Vesk.zip")));
    bool hookRan = false;
    // The hook must run after the removal is decided but before the prompter is called; the empty
    // call list proves that order.
    m_actions.setRemovedHook([&] {
        hookRan = true;
        EXPECT_TRUE(m_prompter.calls.isEmpty()) << "markers hide before the message";
    });
    EXPECT_EQ(m_actions.check(m_list, 0), UsedSkinActions::CheckResult::Removed);
    EXPECT_TRUE(hookRan);
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("此皮肤已失效，自动删除成功。")});
    EXPECT_FALSE(GameFolder::isListed(listText(), QStringLiteral("Ahri_Vesk.zip")));
    EXPECT_EQ(TidemereFixture::readAll(recordFile()), QByteArray("Lux|1|1\r\n"));

    // With no archive list at all, the missing archive only loses its record; the last row
    // leaves an empty file.
    QFile::remove(GameFolder::listPath(m_fx.gameDir()));
    // Row 0 is now Lux, since Ahri's row was removed above. Lux never had an archive, so this
    // check removes its record too.
    ScriptedPrompter prompter;
    UsedSkinActions actions(m_fx.runDir(), m_fx.gameDir(), m_engine, prompter);
    EXPECT_EQ(actions.check(m_list, 0), UsedSkinActions::CheckResult::Removed);
    // Existence is checked separately because readAll() also gives an empty array for a missing
    // file.
    EXPECT_TRUE(QFile::exists(recordFile()));
    EXPECT_EQ(TidemereFixture::readAll(recordFile()), QByteArray());
}

TEST_F(UsedSkinActionsTest, DeleteAsksThenUninstalls)
{
    // The queued answer is a refusal, so the archive and both rows must survive the first attempt.
    m_prompter.answers << false;
    EXPECT_EQ(m_actions.remove(m_list, 0), UsedSkinActions::DeleteResult::Kept);
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("请确认是否删除此皮肤？")});
    EXPECT_TRUE(QFile::exists(GameFolder::archivePath(m_fx.gameDir(), QStringLiteral("Ahri_Vesk.zip"))));
    EXPECT_EQ(m_list.size(), 2);

    // The main window's "删除此皮肤" finds the hero ignoring letter case.
    ScriptedPrompter prompter;
    UsedSkinActions actions(m_fx.runDir(), m_fx.gameDir(), m_engine, prompter);
    // removeHero() gets only a name and no list. AHRI must still lead to the record written as
    // Ahri, and the record file ends up with just the Lux line.
    EXPECT_EQ(actions.removeHero(QStringLiteral("AHRI")), UsedSkinActions::DeleteResult::Deleted);
    EXPECT_EQ(prompter.texts(),
              (QStringList{QStringLiteral("请确认是否删除此皮肤？"), QStringLiteral("删除成功！")}));
    EXPECT_FALSE(QFile::exists(GameFolder::archivePath(m_fx.gameDir(), QStringLiteral("Ahri_Vesk.zip"))));
    EXPECT_FALSE(GameFolder::isListed(listText(), QStringLiteral("Ahri_Vesk.zip")));
    EXPECT_EQ(TidemereFixture::readAll(recordFile()), QByteArray("Lux|1|1\r\n"));
    // Zed has no record, so there is nothing to delete and the result is the same as after a
    // refusal.
    EXPECT_EQ(actions.removeHero(QStringLiteral("Zed")), UsedSkinActions::DeleteResult::Kept);
}
