/*
 * Gives the engine tests throwaway game folders, small archives and one loaded copy of the engine,
 * whose exports they call through static pointers. A suite's setup runs loadEngine, which fills
 * those pointers; SetUp checks before each test that loading worked, and the suite's teardown
 * drops the library and its folder so the next suite can load its own. Tests compare snapshots
 * taken before and after a call to show what it wrote. The fault variant resolves three more
 * exports and disarms its faults around each test.
 */
#include "tests/engine/enginefixture.h"

#include "common/platform/runfiles.h"
#include "tests/support/testenv.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.fileName() == lockFileName)
            continue;
        // Folders get a marker value, so a newly made empty folder also changes the snapshot. A
        // file that cannot be read looks the same as one of zero bytes.
        out.insert(QDir(root).relativeFilePath(path), info.isDir() ? QByteArray("<folder>") : readAll(path));
    }
    return out;
}

GameFolder::GameFolder(bool withGameFolder)
{
    // Writing the list also makes game/Game; in the other case the game folder exists but has no
    // Game inside.
    if (withGameFolder)
        writeAll(list(), stockList);
    else
        QDir().mkpath(gameDir());
    QDir().mkpath(src(QString()));
}

QString GameFolder::archive(const QString& name, const ZipBuilder& zip) const
{
    const QString path = src(name);
    // EXPECT does not stop here: the path comes back even when the archive could not be written.
    EXPECT_TRUE(zip.write(path));
    return path;
}

ZipBuilder heroArchive(const QByteArray& hero)
{
    ZipBuilder zip;
    // For Ahri the entries are DATA/Characters/Ahri/Ahri.skn with 2000 bytes and
    // DATA/Characters/Ahri/Skins/Skin01/Ahri_Skin01_TX_CM.dds with 5000.
    zip.add("DATA/Characters/" + hero + "/" + hero + ".skn", QByteArray(2000, 'm'))
        .add("DATA/Characters/" + hero + "/Skins/Skin01/" + hero + "_Skin01_TX_CM.dds",
             QByteArray(5000, 't'));
    return zip;
}

QString EngineTest::realEngine()
{
    return TestEnv::realEngineLibrary();
}

void EngineTest::loadEngine(const QString& library)
{
    s_runDir = new QTemporaryDir;
    const QString copy = QDir(s_runDir->path()).filePath(QFileInfo(library).fileName());
    ASSERT_TRUE(QFile::copy(library, copy)) << qPrintable(library);
    s_library = new QLibrary(copy);
    ASSERT_TRUE(s_library->load()) << qPrintable(s_library->errorString());
    s_mount = reinterpret_cast<StartupMountFn>(s_library->resolve("StartupMount"));
    s_getName = reinterpret_cast<GetNameFn>(s_library->resolve("GetName"));
    s_uninstall = reinterpret_cast<UninstallSkinFn>(s_library->resolve("UninstallSkin"));
    s_enable = reinterpret_cast<EnableOperationFn>(s_library->resolve("EnableOperation"));
    s_uninstallMany = reinterpret_cast<UninstallSkinsFn>(s_library->resolve("UninstallSkins"));
    s_mountMany = reinterpret_cast<StartupMountsFn>(s_library->resolve("StartupMounts"));
    s_enableMany = reinterpret_cast<EnableOperationsFn>(s_library->resolve("EnableOperations"));
    s_lastFailure = reinterpret_cast<GetLastFailureFn>(s_library->resolve("GetLastFailure"));
    ASSERT_TRUE(s_mount && s_getName && s_uninstall && s_enable && s_uninstallMany && s_mountMany &&
                s_enableMany && s_lastFailure);
}

void EngineTest::TearDownTestSuite()
{
    delete s_library;
    delete s_runDir;
    s_library = nullptr;
    s_runDir = nullptr;
    // SetUp tests this pointer, so a later suite whose copy or load fails stops there instead of
    // calling through the pointer of the suite before.
    s_mount = nullptr;
}

void EngineTest::SetUp()
{
    ASSERT_TRUE(s_mount);
    QDir(pictures(QString())).removeRecursively();
}

QString EngineTest::pictures(const QString& relative)
{
    return QDir(s_runDir->path()).filePath(QStringLiteral("AvatarSkins/") + relative);
}

void EngineTest::expectEveryNamedCallRefuses(const GameFolder& g, const QByteArray& name)
{
    const auto before = snapshot(g.root());
    EXPECT_EQ(uninstall(g.gameDir(), name), 0);
    EXPECT_EQ(enable(g.gameDir(), name, 0), 0);
    EXPECT_EQ(enable(g.gameDir(), name, 1), 0);
    EXPECT_EQ(snapshot(g.root()), before);
}

void FaultEngineTest::SetUpTestSuite()
{
    loadEngine(
        QDir(TestEnv::testLibDir()).filePath(qmk::RunFiles::library(QStringLiteral("QmkEngineFaults"))));
    // A failed ASSERT in loadEngine returns only from loadEngine, so after a failed copy this line
    // is reached with s_library still null.
    ASSERT_TRUE(s_library);
    s_arm = reinterpret_cast<decltype(s_arm)>(s_library->resolve("QmkEngineArmFault"));
    s_fired = reinterpret_cast<decltype(s_fired)>(s_library->resolve("QmkEngineFaultFired"));
    s_setLockWait = reinterpret_cast<decltype(s_setLockWait)>(s_library->resolve("QmkEngineSetLockWait"));
    ASSERT_TRUE(s_arm && s_fired && s_setLockWait);
}

void FaultEngineTest::SetUp()
{
    EngineTest::SetUp();
    ASSERT_TRUE(s_arm);
    s_arm(0, 0, 0);
}

void FaultEngineTest::TearDown()
{
    if (s_arm) {
        s_arm(0, 0, 0);
        // The library stays loaded for the whole suite, so a wait shortened by one test would
        // otherwise carry over into the next.
        s_setLockWait(30000);
    }
}
