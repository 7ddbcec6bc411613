#pragma once

#include "common/records/mountrecord.h"
#include "quillmark/library/sets/skinset.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

namespace quillmark {

// Saving the current state as a set: the enabled skins, each with its hero, size and SHA-256.
// The hashing (archivesToHash, then ArchiveHashes) may run on a worker thread; build() is quick.
class SkinSetCapture final
{
public:
    // The archives of the enabled rows, in row order.
    static QStringList archivesToHash(const QList<qmk::MountRecord>& rows);
    // The set named `name` of the enabled rows; `digests` by archive path (a missing one leaves
    // the skin without a hash: it can still be switched to here, only not found by a friend).
    static SkinSet build(const QString& name, const QList<qmk::MountRecord>& rows,
                         const QHash<QString, QByteArray>& digests);
};

} // namespace quillmark
