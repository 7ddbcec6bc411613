#pragma once

#include <QString>
#include <functional>

namespace quillmark {

// Unpacks a ZIP archive into a folder with minizip, reporting progress as the percentage of
// uncompressed bytes written.
//
// The whole directory is checked before anything is written: names that would land outside the
// target (absolute paths, "..", drive letters, a backslash-rooted path), symbolic links and
// encrypted entries are refused, and then nothing is extracted at all. While writing, every entry
// must give exactly its declared size and pass its CRC check; a short entry fails the archive.
namespace ZipExtractor {
struct Result
{
    bool ok = false;
    QString error; // a user-facing text when !ok
};

using Progress = std::function<void(double percent)>;
// Called once the directory has been checked and before anything is written, with the sum of
// the entries' declared (uncompressed) sizes. A non-empty text refuses the archive with it.
// minizip never inflates an entry past its declared size, so the sum bounds what is written.
using Approve = std::function<QString(quint64 declaredBytes)>;

Result Extract(const QString& zipPath, const QString& targetDir, const Progress& progress = {},
               const Approve& approve = {});

// Whether the file can be read as a ZIP archive without unpacking it: a directory that lists at
// least one entry, none encrypted, each entry's local header readable and its data inside the
// file. Reads no entry's data.
Result Check(const QString& zipPath);

// Whether an entry name (as stored, '/' or '\' separated) stays inside the target folder.
bool IsSafeEntryName(const QString& name);
} // namespace ZipExtractor

} // namespace quillmark
