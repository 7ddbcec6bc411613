/*
 * Checks the stock list's bytes, the test for a listed archive, the paths built from a game
 * folder, and the search that settles on that folder. The search tests share a fixture with a
 * marked game folder, an unmarked one and a run folder that holds the settings. Scripted answers
 * take the place of the dialogs and, in the table of branches, of the registry, so the prompts,
 * their order and the stored path can be compared exactly. The last test leaves the registry to
 * the search's default source and feeds it a Wine prefix.
 */
#include "common/gamefolder/gamefolder.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"
#include "tests/support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;

namespace {
// Parent folders are made first because QFile does not create them. Opening for writing truncates,
// so a call sets the whole content; with no bytes, 0 == 0 counts as success and leaves an empty
// file.
bool touch(const QString& path, const QByteArray& bytes = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that is missing or cannot be opened gives the same empty array as an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(GameFolder, StockListIsThe669Bytes)
{
    const QByteArray stock = GameFolder::StockClientZips();
    EXPECT_EQ(stock.size(), 669);
    EXPECT_TRUE(stock.startsWith("Aatrox.zip\r\nAzir.zip\r\nCharacterAnimations.zip\r\n"));
    EXPECT_TRUE(stock.endsWith("ParticleTextrues4.zip\r\nYasuo.zip\r\n"));
    EXPECT_EQ(stock.count("\r\n"), 34);
    // Equal counts mean that no line ends in a bare \n. As the text also ends in \r\n, it is
    // exactly 34 complete lines.
    EXPECT_EQ(stock.count('\n'), 34);

    QTemporaryDir game;
    const QString list = GameFolder::listPath(game.path());
    EXPECT_EQ(list, game.path() + QStringLiteral("/Game/ClientZips.txt"));
    EXPECT_EQ(GameFolder::archivePath(game.path(), QStringLiteral("a.zip")),
              game.path() + QStringLiteral("/Game/a.zip"));
    // 5000 bytes is more than the stock list's 669, so a write that did not truncate would leave a
    // tail of x.
    ASSERT_TRUE(touch(list, QByteArray(5000, 'x')));
    ASSERT_TRUE(GameFolder::writeStockList(game.path()));
    EXPECT_EQ(bytesOf(list), stock); // truncated, not appended
}

TEST(GameFolder, ListedTestIsAPlainCaseSensitiveSubstring)
{
    QTemporaryDir game;
    struct Case
    {
        const char* list; // nullptr: no list file
        const char* name;
        bool listed;
    };
    // The match ignores line structure: Ahri.zip is found inside xAhri.zip, and x.zip\r\nAhri
    // matches across a line end. zip\r\nAh fails only because its text stops after the line end.
    // The empty name is a case of its own: QString::contains would find it in any text, but it
    // must not count as listed.
    const Case cases[] = {
        {"Aatrox.zip\r\nxAhri.zip\r\n", "Ahri.zip", true},
        {"Aatrox.zip\r\nahri.zip\r\n", "Ahri.zip", false},
        {"Ahri.zip", "Ahri.zip", true},
        {"Ahri.zip\n\nAatrox.zip", "Aatrox.zip", true},
        {"Aatrox.zip\r\n", "zip\r\nAh", false},
        {"Aatrox.zip\r\nAhri.zip\r\n", "x.zip\r\nAhri", true},
        {"Aatrox.zip\r\n", "", false},
        {"", "Ahri.zip", false},
        {nullptr, "Ahri.zip", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "(missing)");
        // The rows share one folder, so the list of the row before has to go, or the row without a
        // file would read it.
        QFile::remove(GameFolder::listPath(game.path()));
        if (c.list)
            ASSERT_TRUE(touch(GameFolder::listPath(game.path()), c.list));
        const QString text = GameFolder::readListText(game.path());
        // A missing list reads as empty text, the same as an empty file.
        EXPECT_EQ(text, QString::fromLatin1(c.list ? c.list : ""));
        EXPECT_EQ(GameFolder::isListed(text, QString::fromLatin1(c.name)), c.listed);
        // The index for many names answers as the plain test does.
        EXPECT_EQ(GameFolder::ListedNames(text).contains(QString::fromLatin1(c.name)), c.listed);
    }
}

TEST(GameFolder, NoGameDirBuildsNoPaths)
{
    EXPECT_FALSE(GameFolder::isGameDir(QString()));
    // Joined like any other folder, an empty one would give /Game/ClientZips.txt, a path at the
    // root of the file system. An empty result keeps callers from reading or writing there.
    EXPECT_EQ(GameFolder::listPath(QString()), QString());
    EXPECT_EQ(GameFolder::archivePath(QString(), QStringLiteral("a.zip")), QString());
    EXPECT_FALSE(GameFolder::writeStockList(QString()));
    EXPECT_EQ(GameFolder::readListText(QString()), QString());
}

class ResolveGameDirTest : public ::testing::Test
{
protected:
    QTemporaryDir m_root;
    QString m_game;  // a real game folder
    QString m_other; // a folder without the marker
    QString m_runDir;

    void SetUp() override
    {
        m_game = QDir(m_root.path()).filePath(QStringLiteral("英雄联盟"));
        m_other = QDir(m_root.path()).filePath(QStringLiteral("other"));
        m_runDir = QDir(m_root.path()).filePath(QStringLiteral("run"));
        // touch() creates the game folder along with the marker file, and that file is all that
        // sets it apart from m_other.
        ASSERT_TRUE(touch(QDir(m_game).filePath(GameFolder::MarkerFile)));
        ASSERT_TRUE(QDir().mkpath(m_other));
        ASSERT_TRUE(QDir().mkpath(m_runDir));
    }

    SettingsFile settings() const { return SettingsFile::inRunDir(m_runDir); }
    QString stored() const
    {
        // The fallback tells an absent key from one stored empty, which is what a cancelled dialog
        // leaves behind.
        return settings().read(QStringLiteral("Route"), QStringLiteral("GamePath"), QStringLiteral("(none)"));
    }
};

TEST_F(ResolveGameDirTest, Branches)
{
    using Icon = Prompter::Icon;
    const QString notFound = QStringLiteral("计算机中未检测到英雄联盟存在，请手动搜索。");
    const QString wrong = QStringLiteral("游戏路径选择错误，程序被强制关闭。");
    struct Case
    {
        const char* name;
        QByteArray configIni; // empty: no file
        QString registry;
        QStringList folders; // answers of the folder dialog
        QString gameDir;
        bool endProgram;
        QString stored;    // Route/GamePath afterwards, "(none)" when absent
        QStringList calls; // kind:caption:text of every prompt
        bool registryRead;
    };
    const QString info = QStringLiteral("message:Quillmark:") + notFound;
    const QString pick = QStringLiteral("pickFolder:请选择路径带有「英雄联盟」的目录。:");
    // The folder's name is Chinese and the settings are read as GBK, so plain UTF-8 bytes would
    // not give m_game back.
    const QByteArray storedGame =
        Gbk::encode(QStringLiteral("[Route]\r\nGamePath=") + m_game + QStringLiteral("\r\n"));
    const QByteArray storedOther =
        Gbk::encode(QStringLiteral("[Route]\r\nGamePath=") + m_other + QStringLiteral("\r\n"));
    // The sources are tried in order: stored folder, registry, folder dialog. A later one is asked
    // only when those before it gave no folder with the marker. Cancelling the dialog stores an
    // empty path over the wrong one and lets the program go on; choosing a wrong folder returns
    // that folder but ends the program.
    const Case cases[] = {
        {"stored folder stands", storedGame, m_game, {}, m_game, false, m_game, {}, false},
        {"registry found", {}, m_game, {}, m_game, false, m_game, {}, true},
        {"stored wrong, registry found", storedOther, m_game, {}, m_game, false, m_game, {}, true},
        {"empty stored text, folder chosen",
         "[Route]\r\nGamePath=\r\n",
         {},
         {m_game},
         m_game,
         false,
         m_game,
         {info, pick},
         true},
        {"registry wrong, dialog cancelled",
         storedOther,
         m_other,
         {QString()},
         QString(),
         false,
         QString(),
         {info, pick},
         true},
        {"wrong folder chosen",
         storedOther,
         {},
         {m_other},
         m_other,
         true,
         m_other,
         {info, pick, QStringLiteral("message:Quillmark:") + wrong},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settings().path());
        if (!c.configIni.isEmpty())
            ASSERT_TRUE(touch(settings().path(), c.configIni));
        // Taken after the row's file is in place and before the search, so that any write by the
        // search shows up in the comparison below.
        const QByteArray before = bytesOf(settings().path());

        ScriptedPrompter prompter;
        for (const QString& f : c.folders)
            prompter.folders.enqueue(f);
        bool registryRead = false;
        // Takes the place of the registry and notes that it was asked, so the first row can show
        // that a stored folder that stands leaves the registry unread.
        const auto registry = [&](const QString& value) {
            EXPECT_EQ(value, QStringLiteral("SOFTWARE\\Tencent\\LOL\\InstallPath"));
            registryRead = true;
            return c.registry;
        };
        const GameFolder::Resolution r = GameFolder::ResolveGameDir(settings(), prompter, registry);

        EXPECT_EQ(r.gameDir, c.gameDir);
        EXPECT_EQ(r.endProgram, c.endProgram);
        EXPECT_EQ(registryRead, c.registryRead);
        QStringList calls;
        for (const ScriptedPrompter::Call& call : prompter.calls) {
            calls << call.kind + QLatin1Char(':') + call.caption + QLatin1Char(':') + call.text;
            // Only the message about a wrong choice is an error; the one that leads to the folder
            // dialog is information.
            if (call.kind == QLatin1String("message"))
                EXPECT_EQ(call.icon, call.text == wrong ? Icon::Error : Icon::Information);
        }
        EXPECT_EQ(calls, c.calls);
        // The file must stay the same byte for byte in two cases: when the program is to end, and
        // when the stored folder stood, which shows in the registry not being read. In the other
        // rows the search has to store its outcome, even an empty one.
        if (c.endProgram || !c.registryRead)
            EXPECT_EQ(bytesOf(settings().path()), before); // nothing written
        else
            EXPECT_EQ(stored(), c.stored);
    }
}

TEST_F(ResolveGameDirTest, FindsTheGameThroughTheWinePrefixRegistry)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows asks its own registry API, not a Wine prefix's files (registry_win_test)";
#endif
    // A Wine prefix whose system.reg names the game (non-ASCII escaped as Wine writes it).
    const QString prefix = QDir(m_root.path()).filePath(QStringLiteral("prefix"));
    const QString game = QDir(prefix).filePath(QStringLiteral("drive_c/Program Files/Tencent/英雄联盟"));
    ASSERT_TRUE(touch(QDir(game).filePath(GameFolder::MarkerFile)));
    // Backslashes are escaped once for C++ and once for the registry file, so four of them here
    // are one in the path. The four \x codes spell 英雄联盟, the last folder of the path created
    // above.
    ASSERT_TRUE(
        touch(QDir(prefix).filePath(QStringLiteral("system.reg")),
              "WINE REGISTRY Version 2\n"
              ";; All keys relative to \\\\Machine\n\n"
              "[Software\\\\Tencent\\\\LOL] 1700000000\n"
              "#time=1d9f0a0b0c0d0e0\n"
              "\"InstallPath\"=\"C:\\\\Program Files\\\\Tencent\\\\\\x82f1\\x96c4\\x8054\\x76df\"\n"));
    // Put back straight after the search and before the checks, so that the changed prefix does
    // not reach other tests in this process.
    const QByteArray savedPrefix = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", prefix.toLocal8Bit());

    ScriptedPrompter prompter;
    // No registry function is passed, so the search uses its own default, which reads the prefix
    // set above.
    const GameFolder::Resolution r = GameFolder::ResolveGameDir(settings(), prompter);
    qputenv("WINEPREFIX", savedPrefix);

    // The found path is derived from a C: path through the prefix and may be spelled differently
    // from game, so both are made canonical. A folder that does not exist would give an empty path
    // and fail.
    EXPECT_EQ(QFileInfo(r.gameDir).canonicalFilePath(), QFileInfo(game).canonicalFilePath());
    EXPECT_FALSE(r.endProgram);
    EXPECT_TRUE(prompter.calls.isEmpty());
    EXPECT_EQ(stored(), r.gameDir);
}
} // namespace
