#pragma once

#include <QLibrary>
#include <QString>

namespace qmk {

// The mounting engine, loaded from RunDir by its platform name at first use, with its four
// exports resolved by name. Texts cross the C boundary in the platform's narrow encoding
// (UTF-8 on POSIX, the ANSI code page on Windows).
//
// When the library or an export is missing, every call returns 0 (GetName: empty text) and
// error() names what is missing.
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
    int uninstallSkin(const QString& gameDir, const QString& fileName);
    int enableOperation(const QString& gameDir, const QString& fileName, int on);

private:
    // fromLibraryPath returns a new object by value (QLibrary cannot be copied or moved), so it
    // goes through this constructor.
    struct ExactPath
    {
    };
    EngineBinding(ExactPath, const QString& libraryPath);

    using StartupMountFn = int (*)(const char*, const char*);
    using GetNameFn = const char* (*)();
    using UninstallSkinFn = int (*)(const char*, const char*);
    using EnableOperationFn = int (*)(const char*, const char*, int);

    QString m_path;
    QString m_error;
    bool m_tried = false;
    bool m_ok = false;
    QLibrary m_library;
    StartupMountFn m_startupMount = nullptr;
    GetNameFn m_getName = nullptr;
    UninstallSkinFn m_uninstallSkin = nullptr;
    EnableOperationFn m_enableOperation = nullptr;
};

} // namespace qmk
