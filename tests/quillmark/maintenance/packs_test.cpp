/*
 * Checks pack mounting and clearing against real files in temporary folders. A voice pack is
 * unpacked and its folders are swapped with the game's own, while a map pack is copied in under
 * one fixed archive name; the name of each is remembered under Mt in the settings. The calls
 * return a PackOutcome, and the tests compare it with the disk, mostly through a tree() snapshot
 * taken beforehand, because a refused or failed pack must leave the game folder as it was. Free
 * space and engine calls are passed in as functions, so a test can set a drive's limit or count
 * the calls.
 */
#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/settings/makerconfig.h"
#include "common/settings/settingsfile.h"
#include "quillmark/maintenance/mappack.h"
#include "quillmark/maintenance/packcatalog.h"
#include "quillmark/maintenance/packchecks.h"
#include "quillmark/maintenance/packjob.h"
#include "quillmark/maintenance/voicepack.h"
#include "quillmark/maintenance/zipextractor.h"
#include "tests/quillmark/maintenance/zipfixture.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace qmk;
using namespace quillmark;

namespace {
// Creates the parent folders, which QFile would not do, then writes the bytes; an empty array
// gives an empty file. A failed open ends this helper but not the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing the result with a known text also
// proves that the file is there.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `root`, relative, sorted: a snapshot to compare before and after.
QStringList tree(const QString& root)
{
    QStringList out;
    // Folders and hidden entries are included, so an empty folder left behind shows up as a
    // difference. Just the names are recorded: where contents matter, the tests read the files
    // themselves.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order, so without sorting two equal trees could compare as
    // different.
    out.sort();
    return out;
}

// Gives each test a fresh game folder with the marker file, the stock client list and one original
// file in each voice folder. Packs are written to a folder of their own, so building one does not
// alter a snapshot of the game folder. The run folder takes the settings and the temporary unpack
// folder SOU_1.
class PackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_gameDir = m_game.path();
        writeBytes(m_game.filePath(GameFolder::MarkerFile), {});
        writeBytes(GameFolder::listPath(m_gameDir), GameFolder::StockClientZips());
        // The game's own voice folders, each with one file that names it.
        for (const VoicePack::Pair& p : VoicePack::Pairs(m_gameDir, m_run.path()))
            writeBytes(p.gameFolder + QStringLiteral("/original.wav"),
                       "game " + QFileInfo(p.gameFolder).fileName().toUtf8());
    }

    // Writes a pack and returns its path. It uses EXPECT_TRUE because ASSERT_TRUE cannot be used
    // in a function that returns a value.
    QString sou(const QString& name, const QList<ZipFixtureEntry>& entries)
    {
        const QString path = m_packs.filePath(name);
        EXPECT_TRUE(WriteZip(path, entries));
        return path;
    }
    // A pack with all four folders and one file in each, plus a bare entry for the folder
    // Characters. The free-space test adds up the lengths of these four texts by hand, so a change
    // here has to be made there as well.
    QString full()
    {
        return sou(QStringLiteral("韩服.sou"), {{"champions/Ahri.wav", "pack champions"},
                                                {"tutorial/t.wav", "pack tutorial"},
                                                {"Characters/", {}},
                                                {"Characters/Ahri/vo.wem", "pack characters"},
                                                {"Shared/s.wem", "pack shared"}});
    }
    // A map pack is a plain zip too, so the same writer serves; the name passed in carries the
    // ".map" suffix.
    QString mapZip(const QString& name, const QByteArray& data)
    {
        return sou(name, {{"DATA/Maps/map.bin", data}});
    }
    // What a refused pack must leave: the game folder as it was, no unpack folder, no setting.
    void expectUntouched(const QStringList& gameBefore, const QString& trace)
    {
        EXPECT_EQ(tree(m_gameDir), gameBefore) << trace.toStdString();
        EXPECT_FALSE(QFileInfo::exists(m_run.filePath(QStringLiteral("SOU_1")))) << trace.toStdString();
        EXPECT_EQ(setting(QStringLiteral("Sou")), QStringLiteral("未挂载")) << trace.toStdString();
        EXPECT_EQ(setting(QStringLiteral("Map")), QStringLiteral("未挂载")) << trace.toStdString();
    }
    // The fallback is the text for "not mounted", so a missing key and that very text give the
    // same answer.
    QString setting(const QString& key)
    {
        return SettingsFile::inRunDir(m_run.path()).read(QStringLiteral("Mt"), key, QStringLiteral("未挂载"));
    }

    QTemporaryDir m_game;
    QTemporaryDir m_run;
    QTemporaryDir m_packs;
    QString m_gameDir;
};

TEST_F(PackTest, VoiceMountReplacesAndClearRestoresEveryPair)
{
    // Taken before the mount, so the comparison after the clear shows whether the round trip
    // leaves something behind.
    const QStringList before = tree(m_gameDir);
    QList<int> progress;
    const PackOutcome mounted =
        VoicePack::Mount(m_gameDir, m_run.path(), full(), [&](int p) { progress << p; });
    ASSERT_TRUE(mounted.ok) << mounted.error.toStdString();
    EXPECT_EQ(mounted.name, QStringLiteral("韩服"));
    EXPECT_EQ(setting(QStringLiteral("Sou")), QStringLiteral("韩服"));
    const auto pairs = VoicePack::Pairs(m_gameDir, m_run.path());
    EXPECT_EQ(readBytes(pairs[0].gameFolder + QStringLiteral("/Ahri.wav")), QByteArray("pack champions"));
    EXPECT_EQ(readBytes(pairs[2].gameFolder + QStringLiteral("/Ahri/vo.wem")), QByteArray("pack characters"));
    // Each original names its own folder, so this also catches originals that ended up in the
    // wrong backup.
    for (const auto& p : pairs)
        EXPECT_EQ(readBytes(p.backupFolder + QStringLiteral("/original.wav")),
                  "game " + QFileInfo(p.gameFolder).fileName().toUtf8());
    // The unpack folder is temporary and must be gone after a success as well.
    EXPECT_FALSE(QFileInfo::exists(m_run.filePath(QStringLiteral("SOU_1"))));
    // Extraction drives 0..50, then five steps of 10.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), 0);
    EXPECT_TRUE(progress.contains(50));
    EXPECT_EQ(progress.mid(progress.size() - 5), (QList<int>{60, 70, 80, 90, 100}));
    // Progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    QList<int> clearProgress;
    const PackOutcome cleared =
        VoicePack::Clear(m_gameDir, m_run.path(), QStringLiteral("韩服"), [&](int p) { clearProgress << p; });
    ASSERT_TRUE(cleared.ok) << cleared.error.toStdString();
    EXPECT_EQ(cleared.name, QStringLiteral("韩服"));
    // Clearing has four folder pairs to restore, and each of them moves the bar by 25.
    EXPECT_EQ(clearProgress, (QList<int>{25, 50, 75, 100}));
    // The snapshot holds the original files and none from the pack, so equal trees mean that the
    // pack is out and the originals are back.
    EXPECT_EQ(tree(m_gameDir), before);
    EXPECT_EQ(setting(QStringLiteral("Sou")), QStringLiteral("未挂载"));
}

TEST_F(PackTest, PackWithoutSomeFoldersLeavesThoseGameFoldersInPlace)
{
    // No champions (so neither of the first two pairs), no Shared.
    const QString pack = sou(QStringLiteral("part.sou"), {{"Characters/a.wem", "pack characters"}});
    const PackOutcome r = VoicePack::Mount(m_gameDir, m_run.path(), pack);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto pairs = VoicePack::Pairs(m_gameDir, m_run.path());
    // Pairs 0 and 1 both depend on champions and pair 3 on Shared. Since the pack has neither
    // folder, these originals must stay where they are, with no backup made: moving them would
    // leave the game without voices.
    for (int i : {0, 1, 3}) {
        EXPECT_TRUE(QFileInfo::exists(pairs[i].gameFolder + QStringLiteral("/original.wav"))) << i;
        EXPECT_FALSE(QFileInfo::exists(pairs[i].backupFolder)) << i;
    }
    EXPECT_TRUE(QFileInfo::exists(pairs[2].backupFolder + QStringLiteral("/original.wav")));
    EXPECT_EQ(readBytes(pairs[2].gameFolder + QStringLiteral("/a.wem")), QByteArray("pack characters"));

    // Clearing restores what was moved and leaves the rest.
    ASSERT_TRUE(VoicePack::Clear(m_gameDir, m_run.path(), r.name).ok);
    // Just pair 2 had a backup, so the clear has to pass over the pairs without one and still
    // succeed.
    for (const auto& p : pairs) {
        EXPECT_TRUE(QFileInfo::exists(p.gameFolder + QStringLiteral("/original.wav")));
        EXPECT_FALSE(QFileInfo::exists(p.backupFolder));
    }
}

TEST_F(PackTest, MaliciousEntriesAreRefusedAndNothingIsWritten)
{
    // Different ways for an entry to point outside the unpack folder. "champions/../../escape.txt"
    // goes one level down and two up, so it ends one level above it. Backslash and drive-letter
    // forms have to be refused on each platform the test runs on, also where the system would take
    // them for ordinary file names.
    const QList<QByteArray> bad{"../escape.txt",   "champions/../../escape.txt",
                                "/tmp/qm-abs.txt", "C:/Windows/evil.txt",
                                "..\\escape.txt",  "\\rooted.txt"};
    const QStringList before = tree(m_gameDir);
    for (const QByteArray& name : bad) {
        // A harmless entry comes first, so the pack has to be refused as a whole, with nothing
        // kept from the entry that would have been fine.
        const QString pack = sou(QStringLiteral("evil.sou"), {{"Characters/ok.wem", "ok"}, {name, "evil"}});
        const PackOutcome r = VoicePack::Mount(m_gameDir, m_run.path(), pack);
        EXPECT_FALSE(r.ok) << name.constData();
        EXPECT_TRUE(r.error.contains(QStringLiteral("解压目录之外"))) << r.error.toStdString();
        EXPECT_EQ(tree(m_gameDir), before) << name.constData();
        // The unpack folder SOU_1 lies directly in the run folder, so one ".." from there would
        // put the file at this path.
        EXPECT_FALSE(QFileInfo::exists(m_run.filePath(QStringLiteral("escape.txt"))));
        EXPECT_FALSE(QFileInfo::exists(m_run.filePath(QStringLiteral("SOU_1"))));
        EXPECT_EQ(setting(QStringLiteral("Sou")), QStringLiteral("未挂载"));
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/qm-abs.txt")));

    // With the third field set the entry becomes a symbolic link and its data is the target. It is
    // refused with a reason of its own, although its name stays inside the folder.
    const QString link = sou(QStringLiteral("link.sou"), {{"Characters/link", "/etc", true}});
    const PackOutcome r = VoicePack::Mount(m_gameDir, m_run.path(), link);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("符号链接"))) << r.error.toStdString();
    EXPECT_EQ(tree(m_gameDir), before);
}

TEST_F(PackTest, BrokenOrEmptyPacksAreReportedAndChangeNothing)
{
    const QStringList before = tree(m_gameDir);
    writeBytes(m_packs.filePath(QStringLiteral("junk.sou")), "not a zip at all");
    const PackOutcome junk =
        VoicePack::Mount(m_gameDir, m_run.path(), m_packs.filePath(QStringLiteral("junk.sou")));
    EXPECT_FALSE(junk.ok);
    EXPECT_TRUE(junk.error.contains(QStringLiteral("junk.sou")));

    // A pack with none of the four folders would move nothing in: refused.
    const PackOutcome none =
        VoicePack::Mount(m_gameDir, m_run.path(), sou(QStringLiteral("x.sou"), {{"readme.txt", "x"}}));
    EXPECT_FALSE(none.ok);

    // A truncated archive fails in the middle of extraction.
    const QString full1 = full();
    // The cut is made at half the archive's length, so the end of the file, where a zip keeps its
    // directory, is missing.
    QByteArray bytes = readBytes(full1);
    writeBytes(m_packs.filePath(QStringLiteral("cut.sou")), bytes.left(bytes.size() / 2));
    EXPECT_FALSE(VoicePack::Mount(m_gameDir, m_run.path(), m_packs.filePath(QStringLiteral("cut.sou"))).ok);

    EXPECT_EQ(tree(m_gameDir), before);
    EXPECT_EQ(setting(QStringLiteral("Sou")), QStringLiteral("未挂载"));
}

TEST_F(PackTest, ExistingBackupFolderRefusesTheMount)
{
    const auto pairs = VoicePack::Pairs(m_gameDir, m_run.path());
    // A folder already standing there may hold the last copy of the game's originals. Mounting
    // over it would lose them, so the mount has to stop and leave it alone. It is put at the last
    // pair, so the first three pairs, which are free, must not be changed either.
    writeBytes(pairs[3].backupFolder + QStringLiteral("/original.wav"), "the game's real originals");
    const QStringList before = tree(m_gameDir);
    const PackOutcome r = VoicePack::Mount(m_gameDir, m_run.path(), full());
    EXPECT_FALSE(r.ok);
    // The message has to name the folder in the way, written with the platform's own separators,
    // so that the user can find it.
    EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(pairs[3].backupFolder))) << r.error.toStdString();
    EXPECT_EQ(tree(m_gameDir), before);
    EXPECT_EQ(readBytes(pairs[3].backupFolder + QStringLiteral("/original.wav")),
              QByteArray("the game's real originals"));
}

TEST_F(PackTest, FailedStepIsRolledBack)
{
    // The last pair cannot be put in place: a file of the folder's name stands there. By then
    // three folders have been moved aside and replaced; all of that must be undone.
    const auto pairs = VoicePack::Pairs(m_gameDir, m_run.path());
    // The last pair is blocked on purpose: a failure at the first one would leave nothing to roll
    // back.
    QDir(pairs[3].gameFolder).removeRecursively();
    writeBytes(pairs[3].gameFolder, "a file where the folder was");
    const QStringList before = tree(m_gameDir);
    const PackOutcome r = VoicePack::Mount(m_gameDir, m_run.path(), full());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("已恢复"))) << r.error.toStdString();
    EXPECT_EQ(tree(m_gameDir), before);
    // tree() compares names alone, so the contents are read to make sure that the original files
    // themselves have come back.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readBytes(pairs[i].gameFolder + QStringLiteral("/original.wav")),
                  "game " + QFileInfo(pairs[i].gameFolder).fileName().toUtf8());
    EXPECT_EQ(readBytes(pairs[3].gameFolder), QByteArray("a file where the folder was"));
    EXPECT_EQ(setting(QStringLiteral("Sou")), QStringLiteral("未挂载"));
    EXPECT_FALSE(QFileInfo::exists(m_run.filePath(QStringLiteral("SOU_1"))));
}

TEST_F(PackTest, ClearWithNothingMountedOnlyDropsTheKey)
{
    const QStringList before = tree(m_gameDir);
    QList<int> progress;
    // Passes the text for "not mounted" as the name. There is no backup to restore, yet the call
    // succeeds and the progress still runs to 100, so a bar driven by it does not stop halfway.
    const PackOutcome r =
        VoicePack::Clear(m_gameDir, m_run.path(), QStringLiteral("未挂载"), [&](int p) { progress << p; });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.name, QStringLiteral("未挂载"));
    EXPECT_EQ(progress.last(), 100);
    EXPECT_EQ(tree(m_gameDir), before);
}

TEST_F(PackTest, MapMountListsOnceAndClearGoesThroughTheEngine)
{
    // This test works with a loaded engine library, so the client list and the archive are changed
    // by the engine itself and can be checked on disk.
    EngineBinding engine = EngineBinding::fromLibraryPath(TestEnv::realEngineLibrary());
    ASSERT_TRUE(engine.load()) << engine.error().toStdString();
    int enableCalls = 0;
    // Counts the calls before passing them on, which shows whether the mount asked the engine at
    // all.
    const auto enable = [&](const QString& f, int on) {
        ++enableCalls;
        return engine.enableOperation(m_gameDir, f, on);
    };
    const QString one = mapZip(QStringLiteral("a.map.map"), "map one");
    const PackOutcome first =
        MapPack::Mount(m_gameDir, m_run.path(), m_packs.filePath(QStringLiteral("a.map.map")), enable);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    // The suffix ".map" is taken off repeatedly, so "a.map.map" becomes "a". The match is
    // case-sensitive: "A.MAP" further down keeps its full name.
    EXPECT_EQ(first.name, QStringLiteral("a"));
    EXPECT_EQ(MapPack::Status(m_run.path()), QStringLiteral("a"));
    EXPECT_EQ(readBytes(GameFolder::archivePath(m_gameDir, QStringLiteral("QMMap.zip"))), readBytes(one));
    EXPECT_TRUE(GameFolder::isListed(GameFolder::readListText(m_gameDir), QStringLiteral("QMMap.zip")));
    EXPECT_EQ(enableCalls, 1);

    // Already listed: no second engine call; the new archive and name replace the first.
    const QString two = mapZip(QStringLiteral("A.MAP"), "map two");
    const PackOutcome second =
        MapPack::Mount(m_gameDir, m_run.path(), m_packs.filePath(QStringLiteral("A.MAP")), enable);
    EXPECT_EQ(second.name, QStringLiteral("A.MAP"));
    EXPECT_EQ(enableCalls, 1);
    EXPECT_EQ(readBytes(GameFolder::archivePath(m_gameDir, QStringLiteral("QMMap.zip"))), readBytes(two));

    // A missing source is reported and keeps the mounted map.
    const PackOutcome missing =
        MapPack::Mount(m_gameDir, m_run.path(), m_packs.filePath(QStringLiteral("gone.map")), enable);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(MapPack::Status(m_run.path()), QStringLiteral("A.MAP"));
    EXPECT_EQ(readBytes(GameFolder::archivePath(m_gameDir, QStringLiteral("QMMap.zip"))), readBytes(two));

    // A voice pack's name is stored next to the map's, to check below that clearing the map drops
    // its own key and leaves Mt/Sou alone.
    SettingsFile::inRunDir(m_run.path())
        .write(QStringLiteral("Mt"), QStringLiteral("Sou"), QStringLiteral("韩服"));
    // An engine that refuses the removal is reported; the map stays remembered.
    const PackOutcome refused = MapPack::Clear(m_run.path(), [](const QString&) { return 0; });
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("清除地图包失败"))) << refused.error.toStdString();
    EXPECT_EQ(MapPack::Status(m_run.path()), QStringLiteral("A.MAP"));
    // This time the engine does the removal; after it both the archive and its line in the client
    // list must be gone.
    const PackOutcome cleared =
        MapPack::Clear(m_run.path(), [&](const QString& f) { return engine.uninstallSkin(m_gameDir, f); });
    EXPECT_TRUE(cleared.ok);
    EXPECT_EQ(cleared.name, QStringLiteral("A.MAP"));
    EXPECT_EQ(MapPack::Status(m_run.path()), QStringLiteral("未挂载"));
    EXPECT_EQ(setting(QStringLiteral("Sou")), QStringLiteral("韩服"));
    EXPECT_FALSE(QFileInfo::exists(GameFolder::archivePath(m_gameDir, QStringLiteral("QMMap.zip"))));
    EXPECT_FALSE(GameFolder::isListed(GameFolder::readListText(m_gameDir), QStringLiteral("QMMap.zip")));
}

TEST_F(PackTest, ShortAndEncryptedEntriesFailTheVoicePack)
{
    const QStringList before = tree(m_gameDir);
    const QString flagged = sou(QStringLiteral("plain.sou"), {{"Characters/a.wem", "not really encrypted"}});
    // The contents stay readable and just the encryption flag is set, so the refusal has to come
    // from the flag and not from a failed decryption.
    writeBytes(m_packs.filePath(QStringLiteral("flagged.sou")), WithEncryptedFlag(readBytes(flagged)));
    const struct
    {
        QString pack;
        QString reason;
    } cases[] = {
        // Its data ends after 1,000 of the 100,000 bytes it declares.
        {sou(QStringLiteral("short.sou"),
             {{"Characters/a.wem", QByteArray(1000, 'a'), false, {}, 100000}, {"Shared/b.wem", "b"}}),
         QStringLiteral("条目「Characters/a.wem」已损坏")},
        {sou(QStringLiteral("locked.sou"), {{"Characters/a.wem", "secret voice", false, "pw"}}),
         QStringLiteral("压缩包已加密，不支持加密的包")},
        {m_packs.filePath(QStringLiteral("flagged.sou")), QStringLiteral("压缩包已加密，不支持加密的包")},
    };
    // The first case fails during unpacking, after data has been written, so expectUntouched()
    // also proves that the unpack folder is removed after a failure.
    for (const auto& c : cases) {
        const PackOutcome r = VoicePack::Mount(m_gameDir, m_run.path(), c.pack);
        EXPECT_FALSE(r.ok) << c.pack.toStdString();
        EXPECT_TRUE(r.error.contains(c.reason)) << r.error.toStdString();
        expectUntouched(before, c.pack);
    }
}

TEST_F(PackTest, VoicePackMustFitOnTheRunAndGameDrivesWithAMargin)
{
    const QStringList before = tree(m_gameDir);
    // A ratio bomb: 512 MiB declared in a pack of a few bytes. Refused before anything is unpacked.
    const QString bomb =
        sou(QStringLiteral("bomb.sou"),
            {{"Characters/zeros.bin", QByteArray(4096, '\0'), false, {}, qint64(512) << 20}});
    QStringList asked;
    // Reports 300 MiB free for the game folder and 100 GiB elsewhere. The 512 MiB that the pack
    // declares fit on the run drive but not on the game's, so the message has to name the game
    // folder.
    const auto plenty = [&](const QString& path) -> std::optional<quint64> {
        asked << path;
        return path == m_gameDir ? quint64(300) << 20 : quint64(100) << 30;
    };
    const PackOutcome r = VoicePack::Mount(m_gameDir, m_run.path(), bomb, {}, plenty);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("磁盘空间不足"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(m_gameDir))) << r.error.toStdString();
    // Both folders are asked about, since the pack is unpacked under one and ends up in the other,
    // and the two may lie on different drives.
    EXPECT_TRUE(asked.contains(m_run.path()) && asked.contains(m_gameDir)) << asked.join(u',').toStdString();
    expectUntouched(before, bomb);

    // The limit is the declared total plus the margin, on each drive; an unknown drive passes.
    const QString pack = full();
    const quint64 declared = 14 + 13 + 15 + 11; // the four files of full()
    // The smallest free space that passes: 53 declared bytes plus the margin. One byte less on
    // either drive has to be refused.
    const quint64 fits = declared + PackChecks::SpaceMargin;
    const struct
    {
        std::optional<quint64> run, game;
        // The last two cases differ in what is known: nullopt means that the free space could not
        // be found out and does not stop a mount, while 0 is a full drive and does.
        bool ok;
    } cases[] = {{fits, fits, true},
                 {fits - 1, fits, false},
                 {fits, fits - 1, false},
                 {std::nullopt, std::nullopt, true},
                 {0, std::nullopt, false}};
    for (const auto& c : cases) {
        const auto source = [&](const QString& path) { return path == m_gameDir ? c.game : c.run; };
        const PackOutcome mounted = VoicePack::Mount(m_gameDir, m_run.path(), pack, {}, source);
        EXPECT_EQ(mounted.ok, c.ok) << mounted.error.toStdString();
        // A mounted pack has to be cleared before the next round, or its backup folders would make
        // the next mount fail for another reason.
        if (mounted.ok)
            ASSERT_TRUE(VoicePack::Clear(m_gameDir, m_run.path(), mounted.name).ok);
        else
            expectUntouched(before, mounted.error);
    }
}

TEST_F(PackTest, NamesThatCannotBeRememberedAreRefusedBeforeAnythingMoves)
{
    const QStringList before = tree(m_gameDir);
    // The name is stored as one value in the settings file and has to come back unchanged. A line
    // break would split it, outer spaces or quotes may be lost in reading, and 未挂载 would read as
    // "nothing mounted". The last case shows that inner spaces, inner quotes and Chinese
    // characters are fine.
    const struct
    {
        QString name;
        bool ok;
    } cases[] = {{QStringLiteral("a\nb"), false},
                 {QStringLiteral("a\rb"), false},
                 {QStringLiteral(" a"), false},
                 {QStringLiteral("a "), false},
                 {QStringLiteral("\"a\""), false},
                 {QStringLiteral("未挂载"), false},
                 {QString(), false},
                 // Characters without a GBK form: "?" on Windows, a different text when read back.
                 {QStringLiteral("语音\U0001F600"), false},
                 {QStringLiteral("한국어"), false},
                 {QStringLiteral("韩服 v2 'x' ·"), true}};
    for (const auto& c : cases) {
#ifdef Q_OS_WIN
        // A Windows file name holds no line break or quote and ends in no space: no pack has one.
        if (c.name.contains(QLatin1Char('\n')) || c.name.contains(QLatin1Char('\r')) ||
            c.name.contains(QLatin1Char('"')) || c.name.endsWith(QLatin1Char(' ')))
            continue;
#endif
        // The local variable hides the helper of the same name from its own initializer on, so the
        // call has to go through `this`.
        const QString sou = this->sou(c.name + QStringLiteral(".sou"), {{"Characters/a.wem", "voice"}});
        const PackOutcome voice = VoicePack::Mount(m_gameDir, m_run.path(), sou);
        EXPECT_EQ(voice.ok, c.ok) << c.name.toStdString() << voice.error.toStdString();
        if (voice.ok) {
            EXPECT_EQ(setting(QStringLiteral("Sou")), c.name);
            // Clearing puts the original folders back, so that the check against the snapshot and
            // the next voice mount start from an unmounted state.
            ASSERT_TRUE(VoicePack::Clear(m_gameDir, m_run.path(), voice.name).ok);
        } else {
            EXPECT_TRUE(voice.error.startsWith(QStringLiteral("无法记住这个包的名称")))
                << voice.error.toStdString();
        }

        int enableCalls = 0;
        const PackOutcome map =
            MapPack::Mount(m_gameDir, m_run.path(), mapZip(c.name + QStringLiteral(".map"), "m"),
                           [&](const QString&, int) { return ++enableCalls, 1; });
        EXPECT_EQ(map.ok, c.ok) << c.name.toStdString() << map.error.toStdString();
        // The name is checked before the engine is asked: a refused name leads to no call, the
        // accepted one to exactly one.
        EXPECT_EQ(enableCalls, c.ok ? 1 : 0);
        if (map.ok) {
            EXPECT_EQ(setting(QStringLiteral("Map")), c.name);
            // Leaves the map mounted and skips the check below, which would fail with it in place.
            // The accepted name therefore has to stay the last case.
            continue;
        }
        EXPECT_TRUE(map.error.startsWith(QStringLiteral("无法记住这个包的名称"))) << map.error.toStdString();
        // The voice mount ran on the same folders just before, so this one check covers both kinds
        // of pack.
        expectUntouched(before, c.name);
    }
}

TEST_F(PackTest, ASettingsFileThatCannotBeWrittenFailsTheMount)
{
    // A folder where config.ini belongs: the pack could be placed but never remembered.
    ASSERT_TRUE(QDir().mkpath(m_run.filePath(QStringLiteral("config.ini"))));
    const QStringList before = tree(m_gameDir);
    const PackOutcome voice = VoicePack::Mount(m_gameDir, m_run.path(), full());
    EXPECT_FALSE(voice.ok);
    EXPECT_TRUE(voice.error.contains(QStringLiteral("无法把语音包名称写入"))) << voice.error.toStdString();
    EXPECT_EQ(tree(m_gameDir), before); // taken back out: the game's own folders are in place

    // The engine stub answers 1, so the settings file is what makes this mount fail.
    const PackOutcome map = MapPack::Mount(m_gameDir, m_run.path(), mapZip(QStringLiteral("m.map"), "m"),
                                           [](const QString&, int) { return 1; });
    EXPECT_FALSE(map.ok);
    EXPECT_TRUE(map.error.contains(QStringLiteral("无法把名称写入"))) << map.error.toStdString();
}

TEST_F(PackTest, MapMustBeAReadableZipThatFits)
{
    const QString good = mapZip(QStringLiteral("good.map"), QByteArray(5000, 'm'));
    const QByteArray bytes = readBytes(good);
    QByteArray badHeader = bytes;
    // These two bytes begin the signature of the first entry's header. The directory at the end of
    // the zip stays intact, so listing the entries is not enough to find the damage: the entry
    // itself has to be read.
    badHeader.replace(0, 2, "XX"); // the entry's local header no longer reads
    const struct
    {
        QString label;
        QByteArray bytes;
    } broken[] = {{QStringLiteral("empty"), {}},
                  {QStringLiteral("text"), "not a zip at all"},
                  {QStringLiteral("cut"), bytes.left(bytes.size() / 2)},
                  {QStringLiteral("tail"), bytes.mid(bytes.size() / 2)},
                  {QStringLiteral("header"), badHeader},
                  {QStringLiteral("flagged"), WithEncryptedFlag(bytes)}};
    QList<QPair<QString, QByteArray>> files;
    for (const auto& b : broken)
        files.append({b.label, b.bytes});
    // A zip without entries is well formed but holds no map, so it joins the refused files.
    WriteZip(m_packs.filePath(QStringLiteral("none.map")), {});
    files.append({QStringLiteral("none"), readBytes(m_packs.filePath(QStringLiteral("none.map")))});

    const QStringList before = tree(m_gameDir);
    int enableCalls = 0;
    const auto enable = [&](const QString&, int) { return ++enableCalls, 1; };
    for (const auto& [label, content] : files) {
        const QString path = m_packs.filePath(label + QStringLiteral(".map"));
        writeBytes(path, content);
        const PackOutcome r = MapPack::Mount(m_gameDir, m_run.path(), path, enable);
        EXPECT_FALSE(r.ok) << label.toStdString();
        // The message starts with the file's own name, so the user can tell which pack was not
        // read.
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("地图包挂载失败：无法读取「") + label))
            << r.error.toStdString();
        expectUntouched(before, label);
    }
    // All these files were refused before the engine was asked, so the client list could not get
    // an entry for a broken map.
    EXPECT_EQ(enableCalls, 0);

    // The copy needs the map's size plus the margin on the game's drive.
    const quint64 fits = quint64(bytes.size()) + PackChecks::SpaceMargin;
    QStringList asked;
    // Notes the path it is asked about and reports one byte less than the copy needs.
    const auto tight = [&](const QString& path) -> std::optional<quint64> { return asked << path, fits - 1; };
    const PackOutcome full = MapPack::Mount(m_gameDir, m_run.path(), good, enable, tight);
    EXPECT_FALSE(full.ok);
    EXPECT_TRUE(full.error.startsWith(QStringLiteral("磁盘空间不足"))) << full.error.toStdString();
    // One question, about the folder that will hold the archive. The run folder's drive does not
    // matter, because a map is copied as it is and not unpacked first.
    EXPECT_EQ(asked, QStringList{
                         QFileInfo(GameFolder::archivePath(m_gameDir, MapPack::ArchiveName)).absolutePath()});
    expectUntouched(before, QStringLiteral("no room"));
    // Exactly the needed space is enough, so with the case above the limit is pinned to the byte.
    EXPECT_TRUE(
        MapPack::Mount(m_gameDir, m_run.path(), good, enable, [&](const QString&) { return fits; }).ok);
    EXPECT_EQ(readBytes(GameFolder::archivePath(m_gameDir, MapPack::ArchiveName)), bytes);
}

TEST_F(PackTest, JobReportsProgressAndTheOutcomeOnTheOwnersThread)
{
    PackJob job;
    QList<int> seen;
    // Stays empty until the job has finished, which keeps "no result yet" apart from a result that
    // reports a failure.
    std::optional<PackOutcome> outcome;
    QObject::connect(&job, &PackJob::progress, [&](int p) { seen << p; });
    QObject::connect(&job, &PackJob::finished, [&](const PackOutcome& o) { outcome = o; });
    // Copies for the work function, which runs on another thread: captured by value, they spare it
    // from reaching into the fixture.
    const QString game = m_gameDir, run = m_run.path(), pack = full();
    ASSERT_TRUE(job.start([=](const std::function<void(int)>& progress) {
        return VoicePack::Mount(game, run, pack, progress);
    }));
    // A job takes one piece of work at a time. The second start is refused and its function must
    // not replace the outcome of the first.
    EXPECT_FALSE(job.start([](const auto&) { return PackOutcome{}; }));
    QDeadlineTimer deadline(20000);
    // The job's signals reach this thread through its event loop, so the test has to run the loop
    // itself. The deadline ends the wait after 20 seconds if no result comes.
    while (!outcome && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->ok) << outcome->error.toStdString();
    // When finished is delivered the job already counts as stopped, so the next one may be
    // started.
    EXPECT_FALSE(job.running());
    EXPECT_EQ(seen.last(), 100);
}

TEST(PackCatalog, AddressesAndCodesComeFromMakerIni)
{
    QTemporaryDir run;
    writeBytes(
        run.filePath(MakerConfig::FileName),
        "[Packs]\r\nMapUrl0=http://127.0.0.1/m0\r\nVoiceUrl2=http://127.0.0.1/v2\r\nVoiceCode2=ab12\r\n");
    const auto maps = PackCatalog::Maps(MakerConfig(run.path()));
    const auto voices = PackCatalog::Voices(MakerConfig(run.path()));
    // The lists keep their fixed lengths of 5 and 3 although the ini fills one entry of each. The
    // number in a key is the position in the list: VoiceUrl2 belongs to voices[2].
    ASSERT_EQ(maps.size(), 5);
    ASSERT_EQ(voices.size(), 3);
    // The names come from the program and are not in the ini, which supplies just the address and
    // the code.
    EXPECT_EQ(maps[0].name, QStringLiteral("神秘峡谷地图"));
    EXPECT_EQ(maps[0].url, QStringLiteral("http://127.0.0.1/m0"));
    EXPECT_EQ(voices[2].name, QStringLiteral("6.6日服语音包"));
    EXPECT_EQ(voices[2].code, QStringLiteral("ab12"));
}

TEST(ZipExtractor, EntryNames)
{
    // Two dots count just when they are a whole path part, so "a..b" is an ordinary name, and a
    // single "." changes nothing.
    for (const char* ok : {"a.txt", "Characters/Ahri/x.wem", "a/./b", "a..b/c"})
        EXPECT_TRUE(ZipExtractor::IsSafeEntryName(QString::fromLatin1(ok))) << ok;
    // Backslashes separate parts as slashes do. "a\..\b" would end at "b", inside the folder, and
    // is refused all the same, so a ".." part is not resolved first. A colon is refused in a later
    // part too, and so is an empty name.
    for (const char* bad : {"", "/abs", "\\abs", "..", "a/../../b", "a\\..\\b", "C:x", "d:/x", "a/b:c"})
        EXPECT_FALSE(ZipExtractor::IsSafeEntryName(QString::fromLatin1(bad))) << bad;
}
} // namespace
