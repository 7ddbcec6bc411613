#pragma once

#include <QString>

namespace qmk {

// Flushing to the disk, for the steps whose result must survive a power cut (a held copy of an
// archive before the archive is deleted). Each returns 0 when done, else the error as a
// portable errno value (ENOSPC, EACCES, EBUSY, EIO, ...).
namespace FileSync {
// Writes the file's data and size to the disk.
int syncFile(const QString& path);
// Writes the folder's entries (a new name, a rename) to the disk; a no-op where folders cannot be flushed.
int syncFolder(const QString& path);
} // namespace FileSync

} // namespace qmk
