// StartupMount and StartupMounts: what a mount copies and lists, and every mount it refuses
// without writing.

#include "tests/engine/enginefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Checks each effect of one successful mount on its own: the copy, the untouched source, the list
// line, the hero name and the files left in Game.
TEST_F(EngineTest, MountCopiesTheArchiveListsItAndNamesTheHero)
{
    GameFolder g;
    const QString zip = g.archive(QStringLiteral("Ahri.zip"), heroArchive("Ahri"));
    // Read before the mount, so the copy and the source can both be compared with the bytes the
    // archive held before the call.
    const QByteArray source = readAll(zip);

    // ASSERT ends the test here on a refusal, because each check below presumes that the mount
    // took place.
    ASSERT_EQ(mount(g.gameDir(), zip), 1);

    EXPECT_EQ(readAll(g.game(QStringLiteral("Ahri.zip"))), source);
    EXPECT_EQ(readAll(zip), source) << "the source stays";
    EXPECT_EQ(readAll(g.list()), stockList + "Ahri.zip\r\n");
    EXPECT_EQ(lastName(), QStringLiteral("九尾妖狐"));
    // No temporary file is left beside the game's archives.
    // (The lock file beside the list stays.)
    EXPECT_EQ(QDir(g.gameDir() + QStringLiteral("/Game")).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("Ahri.zip"), lockFileName, QStringLiteral("ClientZips.txt")}));
    // An archive without pictures mounts without any.
    EXPECT_FALSE(QFileInfo::exists(pictures(QStringLiteral("Ahri.zip"))));
}

TEST_F(EngineTest, GameFolderWrittenWithBackslashesIsAccepted)
{
    GameFolder g;
    const QString zip = g.archive(QStringLiteral("Garen.zip"), heroArchive("Garen"));
    QString windowsStyle = g.gameDir();
    // Replaces every separator, also those of the temporary root. On POSIX a backslash is an
    // ordinary file name character, so the folder is found only if the engine converts the text
    // itself.
    windowsStyle.replace(QLatin1Char('/'), QLatin1Char('\\'));

    ASSERT_EQ(mount(windowsStyle, zip), 1);
    EXPECT_TRUE(QFileInfo::exists(g.game(QStringLiteral("Garen.zip"))));
    // The same backslash text goes through a second export, so the conversion is not tied to
    // mounting. Switching the skin off takes its line out again, which leaves exactly the stock
    // list.
    EXPECT_EQ(enable(windowsStyle, "Garen.zip", 0), 1);
    EXPECT_EQ(readAll(g.list()), stockList);
}

// Runs a table of unusable inputs. Each case gets a fresh folder, prepares it and must then answer
// 0 with its own reason and leave the tree as it was.
TEST_F(EngineTest, RefusedMountsReturnZeroAndWriteNothing)
{
    struct Case
    {
        const char* what;
        // False leaves out the Game subfolder, so the game folder itself exists but holds no place
        // for the copy.
        bool withGameFolder;
        int reason; // GetLastFailure's answer
        // Prepares the folder and returns {gameDir, zipPath}.
        std::function<QPair<QString, QString>(const GameFolder&)> prepare;
    };
    const QList<Case> cases = {
        {"missing archive", true, QMK_FAILURE_NOT_FOUND,
         [](const GameFolder& g) { return qMakePair(g.gameDir(), g.src("None.zip")); }},
        {"archive is a folder", true, QMK_FAILURE_NOT_A_SKIN,
         [](const GameFolder& g) {
             QDir().mkpath(g.src("Folder.zip"));
             return qMakePair(g.gameDir(), g.src("Folder.zip"));
         }},
        {"corrupt archive", true, QMK_FAILURE_NOT_A_SKIN,
         [](const GameFolder& g) {
             // The text starts with the signature of a zip entry, so looking at the first four
             // bytes is not enough to refuse it.
             writeAll(g.src("Corrupt.zip"),
                      "PK\x03\x04 this is no zip archive at all" + QByteArray(500, 'x'));
             return qMakePair(g.gameDir(), g.src("Corrupt.zip"));
         }},
        {"empty archive", true, QMK_FAILURE_NOT_A_SKIN,
         [](const GameFolder& g) { return qMakePair(g.gameDir(), g.archive("Empty.zip", ZipBuilder())); }},
        {"no Game folder", false, QMK_FAILURE_NOT_FOUND,
         [](const GameFolder& g) {
             return qMakePair(g.gameDir(), g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"game folder missing", true, QMK_FAILURE_NOT_FOUND,
         [](const GameFolder& g) {
             return qMakePair(g.root() + "/nowhere", g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"same name already in Game", true, QMK_FAILURE_NAME_TAKEN,
         [](const GameFolder& g) {
             // These bytes differ from the archive's, so an overwrite would show in the snapshot.
             writeAll(g.game("Ahri.zip"), "the game's own file");
             return qMakePair(g.gameDir(), g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"same name in Game is a dangling link", true, QMK_FAILURE_NAME_TAKEN,
         [](const GameFolder& g) {
             // The target is never created. A plain existence check follows the link and answers
             // false, so the name counts as taken only if the link itself is looked at.
             QFile::link(g.root() + "/gone", g.game("Ahri.zip"));
             return qMakePair(g.gameDir(), g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"name with ..", true, QMK_FAILURE_BAD_NAME,
         [](const GameFolder& g) {
             // The two dots stand inside the file name and are no path step, yet the mount is
             // refused all the same.
             return qMakePair(g.gameDir(), g.archive("Ahri..zip", heroArchive("Ahri")));
         }},
#ifndef Q_OS_WIN // a Windows file name cannot hold a line break
        {"name with a line break", true, QMK_FAILURE_BAD_NAME,
         [](const GameFolder& g) {
             // Written to the list as it stands, this name would become two lines, "Ahri" and
             // "x.zip".
             return qMakePair(g.gameDir(), g.archive("Ahri\r\nx.zip", heroArchive("Ahri")));
         }},
#endif
        {"empty game folder text", true, QMK_FAILURE_NOT_FOUND,
         [](const GameFolder& g) {
             return qMakePair(QString(), g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"empty archive path", true, QMK_FAILURE_NOT_FOUND,
         [](const GameFolder& g) { return qMakePair(g.gameDir(), QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder g(c.withGameFolder);
        const auto [gameDir, zip] = c.prepare(g);
        // Taken after prepare, so the files a case sets up belong to the expected state. It covers
        // the whole root, so a changed source archive would fail the case too.
        const auto before = snapshot(g.root());
        EXPECT_EQ(mount(gameDir, zip), 0);
        EXPECT_EQ(failure(), c.reason);
        EXPECT_EQ(snapshot(g.root()), before);
        // An empty relative path names the folder that holds all pictures, so not even that folder
        // may have been created.
        EXPECT_FALSE(QFileInfo::exists(pictures(QString())));
    }
    GameFolder g;
    const QString zip = g.archive("Ahri.zip", heroArchive("Ahri"));
    // Null pointers have to go to the exports directly: the QString helpers turn a null string
    // into an empty one, which is a different input.
    EXPECT_EQ(s_mount(nullptr, native(zip).constData()), 0);
    EXPECT_EQ(s_mount(native(g.gameDir()).constData(), nullptr), 0);
    EXPECT_EQ(s_uninstall(nullptr, "Ahri.zip"), 0);
    EXPECT_EQ(s_uninstall(native(g.gameDir()).constData(), nullptr), 0);
    EXPECT_EQ(s_enable(nullptr, "Ahri.zip", 1), 0);
    EXPECT_EQ(s_enable(native(g.gameDir()).constData(), nullptr, 0), 0);
}

// Makes the mount fail at the list. A copy left in Game would appear as an extra entry in the
// second snapshot.
TEST_F(EngineTest, ListThatCannotBeWrittenTakesTheCopiedArchiveBack)
{
    GameFolder g;
    // The file has to go first, since mkpath cannot create a folder where a file stands.
    QFile::remove(g.list());
    QDir().mkpath(g.list()); // a folder where the list should be: it cannot be read or replaced
    const QString zip = g.archive(QStringLiteral("Ahri.zip"), heroArchive("Ahri"));
    const auto before = snapshot(g.root());

    EXPECT_EQ(mount(g.gameDir(), zip), 0);
    EXPECT_EQ(snapshot(g.root()), before);
}

TEST_F(EngineTest, DuplicateNames)
{
    GameFolder g;
    // Two folders let two different sources carry the same file name, which is what decides the
    // name in Game.
    QDir().mkpath(g.src("a"));
    QDir().mkpath(g.src("b"));
    const QString first = g.archive(QStringLiteral("a/Ahri.zip"), heroArchive("Ahri"));
    // The extra entry makes this archive's bytes differ from the first one's, so the comparison
    // below would notice an overwrite.
    const QString second = g.archive(QStringLiteral("b/Ahri.zip"), heroArchive("Ahri").add("extra.txt", "x"));
    ASSERT_EQ(mount(g.gameDir(), first), 1);
    EXPECT_EQ(mount(g.gameDir(), second), 0) << "never overwrites";
    EXPECT_EQ(readAll(g.game(QStringLiteral("Ahri.zip"))), readAll(first));
    EXPECT_EQ(readAll(g.list()), stockList + "Ahri.zip\r\n");

    // A name that is already a line (a stock name here) is not listed a second time.
    const QString jinx = g.archive(QStringLiteral("Jinx.zip"), heroArchive("Jinx"));
    // The answer is 1 although the list stays the same: Jinx.zip is in stockList, but no such file
    // is in Game yet.
    ASSERT_EQ(mount(g.gameDir(), jinx), 1);
    EXPECT_EQ(lastName(), QStringLiteral("暴走萝莉"));
    EXPECT_EQ(readAll(g.list()), stockList + "Ahri.zip\r\n");
}

TEST_F(EngineTest, NonAsciiNameIsListedInGbk)
{
    GameFolder g;
    const QString name = QStringLiteral("九尾妖狐.zip");
    // The four characters take eight bytes here, two each. In UTF-8 they would take twelve, so a
    // list written in the wrong encoding cannot match.
    const QByteArray gbkLine = QByteArray("\xbe\xc5\xce\xb2\xd1\xfd\xba\xfc.zip\r\n");
    const QString zip = g.archive(name, heroArchive("Ahri"));

    ASSERT_EQ(mount(g.gameDir(), zip), 1);
    EXPECT_TRUE(QFileInfo::exists(g.game(name)));
    EXPECT_EQ(readAll(g.list()), stockList + gbkLine);

    // The name is passed in the file system's encoding while the line is in GBK, so each call must
    // convert it to find the line. Off, on and uninstall are run in turn.
    EXPECT_EQ(enable(g.gameDir(), native(name), 0), 1);
    EXPECT_EQ(readAll(g.list()), stockList);
    EXPECT_EQ(enable(g.gameDir(), native(name), 1), 1);
    EXPECT_EQ(readAll(g.list()), stockList + gbkLine);
    EXPECT_EQ(uninstall(g.gameDir(), native(name)), 1);
    EXPECT_EQ(readAll(g.list()), stockList);
    EXPECT_FALSE(QFileInfo::exists(g.game(name)));
}

TEST_F(EngineTest, MountOfManyAnswersPerArchiveAsMountsOneByOneDo)
{
    GameFolder g;
    QDir().mkpath(g.src("b"));
    writeAll(g.src("Corrupt.zip"), "PK\x03\x04 no zip" + QByteArray(300, 'x'));
    // The order matters: b/Ahri.zip is refused only because Ahri.zip was placed earlier in the
    // same call. The number is the answer expected for that archive.
    const QList<QPair<QString, int>> given = {
        {g.archive(QStringLiteral("Ahri.zip"), heroArchive("Ahri")), 1},
        {g.src("Corrupt.zip"), 0},
        {g.archive(QStringLiteral("Jinx.zip"), heroArchive("Jinx")), 1},    // already a stock line
        {g.archive(QStringLiteral("b/Ahri.zip"), heroArchive("Garen")), 0}, // the name is taken by now
        {g.src("Missing.zip"), 0},
        {g.archive(QStringLiteral("Garen.zip"), heroArchive("Garen")), 1},
    };
    // Owns the encoded bytes that pointers refers to, so it must live until the call has returned.
    QList<QByteArray> paths;
    std::vector<const char*> pointers;
    for (const auto& [path, expected] : given)
        paths << native(path);
    for (const QByteArray& path : paths)
        pointers.push_back(path.constData());
    // 7 is neither of the two answers, so a slot the call skipped would fail the check.
    std::vector<int> results(pointers.size(), 7);
    std::vector<const char*> names(pointers.size(), nullptr);

    // The return value counts the mounted archives: Ahri, Jinx and Garen make 3.
    EXPECT_EQ(s_mountMany(native(g.gameDir()).constData(), pointers.data(), int(pointers.size()),
                          results.data(), names.data()),
              3);
    for (qsizetype i = 0; i < given.size(); ++i)
        EXPECT_EQ(results[size_t(i)], given[i].second) << i;
    // New lines follow the order of the call. Jinx.zip adds none because it is a stock line.
    EXPECT_EQ(readAll(g.list()), stockList + "Ahri.zip\r\nGaren.zip\r\n");
    EXPECT_EQ(readAll(g.game(QStringLiteral("Ahri.zip"))), readAll(given[0].first));
    const QStringList expectedNames = {QStringLiteral("九尾妖狐"),    {}, QStringLiteral("暴走萝莉"), {}, {},
                                       QStringLiteral("德玛西亚之力")};
    // A slot left null reads as an empty string, so a refused archive may have either null or
    // empty text.
    for (qsizetype i = 0; i < given.size(); ++i)
        EXPECT_EQ(QString::fromLocal8Bit(names[size_t(i)]), expectedNames[i]) << i;
    // After a call for many, GetName answers for the last archive that was mounted.
    EXPECT_EQ(lastName(), QStringLiteral("德玛西亚之力"));
    EXPECT_EQ(QDir(g.gameDir() + QStringLiteral("/Game")).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("Ahri.zip"), lockFileName, QStringLiteral("ClientZips.txt"),
                           QStringLiteral("Garen.zip"), QStringLiteral("Jinx.zip")}));
    // Why each refused archive was refused.
    const int reasons[] = {QMK_FAILURE_NONE,       QMK_FAILURE_NOT_A_SKIN, QMK_FAILURE_NONE,
                           QMK_FAILURE_NAME_TAKEN, QMK_FAILURE_NOT_FOUND,  QMK_FAILURE_NONE};
    for (int i = 0; i < int(given.size()); ++i)
        EXPECT_EQ(failure(i), reasons[i]) << i;
    // The valid indexes are 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(failure(int(given.size())), QMK_FAILURE_NONE) << "beyond the call's archives";
}

TEST_F(EngineTest, MountOfManyTakesEveryPlacedArchiveBackWhenTheListCannotBeWritten)
{
    GameFolder g;
    QFile::remove(g.list());
    QDir().mkpath(g.list());
    const QByteArray ahri = native(g.archive(QStringLiteral("Ahri.zip"), heroArchive("Ahri")));
    const QByteArray garen = native(g.archive(QStringLiteral("Garen.zip"), heroArchive("Garen")));
    const char* pointers[] = {ahri.constData(), garen.constData()};
    int results[2] = {7, 7};
    // Taken once both source archives exist, so any difference later comes from the calls.
    const auto before = snapshot(g.root());

    EXPECT_EQ(s_mountMany(native(g.gameDir()).constData(), pointers, 2, results, nullptr), 0);
    // Both slots change from 7 to 0: an archive that was taken back is reported as not mounted.
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(snapshot(g.root()), before);

    // Calls that name nothing to do change nothing, and leave the results alone.
    EXPECT_EQ(s_mountMany(native(g.gameDir()).constData(), nullptr, 2, results, nullptr), 0);
    // The failed mount left 0 here, so 7 is put back to show that the call with a count of 0 does
    // not write to the slot.
    results[0] = 7;
    EXPECT_EQ(s_mountMany(native(g.gameDir()).constData(), pointers, 0, results, nullptr), 0);
    EXPECT_EQ(s_mountMany(native(g.gameDir()).constData(), pointers, 2, nullptr, nullptr), 0);
    EXPECT_EQ(results[0], 7);
    EXPECT_EQ(snapshot(g.root()), before);
}

} // namespace
