// The mounting engine through its C interface, on real temporary game folders. The built library
// is copied into a temporary RunDir and loaded from there, so the pictures it writes land in that
// folder and show that the engine finds its RunDir from the library, not from this program.

#include "tests/support/testenv.h"
#include "tests/engine/zipbuilder.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using StartupMountFn = int (*)(const char*, const char*);
using GetNameFn = const char* (*)();
using UninstallSkinFn = int (*)(const char*, const char*);
using EnableOperationFn = int (*)(const char*, const char*, int);
using UninstallSkinsFn = int (*)(const char*, const char* const*, int, int*);

// The list each GameFolder starts with. Tests build the expected content by appending lines to it,
// so its CRLF ends and its Jinx.zip line, used as a name that is already listed, matter to them.
const QByteArray stockList = "Aatrox.zip\r\nJinx.zip\r\nYasuo.zip\r\n";

// A file that cannot be opened reads as empty, the same as an empty file. Where the difference
// matters, a test has to check existence as well.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders first, so writing the list also creates Game. An existing file is
// replaced, and the answer is true only if all bytes were accepted.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives a path as the narrow bytes the exports take. The result owns the buffer: inside a call
// expression it lives until the call returns, but a pointer kept longer needs a named QByteArray.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Encodes into memory through a QBuffer. PNG is lossless, so tests can later compare exact
// colours.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every file and folder under a root with the files' bytes: "nothing written" means equal snapshots.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> out;
    // The System filter also brings in dangling links on POSIX. They cannot be opened and so
    // appear with empty bytes, which still lets a removed or replaced link show.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Keys are relative to the root, such as "game/Game/ClientZips.txt". Folders get a marker
        // value, so a new empty folder changes the map as well.
        out.insert(QDir(root).relativeFilePath(path), info.isDir() ? QByteArray("<folder>") : readAll(path));
    }
    return out;
}

// One temporary game folder "game" with Game/ClientZips.txt, and a folder "src" for archives.
class GameFolder final
{
public:
    // With true, writeAll creates game/Game on the way to the list. With false only game exists,
    // which is the case of a game folder without Game. The src folder is made either way.
    explicit GameFolder(bool withGameFolder = true)
    {
        if (withGameFolder)
            writeAll(list(), stockList);
        else
            QDir().mkpath(gameDir());
        QDir().mkpath(src(QString()));
    }
    QString root() const { return m_dir.path(); }
    QString gameDir() const { return m_dir.filePath(QStringLiteral("game")); }
    // Joins the name without checking it, so tests can also build nested paths such as
    // "sub/x.zip".
    QString game(const QString& name) const { return gameDir() + QStringLiteral("/Game/") + name; }
    QString list() const { return game(QStringLiteral("ClientZips.txt")); }
    QString src(const QString& name) const { return m_dir.filePath(QStringLiteral("src/") + name); }

    // Writes an archive into src and returns its path.
    QString archive(const QString& name, const ZipBuilder& zip) const
    {
        const QString path = src(name);
        // EXPECT records a failed write but goes on, so the path is returned either way.
        EXPECT_TRUE(zip.write(path));
        return path;
    }

private:
    // Removes the whole tree when the GameFolder ends, so its paths are of use only during its
    // lifetime. It also makes GameFolder impossible to copy, which is why it is passed by
    // reference.
    QTemporaryDir m_dir;
};

// Builds an archive whose paths name the hero, for "Ahri" starting with
// DATA/Characters/Ahri/Ahri.skn. The contents are filler and none of them is a PNG. It is returned
// by value, so a test can add more entries to its own copy.
ZipBuilder heroArchive(const QByteArray& hero)
{
    ZipBuilder zip;
    zip.add("DATA/Characters/" + hero + "/" + hero + ".skn", QByteArray(2000, 'm'))
        .add("DATA/Characters/" + hero + "/Skins/Skin01/" + hero + "_Skin01_TX_CM.dds",
             QByteArray(5000, 't'));
    return zip;
}

// Loads the engine once for the whole suite and keeps its exports as static function pointers.
// Tests have their own GameFolder but share the loaded library and its RunDir, so SetUp clears the
// pictures between them.
class EngineTest : public ::testing::Test
{
protected:
    // The steps depend on each other: the folder must exist before the copy, the copy before
    // loading, and loading before the exports can be resolved. A failed ASSERT leaves the later
    // pointers null.
    static void SetUpTestSuite()
    {
        s_runDir = new QTemporaryDir;
        const QString real = TestEnv::realEngineLibrary();
        // Keeps the library's own file name, so only its folder differs from the built one.
        const QString copy = QDir(s_runDir->path()).filePath(QFileInfo(real).fileName());
        ASSERT_TRUE(QFile::copy(real, copy)) << qPrintable(real);
        s_library = new QLibrary(copy);
        ASSERT_TRUE(s_library->load()) << qPrintable(s_library->errorString());
        s_mount = reinterpret_cast<StartupMountFn>(s_library->resolve("StartupMount"));
        s_getName = reinterpret_cast<GetNameFn>(s_library->resolve("GetName"));
        s_uninstall = reinterpret_cast<UninstallSkinFn>(s_library->resolve("UninstallSkin"));
        s_enable = reinterpret_cast<EnableOperationFn>(s_library->resolve("EnableOperation"));
        s_uninstallMany = reinterpret_cast<UninstallSkinsFn>(s_library->resolve("UninstallSkins"));
        // resolve answers null for a symbol it does not find, so a renamed or dropped export stops
        // the suite here instead of crashing in a test.
        ASSERT_TRUE(s_mount && s_getName && s_uninstall && s_enable && s_uninstallMany);
    }
    static void TearDownTestSuite()
    {
        // The library object goes before the temporary folder, which holds the file it was loaded
        // from.
        delete s_library;
        delete s_runDir;
    }
    void SetUp() override
    {
        // Still null if the suite's setup stopped early; a test would otherwise call through a
        // null pointer.
        ASSERT_TRUE(s_mount);
        // Several tests use the same archive names. Pictures left by an earlier one would break
        // the checks that a mount wrote none.
        QDir(pictures(QString())).removeRecursively();
    }

    // Pictures lie under the RunDir, not under the game folder, so snapshot of a GameFolder does
    // not see them. An empty argument gives the folder that holds them all.
    static QString pictures(const QString& relative)
    {
        return QDir(s_runDir->path()).filePath(QStringLiteral("AvatarSkins/") + relative);
    }
    // The two temporary byte arrays last until the export has returned. A null QString arrives as
    // an empty string, so tests of null pointers call s_mount themselves.
    static int mount(const QString& gameDir, const QString& zip)
    {
        return s_mount(native(gameDir).constData(), native(zip).constData());
    }
    // GetName answers in the caller's narrow encoding: UTF-8 on POSIX, the ANSI code page on
    // Windows; Qt's local 8-bit text is that encoding on both.
    static QString lastName() { return QString::fromLocal8Bit(s_getName()); }
    // The name is taken as bytes, not as a QString, so a test decides exactly what reaches the
    // export.
    static int uninstall(const QString& gameDir, const QByteArray& name)
    {
        return s_uninstall(native(gameDir).constData(), name.constData());
    }
    static int enable(const QString& gameDir, const QByteArray& name, int on)
    {
        return s_enable(native(gameDir).constData(), name.constData(), on);
    }

    // Static because SetUpTestSuite runs once, before any test object exists. Everything stays
    // null until then.
    static inline QTemporaryDir* s_runDir = nullptr;
    static inline QLibrary* s_library = nullptr;
    static inline StartupMountFn s_mount = nullptr;
    static inline GetNameFn s_getName = nullptr;
    static inline UninstallSkinFn s_uninstall = nullptr;
    static inline EnableOperationFn s_enable = nullptr;
    static inline UninstallSkinsFn s_uninstallMany = nullptr;
};

TEST_F(EngineTest, MountCopiesTheArchiveListsItAndNamesTheHero)
{
    GameFolder g;
    const QString zip = g.archive(QStringLiteral("Ahri.zip"), heroArchive("Ahri"));
    const QByteArray source = readAll(zip);

    // Nothing below makes sense without a mounted archive, so a refusal ends the test.
    ASSERT_EQ(mount(g.gameDir(), zip), 1);

    EXPECT_EQ(readAll(g.game(QStringLiteral("Ahri.zip"))), source);
    EXPECT_EQ(readAll(zip), source) << "the source stays";
    EXPECT_EQ(readAll(g.list()), stockList + "Ahri.zip\r\n");
    EXPECT_EQ(lastName(), QStringLiteral("九尾妖狐"));
    // No temporary file is left beside the game's archives.
    EXPECT_EQ(QDir(g.gameDir() + QStringLiteral("/Game")).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("Ahri.zip"), QStringLiteral("ClientZips.txt")}));
    // An archive without pictures mounts without any.
    EXPECT_FALSE(QFileInfo::exists(pictures(QStringLiteral("Ahri.zip"))));
}

TEST_F(EngineTest, GameFolderWrittenWithBackslashesIsAccepted)
{
    GameFolder g;
    const QString zip = g.archive(QStringLiteral("Garen.zip"), heroArchive("Garen"));
    QString windowsStyle = g.gameDir();
    // The rewritten path is used for mount and enable, while the checks keep using the normal one.
    // Both must therefore lead to the same folder.
    windowsStyle.replace(QLatin1Char('/'), QLatin1Char('\\'));

    ASSERT_EQ(mount(windowsStyle, zip), 1);
    EXPECT_TRUE(QFileInfo::exists(g.game(QStringLiteral("Garen.zip"))));
    EXPECT_EQ(enable(windowsStyle, "Garen.zip", 0), 1);
    EXPECT_EQ(readAll(g.list()), stockList);
}

TEST_F(EngineTest, RefusedMountsReturnZeroAndWriteNothing)
{
    // One refused input: a label for the trace, the kind of folder to build, and a function that
    // sets it up and gives the two arguments for mount.
    struct Case
    {
        const char* what;
        bool withGameFolder;
        // Prepares the folder and returns {gameDir, zipPath}.
        std::function<QPair<QString, QString>(const GameFolder&)> prepare;
    };
    const QList<Case> cases = {
        {"missing archive", true,
         [](const GameFolder& g) { return qMakePair(g.gameDir(), g.src("None.zip")); }},
        {"archive is a folder", true,
         [](const GameFolder& g) {
             QDir().mkpath(g.src("Folder.zip"));
             return qMakePair(g.gameDir(), g.src("Folder.zip"));
         }},
        {"corrupt archive", true,
         [](const GameFolder& g) {
             // Begins like a zip entry but holds no archive structure, so it takes more than a
             // look at the first bytes to refuse it.
             writeAll(g.src("Corrupt.zip"),
                      "PK\x03\x04 this is no zip archive at all" + QByteArray(500, 'x'));
             return qMakePair(g.gameDir(), g.src("Corrupt.zip"));
         }},
        {"empty archive", true,
         [](const GameFolder& g) { return qMakePair(g.gameDir(), g.archive("Empty.zip", ZipBuilder())); }},
        {"no Game folder", false,
         [](const GameFolder& g) {
             return qMakePair(g.gameDir(), g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"game folder missing", true,
         [](const GameFolder& g) {
             return qMakePair(g.root() + "/nowhere", g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"same name already in Game", true,
         [](const GameFolder& g) {
             writeAll(g.game("Ahri.zip"), "the game's own file");
             return qMakePair(g.gameDir(), g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"same name in Game is a dangling link", true,
         [](const GameFolder& g) {
             // Nothing exists at the link's target, so a check that follows links would take the
             // name for free.
             QFile::link(g.root() + "/gone", g.game("Ahri.zip"));
             return qMakePair(g.gameDir(), g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"name with ..", true,
         [](const GameFolder& g) {
             return qMakePair(g.gameDir(), g.archive("Ahri..zip", heroArchive("Ahri")));
         }},
#ifndef Q_OS_WIN // a Windows file name cannot hold a line break
        {"name with a line break", true,
         [](const GameFolder& g) {
             // As a list entry this name would split at the line break into "Ahri" and "x.zip".
             return qMakePair(g.gameDir(), g.archive("Ahri\r\nx.zip", heroArchive("Ahri")));
         }},
#endif
        {"empty game folder text", true,
         [](const GameFolder& g) {
             return qMakePair(QString(), g.archive("Ahri.zip", heroArchive("Ahri")));
         }},
        {"empty archive path", true, [](const GameFolder& g) { return qMakePair(g.gameDir(), QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps one case's leftovers from being the reason the next is
        // refused.
        GameFolder g(c.withGameFolder);
        const auto [gameDir, zip] = c.prepare(g);
        // Has to follow prepare, which may itself write files or links into the tree.
        const auto before = snapshot(g.root());
        EXPECT_EQ(mount(gameDir, zip), 0);
        EXPECT_EQ(snapshot(g.root()), before);
        EXPECT_FALSE(QFileInfo::exists(pictures(QString())));
    }
    GameFolder g;
    const QString zip = g.archive("Ahri.zip", heroArchive("Ahri"));
    // These calls skip the helpers, since a QString cannot carry a null pointer through to the
    // export.
    EXPECT_EQ(s_mount(nullptr, native(zip).constData()), 0);
    EXPECT_EQ(s_mount(native(g.gameDir()).constData(), nullptr), 0);
    EXPECT_EQ(s_uninstall(nullptr, "Ahri.zip"), 0);
    EXPECT_EQ(s_uninstall(native(g.gameDir()).constData(), nullptr), 0);
    EXPECT_EQ(s_enable(nullptr, "Ahri.zip", 1), 0);
    EXPECT_EQ(s_enable(native(g.gameDir()).constData(), nullptr, 0), 0);
}

TEST_F(EngineTest, ListThatCannotBeWrittenTakesTheCopiedArchiveBack)
{
    GameFolder g;
    QFile::remove(g.list());
    // A folder at the list's path makes the list fail while Game itself can still take the copy.
    // The equal snapshots then show that no copy remains.
    QDir().mkpath(g.list()); // a folder where the list should be: it cannot be read or replaced
    const QString zip = g.archive(QStringLiteral("Ahri.zip"), heroArchive("Ahri"));
    const auto before = snapshot(g.root());

    EXPECT_EQ(mount(g.gameDir(), zip), 0);
    EXPECT_EQ(snapshot(g.root()), before);
}

TEST_F(EngineTest, DuplicateNames)
{
    GameFolder g;
    QDir().mkpath(g.src("a"));
    QDir().mkpath(g.src("b"));
    const QString first = g.archive(QStringLiteral("a/Ahri.zip"), heroArchive("Ahri"));
    // Same file name but one entry more, so the two archives differ in bytes and an overwrite
    // could be seen.
    const QString second = g.archive(QStringLiteral("b/Ahri.zip"), heroArchive("Ahri").add("extra.txt", "x"));
    ASSERT_EQ(mount(g.gameDir(), first), 1);
    EXPECT_EQ(mount(g.gameDir(), second), 0) << "never overwrites";
    EXPECT_EQ(readAll(g.game(QStringLiteral("Ahri.zip"))), readAll(first));
    EXPECT_EQ(readAll(g.list()), stockList + "Ahri.zip\r\n");

    // A name that is already a line (a stock name here) is not listed a second time.
    const QString jinx = g.archive(QStringLiteral("Jinx.zip"), heroArchive("Jinx"));
    ASSERT_EQ(mount(g.gameDir(), jinx), 1);
    EXPECT_EQ(lastName(), QStringLiteral("暴走萝莉"));
    EXPECT_EQ(readAll(g.list()), stockList + "Ahri.zip\r\n");
}

TEST_F(EngineTest, NonAsciiNameIsListedInGbk)
{
    GameFolder g;
    const QString name = QStringLiteral("九尾妖狐.zip");
    const QByteArray gbkLine = QByteArray("\xbe\xc5\xce\xb2\xd1\xfd\xba\xfc.zip\r\n");
    const QString zip = g.archive(name, heroArchive("Ahri"));

    ASSERT_EQ(mount(g.gameDir(), zip), 1);
    EXPECT_TRUE(QFileInfo::exists(g.game(name)));
    EXPECT_EQ(readAll(g.list()), stockList + gbkLine);

    // The argument is in the file system's encoding and the stored line in GBK. Comparing the raw
    // bytes of the two would not find the line.
    EXPECT_EQ(enable(g.gameDir(), native(name), 0), 1);
    EXPECT_EQ(readAll(g.list()), stockList);
    EXPECT_EQ(enable(g.gameDir(), native(name), 1), 1);
    EXPECT_EQ(readAll(g.list()), stockList + gbkLine);
    EXPECT_EQ(uninstall(g.gameDir(), native(name)), 1);
    EXPECT_EQ(readAll(g.list()), stockList);
    EXPECT_FALSE(QFileInfo::exists(g.game(name)));
}

TEST_F(EngineTest, EnableAndDisableAreIdempotentAndKeepTheArchive)
{
    GameFolder g;
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Lux.zip"), heroArchive("Lux"))), 1);
    const QByteArray archive = readAll(g.game(QStringLiteral("Lux.zip")));

    // The second round starts from a list that already lacks the line. It must answer 1 again and
    // change neither the list nor the archive.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(enable(g.gameDir(), "Lux.zip", 0), 1);
        EXPECT_EQ(readAll(g.list()), stockList);
        EXPECT_EQ(readAll(g.game(QStringLiteral("Lux.zip"))), archive);
    }
    // The second round would reveal a duplicate, because the expected list holds Lux.zip once.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(enable(g.gameDir(), "Lux.zip", 1), 1);
        EXPECT_EQ(readAll(g.list()), stockList + "Lux.zip\r\n");
    }

    // Listing needs the archive; unlisting a name that is not there is already done.
    const auto before = snapshot(g.root());
    // The two directions differ for a missing archive: switching on answers 0, switching off
    // answers 1 because the wanted state already holds.
    EXPECT_EQ(enable(g.gameDir(), "Missing.zip", 1), 0);
    EXPECT_EQ(enable(g.gameDir(), "Missing.zip", 0), 1);
    EXPECT_EQ(snapshot(g.root()), before);

    // A list that cannot be written is a failure.
    GameFolder broken;
    // The archive is put in place so that the 0 below comes from the list and not from a missing
    // file.
    writeAll(broken.game(QStringLiteral("Lux.zip")), "zip");
    QFile::remove(broken.list());
    QDir().mkpath(broken.list());
    EXPECT_EQ(enable(broken.gameDir(), "Lux.zip", 1), 0);
}

TEST_F(EngineTest, UninstallRemovesArchiveAndLine)
{
    GameFolder g;
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Zed.zip"), heroArchive("Zed"))), 1);
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 1);
    EXPECT_FALSE(QFileInfo::exists(g.game(QStringLiteral("Zed.zip"))));
    EXPECT_EQ(readAll(g.list()), stockList);
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 1) << "both already gone";

    // Only the line left (archive deleted by hand), or only the archive (disabled skin).
    writeAll(g.list(), stockList + "Zed.zip\r\n");
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 1);
    EXPECT_EQ(readAll(g.list()), stockList);
    writeAll(g.game(QStringLiteral("Zed.zip")), "zip");
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 1);
    EXPECT_FALSE(QFileInfo::exists(g.game(QStringLiteral("Zed.zip"))));

    // A folder of that name is not an archive the engine placed: left alone, reported.
    QDir().mkpath(g.game(QStringLiteral("Zed.zip")));
    // The answer is 0 although the list has no such line: what counts is that something of that
    // name is still in Game.
    EXPECT_EQ(uninstall(g.gameDir(), "Zed.zip"), 0);
    EXPECT_TRUE(QFileInfo(g.game(QStringLiteral("Zed.zip"))).isDir());
}

// Sends names of every kind in one call and compares answers, files and list. The loop over cases
// builds the files and two lists, one to start from and one expected afterwards.
TEST_F(EngineTest, UninstallOfManyAnswersPerNameAsUninstallDoes)
{
    GameFolder g;
    struct Case
    {
        const char* name; // null: a null entry
        bool listed;
        // What the test places in Game under the name before the call.
        enum { Nothing, Archive, Folder } inGame;
        int result;
    };
    // clang-format off
    const Case cases[] = {
        {"Ahri.zip", true, Case::Archive, 1},
        {"OnlyListed.zip", true, Case::Nothing, 1},
        {"Disabled.zip", false, Case::Archive, 1},
        {"Gone.zip", false, Case::Nothing, 1},
        {"Ahri.zip", false, Case::Nothing, 1}, // the same name again: already gone
        {"ClientZips.txt", false, Case::Nothing, 0},
        {"clientzips.TXT. ", true, Case::Archive, 0},
        {"x.zip:stream", true, Case::Archive, 0},
        {"../victim.zip", true, Case::Nothing, 0},
        {"sub\\x.zip", true, Case::Nothing, 0},
        {"", false, Case::Nothing, 0},
        {nullptr, false, Case::Nothing, 0},
        {"Folder.zip", true, Case::Folder, 0},
        {"九尾妖狐.zip", true, Case::Archive, 1},
    };
    // clang-format on
    QByteArray list = stockList;
    // The list expected after the call. Of the eight listed names four keep their line, those
    // refused for the name itself. Folder.zip is answered with 0 too, but its line goes.
    QByteArray keptList = stockList;
    std::vector<const char*> names;
    QList<QByteArray> encoded;
    for (const Case& c : cases) {
        // A null name still adds an empty entry, so encoded and cases share the same indexes. The
        // null itself is put back when the pointers are collected.
        encoded << (c.name ? native(QString::fromUtf8(c.name)) : QByteArray());
        const QString path = c.name ? g.game(QString::fromUtf8(c.name)) : QString();
        // Something already found under the name is not overwritten. Where the file system ignores
        // case or trailing dots, that can be the list itself.
        if (c.inGame == Case::Archive && !QFileInfo::exists(path))
            writeAll(path, "zip");
        if (c.inGame == Case::Folder)
            QDir().mkpath(path);
        // The list holds names in GBK; a refused name keeps its line, byte for byte.
        const QByteArray gbk = c.name == QByteArray("九尾妖狐.zip")
                                   ? QByteArray("\xbe\xc5\xce\xb2\xd1\xfd\xba\xfc.zip")
                                   : QByteArray(c.name ? c.name : "");
        if (c.listed) {
            list += gbk + "\r\n";
            if (c.result == 0 && c.inGame != Case::Folder)
                keptList += gbk + "\r\n";
        }
    }
    // Written only now, when the loop has collected all lines. It also replaces anything the loop
    // may have put at that path.
    writeAll(g.list(), list);
    // Seen from Game, "../victim.zip" is exactly this file, so a name that got through would
    // delete it.
    writeAll(g.gameDir() + QStringLiteral("/victim.zip"), "outside Game");
    // Pointers are taken after encoded is complete, and encoded outlives the call.
    for (int i = 0; i < encoded.size(); ++i)
        names.push_back(cases[i].name ? encoded[i].constData() : nullptr);

    // -1 is neither answer, so a slot that was not filled would show. The expected total of 6
    // includes the second Ahri.zip and Gone.zip, since a name with nothing left to remove also
    // counts as done.
    std::vector<int> results(names.size(), -1);
    EXPECT_EQ(
        s_uninstallMany(native(g.gameDir()).constData(), names.data(), int(names.size()), results.data()), 6);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(cases[i].name ? cases[i].name : "(null)");
        EXPECT_EQ(results[i], cases[i].result);
        // Skips entries for which nothing was placed. The null test has to come first because the
        // next one reads the name's first character.
        if (!cases[i].name || !*cases[i].name || cases[i].inGame == Case::Nothing)
            continue;
        const QFileInfo inGame(g.game(QString::fromUtf8(cases[i].name)));
        // Refused files and the folder must still exist; those answered with 1 must be gone.
        EXPECT_EQ(inGame.exists(), cases[i].result == 0) << "removed exactly when answered 1";
    }
    // As UninstallSkin does, a folder of a listed name loses its line but stays.
    EXPECT_EQ(readAll(g.list()), keptList);
    EXPECT_TRUE(QFileInfo(g.game(QStringLiteral("Folder.zip"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(g.gameDir() + QStringLiteral("/victim.zip")));
}

TEST_F(EngineTest, UninstallOfManyChangesNothingWhenTheListCannotBeWrittenOrTheCallIsEmpty)
{
    GameFolder g;
    writeAll(g.game(QStringLiteral("Ahri.zip")), "zip");
    writeAll(g.game(QStringLiteral("Lux.zip")), "zip");
    writeAll(g.list(), stockList + "Ahri.zip\r\n");
    // One name is listed and the other lies in Game without a line, so both kinds are covered.
    const char* names[] = {"Ahri.zip", "Lux.zip"};
    int results[] = {-1, -1};
    const QByteArray gameDir = native(g.gameDir());

    const auto before = snapshot(g.root());
    // Separates two kinds of failure. Without names or a count there is nothing to answer, and the
    // slots keep -1. With names but an unusable game folder, each name gets 0.
    EXPECT_EQ(s_uninstallMany(gameDir.constData(), names, 0, results), 0);
    EXPECT_EQ(s_uninstallMany(gameDir.constData(), nullptr, 2, results), 0);
    EXPECT_EQ(s_uninstallMany(gameDir.constData(), names, 2, nullptr), 0);
    EXPECT_EQ(results[0], -1) << "results untouched without names";
    EXPECT_EQ(s_uninstallMany("", names, 2, results), 0);
    // src/none is never created, so this is a well-formed path to a folder that does not exist.
    EXPECT_EQ(s_uninstallMany(native(g.src(QStringLiteral("none"))).constData(), names, 2, results), 0);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(snapshot(g.root()), before);

    // A list that cannot be read or replaced: no archive is deleted.
    QFile::remove(g.list());
    QDir().mkpath(g.list());
    // A new snapshot is needed because the list has just been turned into a folder. Both archives
    // are in it, so deleting either one would show.
    const auto broken = snapshot(g.root());
    EXPECT_EQ(s_uninstallMany(gameDir.constData(), names, 2, results), 0);
    EXPECT_EQ(snapshot(g.root()), broken);
}

TEST_F(EngineTest, OtherLinesAreKeptByteForByte)
{
    GameFolder g;
    writeAll(g.game(QStringLiteral("Ahri.zip")), "zip");
    // LF-only lines, near misses of the name, a duplicate line and no line end at the end.
    const QByteArray odd = "Aatrox.zip\r\nlf-only.zip\nAhri.zip \r\nxAhri.zip\r\nahri.zip\r\nAhri.zip\r\n"
                           "\r\nAhri.zip\nlast.zip";
    writeAll(g.list(), odd);

    // Only the two exact lines go, one ended by CRLF and one by LF. The variants with a trailing
    // space, a leading x or a small a stay, as does the blank line.
    EXPECT_EQ(enable(g.gameDir(), "Ahri.zip", 0), 1);
    EXPECT_EQ(readAll(g.list()),
              "Aatrox.zip\r\nlf-only.zip\nAhri.zip \r\nxAhri.zip\r\nahri.zip\r\n\r\nlast.zip");

    // The last line has no end, so a CRLF is put after last.zip before the new line. Otherwise the
    // two names would run together as "last.zipAhri.zip".
    EXPECT_EQ(enable(g.gameDir(), "Ahri.zip", 1), 1);
    EXPECT_EQ(
        readAll(g.list()),
        "Aatrox.zip\r\nlf-only.zip\nAhri.zip \r\nxAhri.zip\r\nahri.zip\r\n\r\nlast.zip\r\nAhri.zip\r\n");

    // A list whose last line is the name and has no line end.
    writeAll(g.list(), "Aatrox.zip\r\nAhri.zip");
    // The unended last line counts as listed, so nothing is added, not even the missing line end.
    EXPECT_EQ(enable(g.gameDir(), "Ahri.zip", 1), 1);
    EXPECT_EQ(readAll(g.list()), "Aatrox.zip\r\nAhri.zip");
    // Takes the name from the end of the list and leaves the CRLF of the line before it.
    EXPECT_EQ(uninstall(g.gameDir(), "Ahri.zip"), 1);
    EXPECT_EQ(readAll(g.list()), "Aatrox.zip\r\n");

    // A missing list is an empty one.
    QFile::remove(g.list());
    // The uninstall above deleted the archive, and a name can only be switched on while its
    // archive is in Game.
    writeAll(g.game(QStringLiteral("Ahri.zip")), "zip");
    EXPECT_EQ(enable(g.gameDir(), "Ahri.zip", 1), 1);
    EXPECT_EQ(readAll(g.list()), "Ahri.zip\r\n");
}

// Gives each name something to hit, a line in the list and for some a file, so a name that was
// accepted would change the snapshot.
TEST_F(EngineTest, FileNamesThatReachOutsideGameAreRefused)
{
    const QList<QByteArray> names = {"",         "..",      "../victim.zip", "sub/x.zip", "..\\victim.zip",
                                     "a\\b.zip", "x\ny.zip"};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        GameFolder g;
        // Reached from Game by "../victim.zip", and also by the backslash form where that is a
        // separator.
        writeAll(g.gameDir() + QStringLiteral("/victim.zip"), "not in Game");
        writeAll(g.game(QStringLiteral("sub/x.zip")), "nested");
        // The name goes in as raw text: the empty one gives a blank line, and "x\ny.zip" gives two
        // lines.
        writeAll(g.list(), stockList + name + "\r\n");
        const auto before = snapshot(g.root());
        EXPECT_EQ(uninstall(g.gameDir(), name), 0);
        // Switching off answers 1 for a harmless name that is not listed, so the 0 here shows that
        // the name itself was refused.
        EXPECT_EQ(enable(g.gameDir(), name, 0), 0);
        EXPECT_EQ(enable(g.gameDir(), name, 1), 0);
        EXPECT_EQ(snapshot(g.root()), before);
    }
}

TEST_F(EngineTest, TheArchiveListAndNamesWithAColonAreNeverTargets)
{
    // Each name lies in Game as a file of its own (the list itself among them) and is listed, so
    // an export that accepted it would delete the file or change the list.
    const QList<QByteArray> names = {"ClientZips.txt",
                                     "clientzips.TXT",
                                     "CLIENTZIPS.TXT. .",
                                     "ClientZips.txt ",
                                     "C:victim.zip",
                                     "x.zip:stream",
                                     ".",
                                     " ",
                                     ". ."};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        GameFolder g;
        // "." names Game itself, and other entries may do so where trailing dots and spaces are
        // dropped. A folder cannot be written as a file, so those names are only listed.
        if (!QFileInfo(g.game(QString::fromUtf8(name))).isDir())
            writeAll(g.game(QString::fromUtf8(name)), "zip");
        // Comes after the file is written, because for ClientZips.txt that file is the list and
        // now holds "zip".
        writeAll(g.list(), stockList + name + "\r\n");
        const auto before = snapshot(g.root());
        EXPECT_EQ(uninstall(g.gameDir(), name), 0);
        EXPECT_EQ(enable(g.gameDir(), name, 0), 0);
        EXPECT_EQ(enable(g.gameDir(), name, 1), 0);
        EXPECT_EQ(snapshot(g.root()), before);
    }

    // A source archive under the list's name is not mounted either.
    GameFolder g;
    // Covers only the game folder: the archive is created in src after this point and would change
    // a snapshot of the root.
    const auto before = snapshot(g.gameDir());
    EXPECT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("clientzips.txt"), heroArchive("Ahri"))), 0);
    EXPECT_EQ(snapshot(g.gameDir()), before);
}

// Mounts archives with chosen entry paths and compares the name reported. Covers letter case,
// several heroes in one archive, unknown folders and archives that name no hero.
TEST_F(EngineTest, HeroNameFromEntries)
{
    struct Case
    {
        // Also the last resort for the name: with no character folder inside, "MySkin.zip" gives
        // "MySkin".
        const char* archive;
        QList<QByteArray> entries;
        QString name;
    };
    // The hero with the most entries wins. In d.zip Khazix has two against one for Chogath; in
    // e.zip Ahri has three, counting the lower-case spelling, against one for Jinx. An unknown
    // folder such as Zzyzx gives its own name. In i.zip Annie and AnnieTibbers together reach
    // three, no more than SRU_Baron, and Annie still wins.
    const QList<Case> cases = {
        {"a.zip", {"DATA/Characters/Tristana/Tristana.skn"}, QStringLiteral("麦林炮手")},
        {"b.zip", {"data/characters/GAREN/garen.dds"}, QStringLiteral("德玛西亚之力")},
        {"c.zip", {"DATA/Characters/MonkeyKing/a.dds"}, QStringLiteral("齐天大圣")},
        {"d.zip",
         {"DATA/Characters/Chogath/a.dds", "DATA/Characters/Khazix/a.dds", "DATA/Characters/Khazix/b.dds"},
         QStringLiteral("虚空掠夺者")},
        {"e.zip",
         {"DATA/Characters/Jinx/a.dds", "DATA/Characters/Ahri/a.dds", "DATA/Characters/Ahri/b.dds",
          "DATA/Characters/ahri/c.dds"},
         QStringLiteral("九尾妖狐")},
        {"f.zip", {"Characters/FiddleSticks/Skins/x.dds"}, QStringLiteral("远古恐惧")},
        {"g.zip", {"DATA/Characters/Velkoz/"}, QStringLiteral("虚空之眼")},
        {"h.zip", {"DATA/Characters/Zzyzx/zzyzx.skn"}, QStringLiteral("Zzyzx")},
        // Companion objects count for their hero; known heroes beat monsters and minions.
        {"i.zip",
         {"DATA/Characters/AnnieTibbers/a.dds", "DATA/Characters/AnnieTibbers/b.dds",
          "DATA/Characters/SRU_Baron/a.dds", "DATA/Characters/SRU_Baron/b.dds",
          "DATA/Characters/SRU_Baron/c.dds", "DATA/Characters/Annie/a.dds"},
         QStringLiteral("黑暗之女")},
        {"MySkin.zip", {"readme.txt", "DATA/Characters/notafolder.dds"}, QStringLiteral("MySkin")},
        {"皮肤包.zip", {"textures/a.dds"}, QStringLiteral("皮肤包")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        GameFolder g;
        ZipBuilder zip;
        // The content is the same few bytes for each entry, so only the paths can lead to the
        // name.
        for (const QByteArray& entry : c.entries)
            zip.add(entry, "data");
        ASSERT_EQ(mount(g.gameDir(), g.archive(QString::fromUtf8(c.archive), zip)), 1);
        EXPECT_EQ(lastName(), c.name);
    }
}

TEST_F(EngineTest, PreviewPicturesFromThePngInTheArchive)
{
    GameFolder g;
    // Twice as high as wide and of one colour, so the scaled sizes are easy to work out and
    // scaling does not alter a pixel's colour.
    QImage art(300, 600, QImage::Format_ARGB32);
    art.fill(QColor(200, 30, 40));
    // A larger picture without a telling name loses to the loading-screen art.
    QImage noise(400, 400, QImage::Format_ARGB32);
    // Random pixels hardly compress, so this PNG has far more bytes than the single-colour art,
    // although 400 x 400 is fewer pixels than 300 x 600. The mask makes each pixel opaque.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
    ZipBuilder zip = heroArchive("Ahri");
    zip.add("DATA/Particles/glow.png", pngBytes(noise))
        .add("DATA/Characters/Ahri/Skins/Skin01/AhriLoadScreen_1.png", pngBytes(art));
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Ahri.zip"), zip)), 1);

    // Each mount with a usable picture writes two files into a folder named after the archive: the
    // small one, and a large one with a 2 after the name.
    const QImage small(pictures(QStringLiteral("Ahri.zip/Ahri.zip.png")));
    const QImage large(pictures(QStringLiteral("Ahri.zip/Ahri.zip2.png")));
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(large.isNull());
    // The ratio of 300 x 600 is kept: a height of 64 gives a width of 32, and a height of 410
    // gives 205.
    EXPECT_EQ(small.size(), QSize(32, 64));
    EXPECT_EQ(large.size(), QSize(205, 410));
    // The colour tells the two sources apart: the art is this colour throughout, while the noise
    // picture is random.
    EXPECT_EQ(large.pixelColor(100, 200), QColor(200, 30, 40));
    EXPECT_EQ(small.pixelColor(10, 10), QColor(200, 30, 40));
}

TEST_F(EngineTest, BrokenPicturesAreSkipped)
{
    GameFolder g;
    // Starts with a valid PNG signature followed by filler, so it passes for a picture until it is
    // decoded.
    const QByteArray broken = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, '\x07');
    QImage icon(20, 10, QImage::Format_RGB32);
    icon.fill(Qt::blue);

    ZipBuilder onlyBroken = heroArchive("Lux");
    onlyBroken.add("DATA/Characters/Lux/LuxLoadScreen.png", broken).add("notes/readme.png", "not a picture");
    // Pictures are optional: the mount answers 1 and the hero is named although neither picture
    // can be used.
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Lux.zip"), onlyBroken)), 1);
    EXPECT_EQ(lastName(), QStringLiteral("光辉女郎"));
    // Not even an empty folder may be left for an archive without a usable picture.
    EXPECT_FALSE(QFileInfo::exists(pictures(QStringLiteral("Lux.zip"))));

    ZipBuilder withGood = heroArchive("Ezreal");
    // The broken entry has the telling name, so the plain icon is used only if the engine goes on
    // to the next picture after a failed one.
    withGood.add("DATA/Characters/Ezreal/EzrealLoadScreen.png", broken).add("icon.png", pngBytes(icon));
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Ezreal.zip"), withGood)), 1);
    const QImage large(pictures(QStringLiteral("Ezreal.zip/Ezreal.zip2.png")));
    EXPECT_EQ(large.size(), QSize(20, 10)) << "small pictures are not enlarged";
    EXPECT_EQ(large.pixelColor(5, 5), QColor(Qt::blue));
}

} // namespace
