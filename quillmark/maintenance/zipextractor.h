#pragma once

#include <QString>
#include <functional>

// Unpacks a ZIP archive into a folder with minizip, reporting progress as the percentage of
// uncompressed bytes written.
//
// Every entry name is checked before anything is written: names that would land outside the
// target (absolute paths, "..", drive letters, a backslash-rooted path) and symbolic links are
// refused, and then nothing is extracted at all.
namespace ZipExtractor {
struct Result
{
    bool ok = false;
    QString error; // a user-facing text when !ok
};

using Progress = std::function<void(double percent)>;

Result Extract(const QString& zipPath, const QString& targetDir, const Progress& progress = {});

// Whether an entry name (as stored, '/' or '\' separated) stays inside the target folder.
bool IsSafeEntryName(const QString& name);
} // namespace ZipExtractor
