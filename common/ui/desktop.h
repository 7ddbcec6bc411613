#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace qmk {

// What a flow may hand to the desktop: addresses, folders, programs. The program passes the
// system implementation, tests pass a recording double.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Opens an address in the user's browser. Returns false when nothing could open it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens a folder in the file manager.
    virtual bool openFolder(const QString& path) = 0;
    // Shows a file selected in its folder (Explorer's "/select,").
    virtual bool revealFile(const QString& path) = 0;
    // Starts a program without waiting and without a shell. A ".exe" on POSIX goes through wine.
    // With `pid`, the started process's id lands there (0 when it is not known), so the starter
    // can later end that process and no other of the same name.
    virtual bool startDetached(const QString& program, const QStringList& arguments = {},
                               const QString& workingDir = {}, qint64* pid = nullptr) = 0;
};

} // namespace qmk
