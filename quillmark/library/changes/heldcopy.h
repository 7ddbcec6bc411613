#pragma once

#include <QString>

namespace quillmark {

class StoreFiles;

// The copy of a removed archive kept in the holding folder, so that its removal can be undone.
// The archive is deleted only after its held copy is whole and on the disk.
namespace HeldCopy {
// Makes `to` a whole copy of `from` (`size` bytes) and flushes it: a second name for the same
// data where the holding folder shares the disk, else a copy under a temporary name, flushed,
// its size checked, then renamed. Returns 0 when done, else the error (errno) of the step that
// failed; nothing is left at `to` then. The new name is durable after flushFolder().
int make(StoreFiles& files, const QString& from, const QString& to, qint64 size);
// Flushes the entries of the folder that holds `held` (one flush serves all copies in it).
int flushFolder(StoreFiles& files, const QString& held);
// True when `held` has the archive's `size` (size < 0, a removal journalled before sizes were
// kept: when it exists).
bool isWhole(const QString& held, qint64 size);
// Deletes a held copy and its folder once that is empty (the change's other copies stay).
void drop(StoreFiles& files, const QString& held);
} // namespace HeldCopy

} // namespace quillmark
