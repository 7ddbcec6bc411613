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
// (GetName: empty text) and error() names what is missing. StartupMounts, UninstallSkins and
// EnableOperations are optional: without them, startupMounts(), uninstallSkins() and
// enableOperations() call the engine once per archive. GetLastFailure is optional too: without it
// every failure reads Failure::Unknown.
//
// The engine keeps the reasons per thread, so a failure is read on the thread that made the call;
// the methods here do that before they return.
class EngineBinding final
{
public:
    // Why the engine refused an archive (QmkFailure in qmkengine.h).
    enum class Failure {
        None,         // it did not fail
        Unknown,      // the engine does not tell (an engine without GetLastFailure)
        Other,        // the engine names no reason of those below
        NoSpace,      // the disk holding Game is full
        AccessDenied, // no permission, or read-only
        InUse,        // another program (the game) holds the file open
        BadName,      // a file name that cannot be used in Game
        NotASkin,     // not a readable skin archive
        NameTaken,    // a file of that name already lies in Game
        NotFound,     // the archive, the game folder or its Game folder is missing
        ListBusy,     // another program held the game's list for the engine's whole wait
    };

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
        QString heroName;                // GetName's text for it; empty when not mounted
        Failure failure = Failure::None; // why not mounted
    };
    // StartupMount for every archive, in order, with the game's archive list rewritten once for
    // all of them when the engine can (see StartupMounts in qmkengine.h).
    QList<Mounted> startupMounts(const QString& gameDir, const QStringList& zipPaths);
    int uninstallSkin(const QString& gameDir, const QString& fileName);
    // UninstallSkin for every name, with the game's archive list rewritten once for all of them
    // when the engine can (see UninstallSkins in qmkengine.h). Returns the result per name, in
    // order; `failures`, when given, receives the reason per name (Failure::None for a 1).
    QList<int> uninstallSkins(const QString& gameDir, const QStringList& fileNames,
                              QList<Failure>* failures = nullptr);
    // Whether the engine removes many names in one call (false before load()).
    bool hasBatchUninstall() const { return m_uninstallSkins != nullptr; }
    int enableOperation(const QString& gameDir, const QString& fileName, int on);
    // One archive of enableOperations(): list it (on) or unlist it.
    struct Switch
    {
        QString fileName;
        bool on = false;
    };
    // EnableOperation for every switch, in order, with the game's archive list read and rewritten
    // once for all of them when the engine can (see EnableOperations in qmkengine.h). Returns the
    // result per switch; `failures`, when given, receives the reason per switch.
    QList<int> enableOperations(const QString& gameDir, const QList<Switch>& switches,
                                QList<Failure>* failures = nullptr);
    // Whether the engine switches many archives in one call (false before load()).
    bool hasBatchEnable() const { return m_enableOperations != nullptr; }
    // Why the calling thread's last startupMount(), uninstallSkin() or enableOperation() failed:
    // Failure::None after a success, Failure::Unknown when the engine does not tell.
    Failure lastFailure();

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
    using EnableOperationsFn = decltype(&::EnableOperations);
    using GetLastFailureFn = decltype(&::GetLastFailure);

    // The engine's reason for archive `index` of the calling thread's last call that gave
    // `result` (Failure::None for a result other than 0).
    Failure failureOf(int index, int result) const;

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
    EnableOperationsFn m_enableOperations = nullptr;
    GetLastFailureFn m_getLastFailure = nullptr;
};

} // namespace qmk
