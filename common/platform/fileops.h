#pragma once

#include <QString>
#include <optional>

namespace qmk {

// Folder operations the programs need beyond QFile/QDir, on std::filesystem.
namespace FileOps {
// Copies a folder with everything in it; existing files are overwritten. False on any failure.
bool copyFolder(const QString& from, const QString& to);
// Deletes a folder with everything in it. True when it is gone afterwards (also when it never was).
bool removeFolder(const QString& path);
// Bytes that the current user may still write on the drive that holds `path` (or would hold it:
// a path that does not exist yet is measured at its nearest existing parent). Nothing when the
// system cannot tell.
std::optional<quint64> freeBytes(const QString& path);
// Gives the file `from` the second name `to` (a hard link). False where the file system cannot,
// e.g. across drives.
bool hardLink(const QString& from, const QString& to);
} // namespace FileOps

} // namespace qmk
