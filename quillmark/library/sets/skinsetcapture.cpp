/*
 * Builds a skin set from the enabled rows in two steps: archivesToHash() lists the paths to
 * digest, and build() joins the digests to the rows by path.
 */
#include "quillmark/library/sets/skinsetcapture.h"

#include <QFileInfo>
#include <QSet>

using namespace qmk;

namespace quillmark {

QStringList SkinSetCapture::archivesToHash(const QList<MountRecord>& rows)
{
    QStringList out;
    for (const MountRecord& r : rows)
        if (r.status == MountRecord::StatusEnabled)
            out << r.path;
    return out;
}

SkinSet SkinSetCapture::build(const QString& name, const QList<MountRecord>& rows,
                              const QHash<QString, QByteArray>& digests)
{
    SkinSet set{name, {}};
    QSet<QString> seen;
    for (const MountRecord& r : rows) {
        // Of several enabled rows with one file name, the first supplies the entry.
        if (r.status != MountRecord::StatusEnabled || seen.contains(r.fileName))
            continue;
        seen.insert(r.fileName);
        const QFileInfo info(r.path);
        // An archive no longer on disk gets size -1, which turns off the size filter when the set
        // is imported.
        set.skins << SkinSetEntry{r.fileName, r.heroName, info.isFile() ? info.size() : -1,
                                  digests.value(r.path)};
    }
    return set;
}

} // namespace quillmark
