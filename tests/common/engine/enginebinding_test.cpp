#include "common/engine/enginebinding.h"
#include "common/platform/runfiles.h"
#include "common/text/gbk.h"
#include "tests/support/testenv.h"
#include "tests/support/zipcreate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace qmk;

namespace {
QString testLibrary(const char* stem)
{
    return QDir(TestEnv::testLibDir()).filePath(RunFiles::library(QString::fromLatin1(stem)));
}

TEST(EngineBinding, MissingLibraryIsNamedAndEveryCallGivesZero)
{
    QTemporaryDir runDir;
    EngineBinding engine(runDir.path());
    EXPECT_EQ(engine.libraryPath(), QDir(runDir.path()).filePath(RunFiles::engineLibrary()));
    // These calls run without a load() before them, so the zeros and the empty name hold even when
    // the caller has not checked that the library is there.
    EXPECT_EQ(engine.startupMount(QStringLiteral("g"), QStringLiteral("a.zip")), 0);
    EXPECT_EQ(engine.getName(), QString());
    EXPECT_EQ(engine.uninstallSkin(QStringLiteral("g"), QStringLiteral("a.zip")), 0);
    EXPECT_EQ(engine.enableOperation(QStringLiteral("g"), QStringLiteral("a.zip"), 1), 0);
    EXPECT_FALSE(engine.load());
    EXPECT_TRUE(engine.error().contains(RunFiles::engineLibrary())) << engine.error().toStdString();
}

TEST(EngineBinding, AFileThatIsNoLibraryIsNamed)
{
    QTemporaryDir runDir;
    QFile junk(QDir(runDir.path()).filePath(RunFiles::engineLibrary()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    // Closed before the binding opens the file, so that the bytes have left QFile's buffer.
    junk.close();
    EngineBinding engine(runDir.path());
    EXPECT_FALSE(engine.load());
    EXPECT_TRUE(engine.error().contains(RunFiles::engineLibrary())) << engine.error().toStdString();
}

TEST(EngineBinding, MissingExportIsNamed)
{
    EngineBinding engine = EngineBinding::fromLibraryPath(testLibrary("common_partialengine"));
    // This library does export StartupMount, which would answer 1 for a .zip path. The 0 shows
    // that one missing export turns the whole library down.
    EXPECT_EQ(engine.startupMount(QStringLiteral("g"), QStringLiteral("a.zip")), 0);
    EXPECT_FALSE(engine.load());
    EXPECT_TRUE(engine.error().contains(QStringLiteral("EnableOperation"))) << engine.error().toStdString();
}

TEST(EngineBinding, TextsCrossInTheNarrowEncoding)
{
    EngineBinding engine = EngineBinding::fromLibraryPath(testLibrary("common_scriptedengine"));
    ASSERT_TRUE(engine.load()) << engine.error().toStdString();
    EXPECT_TRUE(engine.error().isEmpty());
    const QString gameDir = QStringLiteral("/游戏/英雄联盟");
    EXPECT_EQ(engine.startupMount(gameDir, QStringLiteral("/下载/九尾.zip")), 1);
    // The texts have gone out to the engine and come back through getName(). If the two directions
    // used different encodings, the Chinese names would not match here.
    EXPECT_EQ(engine.getName(), QStringLiteral("StartupMount|/游戏/英雄联盟|/下载/九尾.zip"));
    EXPECT_EQ(engine.startupMount(gameDir, QStringLiteral("/下载/九尾.rar")), 0);
    EXPECT_EQ(engine.uninstallSkin(gameDir, QStringLiteral("皮肤.zip")), 7);
    EXPECT_EQ(engine.getName(), QStringLiteral("UninstallSkin|/游戏/英雄联盟|皮肤.zip"));
    EXPECT_EQ(engine.enableOperation(gameDir, QStringLiteral("a.zip"), 0), 0);
    EXPECT_EQ(engine.getName(), QStringLiteral("EnableOperation|/游戏/英雄联盟|a.zip|0"));
    EXPECT_EQ(engine.enableOperation(gameDir, QStringLiteral("a.zip"), 1), 1);

    // Without UninstallSkins the names go one by one through UninstallSkin.
    EXPECT_FALSE(engine.hasBatchUninstall());
    EXPECT_EQ(engine.uninstallSkins(gameDir, {QStringLiteral("a.zip"), QStringLiteral("皮肤二.zip")}),
              QList<int>({7, 7}));
    EXPECT_EQ(engine.getName(), QStringLiteral("UninstallSkin|/游戏/英雄联盟|皮肤二.zip"));
    EXPECT_EQ(engine.uninstallSkins(gameDir, {}), QList<int>());

    // Without StartupMounts the archives go one by one through StartupMount, each with its name.
    const QList<EngineBinding::Mounted> mounted =
        engine.startupMounts(gameDir, {QStringLiteral("/下载/九尾.zip"), QStringLiteral("/下载/九尾.rar")});
    // Asserted, not just expected, because the entries are indexed below.
    ASSERT_EQ(mounted.size(), 2);
    EXPECT_EQ(mounted[0].result, 1);
    EXPECT_EQ(mounted[0].heroName, QStringLiteral("StartupMount|/游戏/英雄联盟|/下载/九尾.zip"));
    EXPECT_EQ(mounted[1].result, 0);
    EXPECT_TRUE(mounted[1].heroName.isEmpty());
    // Without GetLastFailure a refusal has no reason.
    EXPECT_EQ(mounted[0].failure, EngineBinding::Failure::None);
    EXPECT_EQ(mounted[1].failure, EngineBinding::Failure::Unknown);
    EXPECT_EQ(engine.lastFailure(), EngineBinding::Failure::Unknown);

    // Without EnableOperations the switches go one by one through EnableOperation, in order.
    EXPECT_FALSE(engine.hasBatchEnable());
    QList<EngineBinding::Failure> failures;
    EXPECT_EQ(engine.enableOperations(
                  gameDir, {{QStringLiteral("a.zip"), true}, {QStringLiteral("皮肤.zip"), false}}, &failures),
              QList<int>({1, 0}));
    EXPECT_EQ(engine.getName(), QStringLiteral("EnableOperation|/游戏/英雄联盟|皮肤.zip|0"));
    EXPECT_EQ(failures,
              QList<EngineBinding::Failure>({EngineBinding::Failure::None, EngineBinding::Failure::Unknown}));
    EXPECT_EQ(engine.enableOperations(gameDir, {}), QList<int>());
}

// Writes a ZIP archive with one entry, enough for the engine to accept it.
bool writeZip(const QString& path, const char* entryName, const QByteArray& data)
{
    zipFile zip = createZipFile(path);
    if (!zip)
        return false;
    // Each step runs only if the ones before it succeeded; a failure is carried in ok to the end,
    // where the archive still has to be closed.
    bool ok = zipOpenNewFileInZip64(zip, entryName, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    // zipClose stands first in the expression so that an earlier failure cannot short-circuit it
    // and leave the file open.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

TEST(EngineBinding, MountsThroughTheRealEngine)
{
    if (!QFile::exists(TestEnv::realEngineLibrary()))
        GTEST_SKIP() << "the engine library is not built";
    QTemporaryDir gameDir;
    QTemporaryDir downloads;
    ASSERT_TRUE(QDir(gameDir.path()).mkdir(QStringLiteral("Game")));
    const QString zipPath = QDir(downloads.path()).filePath(QStringLiteral("阿狸皮肤.zip"));
    ASSERT_TRUE(writeZip(zipPath, "DATA/Characters/Ahri/Ahri.skn", "mesh"));

    // There is no load() here: the first mount has to load the library by itself.
    EngineBinding engine(TestEnv::runDir());
    ASSERT_EQ(engine.startupMount(gameDir.path(), zipPath), 1) << engine.error().toStdString();
    // This name is in neither the archive's file name nor its entry path, so it has to come from
    // the engine.
    EXPECT_EQ(engine.getName(), QStringLiteral("九尾妖狐"));
    const QString placed = QDir(gameDir.path()).filePath(QStringLiteral("Game/阿狸皮肤.zip"));
    EXPECT_TRUE(QFile::exists(placed));
    // Mounting copies the archive into Game; the download stays where it was, and the later mounts
    // in this test use it again.
    EXPECT_TRUE(QFile::exists(zipPath));
    const QString list = QDir(gameDir.path()).filePath(QStringLiteral("Game/ClientZips.txt"));
    EXPECT_EQ(Gbk::readFile(list), QStringLiteral("阿狸皮肤.zip\r\n")); // GBK on disk
    EXPECT_EQ(engine.enableOperation(gameDir.path(), QStringLiteral("阿狸皮肤.zip"), 0), 1);
    // The switched-off name was the only one listed, so the list now reads as empty.
    EXPECT_EQ(Gbk::readFile(list), QString());
    EXPECT_EQ(engine.uninstallSkin(gameDir.path(), QStringLiteral("阿狸皮肤.zip")), 1);
    EXPECT_FALSE(QFile::exists(placed));

    // Many names in one call, a refused one among them.
    ASSERT_EQ(engine.startupMount(gameDir.path(), zipPath), 1);
    EXPECT_TRUE(engine.hasBatchUninstall());
    // Results stand in the order of the names. The list file's own name is refused, while an
    // archive that does not exist still counts as uninstalled, and the refusal between them does
    // not stop the call.
    EXPECT_EQ(
        engine.uninstallSkins(gameDir.path(), {QStringLiteral("阿狸皮肤.zip"),
                                               QStringLiteral("ClientZips.txt"), QStringLiteral("gone.zip")}),
        QList<int>({1, 0, 1}));
    EXPECT_FALSE(QFile::exists(placed));
    EXPECT_EQ(Gbk::readFile(list), QString());
    // The same absent archive gave 1 above; without a game folder it is refused.
    EXPECT_EQ(engine.uninstallSkins(QString(), {QStringLiteral("gone.zip")}), QList<int>({0}));

    // Many archives in one call: the names come back per archive, in the narrow encoding.
    const QList<EngineBinding::Mounted> mounted = engine.startupMounts(
        gameDir.path(), {zipPath, QDir(downloads.path()).filePath(QStringLiteral("无.zip"))});
    ASSERT_EQ(mounted.size(), 2);
    EXPECT_EQ(mounted[0].result, 1);
    EXPECT_EQ(mounted[0].heroName, QStringLiteral("九尾妖狐"));
    EXPECT_EQ(mounted[1].result, 0);
    EXPECT_EQ(mounted[0].failure, EngineBinding::Failure::None);
    EXPECT_EQ(mounted[1].failure, EngineBinding::Failure::NotFound);
    EXPECT_EQ(Gbk::readFile(list), QStringLiteral("阿狸皮肤.zip\r\n"));

    // Reasons for single calls, read on the calling thread.
    EXPECT_EQ(engine.startupMount(gameDir.path(), zipPath), 0);
    EXPECT_EQ(engine.lastFailure(), EngineBinding::Failure::NameTaken);
    // Switching on a skin that is already listed succeeds, and the success clears the reason left
    // by the refused mount.
    EXPECT_EQ(engine.enableOperation(gameDir.path(), QStringLiteral("阿狸皮肤.zip"), 1), 1);
    EXPECT_EQ(engine.lastFailure(), EngineBinding::Failure::None);

    // Many switches in one call, with a reason per refused one.
    EXPECT_TRUE(engine.hasBatchEnable());
    QList<EngineBinding::Failure> failures;
    EXPECT_EQ(engine.enableOperations(gameDir.path(),
                                      {{QStringLiteral("阿狸皮肤.zip"), false},
                                       {QStringLiteral("无.zip"), true},
                                       {QStringLiteral("ClientZips.txt"), false}},
                                      &failures),
              QList<int>({1, 0, 0}));
    // A name without an archive gives NotFound. The list file does exist in Game, but its name is
    // refused as such, hence BadName.
    EXPECT_EQ(failures,
              QList<EngineBinding::Failure>({EngineBinding::Failure::None, EngineBinding::Failure::NotFound,
                                             EngineBinding::Failure::BadName}));
    EXPECT_EQ(Gbk::readFile(list), QString());
    // failures still holds three reasons from the call above. Comparing it with two entries shows
    // that a call replaces the list and does not append to it.
    EXPECT_EQ(engine.uninstallSkins(gameDir.path(),
                                    {QStringLiteral("阿狸皮肤.zip"), QStringLiteral("a/b.zip")}, &failures),
              QList<int>({1, 0}));
    EXPECT_EQ(failures,
              QList<EngineBinding::Failure>({EngineBinding::Failure::None, EngineBinding::Failure::BadName}));
}
} // namespace
