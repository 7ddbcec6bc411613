#pragma once

// The mounting engine through its C interface, on real temporary game folders. The built library
// is copied into a temporary RunDir and loaded from there, so the pictures it writes land in that
// folder and show that the engine finds its RunDir from the library, not from this program.

#include "engine/faultseam.h"
#include "engine/qmkengine.h"
#include "tests/engine/zipbuilder.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class QImage;
class QLibrary;

// The exports' types, from their declarations (the library itself is loaded by name).
using StartupMountFn = decltype(&::StartupMount);
using GetNameFn = decltype(&::GetName);
using UninstallSkinFn = decltype(&::UninstallSkin);
using EnableOperationFn = decltype(&::EnableOperation);
using UninstallSkinsFn = decltype(&::UninstallSkins);
using StartupMountsFn = decltype(&::StartupMounts);
using EnableOperationsFn = decltype(&::EnableOperations);
using GetLastFailureFn = decltype(&::GetLastFailure);

// The archive list of a fresh game folder.
inline const QByteArray stockList = "Aatrox.zip\r\nJinx.zip\r\nYasuo.zip\r\n";

// The file's bytes; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Writes the file, making its folder first.
bool writeAll(const QString& path, const QByteArray& bytes);
// A path in the narrow encoding the engine's exports take.
QByteArray native(const QString& path);
QByteArray pngBytes(const QImage& image);
// Every file and folder under a root with the files' bytes: "nothing written" means equal snapshots.
// The engine's lock file beside the list (Game/ClientZips.lock) is left out: the engine creates it
// at its first locked call and it stays; engine_lock_test checks it on its own.
QMap<QString, QByteArray> snapshot(const QString& root);
// The lock file's name in Game.
inline const QString lockFileName = QStringLiteral("ClientZips.lock");

// One temporary game folder "game" with Game/ClientZips.txt, and a folder "src" for archives.
class GameFolder final
{
public:
    explicit GameFolder(bool withGameFolder = true);
    QString root() const { return m_dir.path(); }
    QString gameDir() const { return m_dir.filePath(QStringLiteral("game")); }
    QString game(const QString& name) const { return gameDir() + QStringLiteral("/Game/") + name; }
    QString list() const { return game(QStringLiteral("ClientZips.txt")); }
    QString src(const QString& name) const { return m_dir.filePath(QStringLiteral("src/") + name); }

    // Writes an archive into src and returns its path.
    QString archive(const QString& name, const ZipBuilder& zip) const;

private:
    QTemporaryDir m_dir;
};

// An archive with a model and a texture of the hero under DATA/Characters/<hero>/.
ZipBuilder heroArchive(const QByteArray& hero);

// Loads the engine once for the suite from its temporary RunDir; every test starts without
// preview pictures.
class EngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { loadEngine(realEngine()); }
    static void TearDownTestSuite();
    void SetUp() override;

    static QString realEngine();
    // Copies the library into a new temporary RunDir and resolves the exports from there.
    static void loadEngine(const QString& library);
    // Why archive `index` of this thread's last call failed (a QmkFailure).
    static int failure(int index = 0) { return s_lastFailure(index); }

    static QString pictures(const QString& relative);
    static int mount(const QString& gameDir, const QString& zip)
    {
        return s_mount(native(gameDir).constData(), native(zip).constData());
    }
    // GetName answers in the caller's narrow encoding: UTF-8 on POSIX, the ANSI code page on
    // Windows; Qt's local 8-bit text is that encoding on both.
    static QString lastName() { return QString::fromLocal8Bit(s_getName()); }
    static int uninstall(const QString& gameDir, const QByteArray& name)
    {
        return s_uninstall(native(gameDir).constData(), name.constData());
    }
    static int enable(const QString& gameDir, const QByteArray& name, int on)
    {
        return s_enable(native(gameDir).constData(), name.constData(), on);
    }
    // UninstallSkin and EnableOperation (off and on) answer 0 for `name` and write nothing under
    // the folder's root.
    static void expectEveryNamedCallRefuses(const GameFolder& g, const QByteArray& name);

    static inline QTemporaryDir* s_runDir = nullptr;
    static inline QLibrary* s_library = nullptr;
    static inline StartupMountFn s_mount = nullptr;
    static inline GetNameFn s_getName = nullptr;
    static inline UninstallSkinFn s_uninstall = nullptr;
    static inline EnableOperationFn s_enable = nullptr;
    static inline UninstallSkinsFn s_uninstallMany = nullptr;
    static inline StartupMountsFn s_mountMany = nullptr;
    static inline EnableOperationsFn s_enableMany = nullptr;
    static inline GetLastFailureFn s_lastFailure = nullptr;
};

// The test variant of the engine (QmkEngineFaults), whose file operations fail on request and
// whose lock wait can be shortened. Every test starts and ends with no fault armed.
class FaultEngineTest : public EngineTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Arms one fault (see QmkEngineArmFault).
    static void arm(qmk::engine::FaultSeam::Operation operation, int nth, int fault)
    {
        ASSERT_EQ(s_arm(static_cast<int>(operation), nth, fault), 1);
    }
    static bool fired() { return s_fired() == 1; }

    static inline decltype(&::QmkEngineArmFault) s_arm = nullptr;
    static inline decltype(&::QmkEngineFaultFired) s_fired = nullptr;
    static inline decltype(&::QmkEngineSetLockWait) s_setLockWait = nullptr;
};
