#pragma once

#include "engine/qmkengine.h"

#include <QLibrary>
#include <QList>
#include <QString>
#include <QStringList>

namespace qmk {

// The mounting engine, loaded from RunDir by its platform name at first use, with its exports
// resolved by name. Texts cross the C boundary in the platform's narrow encoding (UTF-8 on
// POSIX, the ANSI code page on Windows).
//
// When the library or one of its four original exports is missing, every call returns 0
// (GetName: empty text) and error() names what is missing. StartupMounts and UninstallSkins are
// optional: without them, startupMounts() and uninstallSkins() call the engine once per archive.
class EngineBinding final
{
public:
    explicit EngineBinding(const QString& runDir);
    // A binding to a library at an exact path (tests load a scripted engine this way).
    static EngineBinding fromLibraryPath(const QString& libraryPath);

    // Loads the library and resolves the exports if not done yet. False on failure; see error().
    bool load();
    QString error() const;
    QString libraryPath() const;

    int startupMount(const QString& gameDir, const QString& zipPath);
    QString getName();
    // What the engine answered for one archive of startupMounts().
    struct Mounted
    {
        int result = 0;
        QString heroName; // GetName's text for it; empty when not mounted
    };
    // StartupMount for every archive, in order, with the game's archive list rewritten once for
    // all of them when the engine can (see StartupMounts in qmkengine.h).
    QList<Mounted> startupMounts(const QString& gameDir, const QStringList& zipPaths);
    int uninstallSkin(const QString& gameDir, const QString& fileName);
    // UninstallSkin for every name, with the game's archive list rewritten once for all of them
    // when the engine can (see UninstallSkins in qmkengine.h). Returns the result per name, in order.
    QList<int> uninstallSkins(const QString& gameDir, const QStringList& fileNames);
    // Whether the engine removes many names in one call (false before load()).
    bool hasBatchUninstall() const { return m_uninstallSkins != nullptr; }
    int enableOperation(const QString& gameDir, const QString& fileName, int on);

private:
    // fromLibraryPath returns a new object by value (QLibrary cannot be copied or moved), so it
    // goes through this constructor.
    struct ExactPath
    {
    };
    EngineBinding(ExactPath, const QString& libraryPath);

    // The exports' types follow their declarations, so a change of the interface breaks the
    // build here instead of a call at run time.
    using StartupMountFn = decltype(&::StartupMount);
    using GetNameFn = decltype(&::GetName);
    using UninstallSkinFn = decltype(&::UninstallSkin);
    using EnableOperationFn = decltype(&::EnableOperation);
    using UninstallSkinsFn = decltype(&::UninstallSkins);
    using StartupMountsFn = decltype(&::StartupMounts);

    QString m_path;
    QString m_error;
    bool m_tried = false;
    bool m_ok = false;
    QLibrary m_library;
    StartupMountFn m_startupMount = nullptr;
    GetNameFn m_getName = nullptr;
    UninstallSkinFn m_uninstallSkin = nullptr;
    EnableOperationFn m_enableOperation = nullptr;
    UninstallSkinsFn m_uninstallSkins = nullptr;
    StartupMountsFn m_startupMounts = nullptr;
};

} // namespace qmk
