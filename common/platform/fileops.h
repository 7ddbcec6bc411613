#pragma once

#include <QString>

// Folder operations the programs need beyond QFile/QDir, on std::filesystem.
namespace FileOps {
// Copies a folder with everything in it; existing files are overwritten. False on any failure.
bool copyFolder(const QString& from, const QString& to);
// Deletes a folder with everything in it. True when it is gone afterwards (also when it never was).
bool removeFolder(const QString& path);
} // namespace FileOps
