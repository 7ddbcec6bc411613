/*
 * Finds the skins of a shared set on this machine, mounts those that are only loose archives, and
 * saves the set under a free name. locate() narrows the mounted and folder archives by size,
 * hashes the rest and pairs each skin with at most one archive. apply() then takes that result,
 * mounts the loose archives as one action and rebuilds the set from the rows now in the store. The
 * two are tied by position: element n of each list in Located belongs to skin n of the set, so
 * both must be given the same set.
 */
#include "quillmark/library/sets/setimport.h"

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/settexts.h"
#include "quillmark/library/sets/skinsettable.h"

#include <QFileInfo>
#include <QSet>

using namespace qmk;

namespace quillmark {

namespace {
// The files whose size some skin of the set has (a size unknown matches any): only they are hashed.
QStringList sizeCandidates(const QStringList& paths, const SkinSet& set)
{
    // One entry of unknown size makes the filter useless, so all paths are returned. With sizes
    // 100 and 250, an archive of 300 bytes is dropped without being read.
    QSet<qint64> sizes;
    for (const SkinSetEntry& e : set.skins) {
        if (e.size < 0)
            return paths;
        sizes.insert(e.size);
    }
    QStringList out;
    for (const QString& p : paths)
        if (sizes.contains(QFileInfo(p).size()))
            out << p;
    return out;
}

// The first of `paths` whose digest begins with the skin's (a code keeps only a prefix).
QString match(const SkinSetEntry& e, const QStringList& paths, const QHash<QString, QByteArray>& digests,
              const QSet<QString>& used)
{
    // Every digest begins with an empty prefix, so without this check a skin of unknown hash would
    // match the first hashed archive.
    if (e.sha256.isEmpty())
        return {};
    for (const QString& p : paths) {
        // A path already used is passed over, so two skins with the same digest need two archives.
        const QByteArray d = digests.value(p);
        if (!d.isEmpty() && d.startsWith(e.sha256) && !used.contains(p))
            return p;
    }
    return {};
}
} // namespace

QString SetImport::freeName(const QString& name, const QStringList& taken)
{
    // Counting starts at 2: with "A" and "A (2)" taken, the loop tries "A (2)", then returns "A
    // (3)".
    QString candidate = name;
    for (int n = 2; taken.contains(candidate); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
    return candidate;
}

SetImport::Located SetImport::locate(const SkinSet& set, const QList<MountRecord>& rows,
                                     const QString& folder, const ArchiveHashes& hashes,
                                     const ArchiveHashes::Progress& progress, const std::atomic_bool* stop)
{
    Located found;
    QStringList mountedPaths;
    QHash<QString, QString> fileOfPath;
    for (const MountRecord& r : rows) {
        mountedPaths << r.path;
        fileOfPath.insert(r.path, r.fileName);
    }
    mountedPaths = sizeCandidates(mountedPaths, set);
    QStringList folderPaths = sizeCandidates(ArchiveHashes::archivesUnder(folder), set);
    // One call for both lists, so the progress total covers mounted and folder archives together.
    const QHash<QString, QByteArray> digests = hashes.hash(mountedPaths + folderPaths, progress, stop);
    // After a stop, a skin without a match may only be unhashed, so the caller must be able to
    // tell this from a finished search.
    found.stopped = stop && *stop;
    QSet<QString> used;
    for (const SkinSetEntry& e : set.skins) {
        // A mounted copy is preferred: nothing needs mounting then.
        const QString mounted = match(e, mountedPaths, digests, used);
        const QString loose = mounted.isEmpty() ? match(e, folderPaths, digests, used) : QString();
        used.insert(mounted.isEmpty() ? loose : mounted);
        // Each list gains one element per skin, empty when nothing matched, which keeps the
        // positions aligned for apply().
        found.mountedFile << fileOfPath.value(mounted);
        found.folderPath << loose;
        found.digest << digests.value(mounted.isEmpty() ? loose : mounted);
    }
    return found;
}

SetImport::Result SetImport::apply(MountedSkins& store, SkinSetTable& table, const SkinSet& set,
                                   const Located& found)
{
    Result result;
    QStringList toMount;
    for (const QString& p : found.folderPath)
        if (!p.isEmpty() && !toMount.contains(p))
            toMount << p;
    MountedSkins::PendingMounts mounts;
    if (!toMount.isEmpty()) {
        // An action number of 0 means the store could not begin; nothing is mounted or saved then.
        if (store.beginAction(SetTexts::ActionImport) == 0) {
            result.error = store.error();
            return result;
        }
        store.mountAll(toMount, mounts);
        store.endAction();
    }
    // Change c belongs to archive c of toMount. An archive without a row gets -1 and is reported
    // below as refused.
    QHash<QString, int> rowOfSource;
    for (int c = 0; c < mounts.changes.size(); ++c)
        rowOfSource.insert(toMount.value(c), mounts.rows.value(c, -1));

    SkinSet local{set.name, {}};
    for (int n = 0; n < set.skins.size(); ++n) {
        const SkinSetEntry& e = set.skins[n];
        int row = -1;
        if (!found.mountedFile.value(n).isEmpty()) {
            // The row is looked up by file name now, because rows may have moved since locate()
            // was given its copy.
            row = store.rowOfFile(found.mountedFile[n]);
            result.alreadyMounted << found.mountedFile[n];
        } else if (!found.folderPath.value(n).isEmpty()) {
            row = rowOfSource.value(found.folderPath[n], -1);
            if (row >= 0)
                result.mounted << store.at(row).fileName;
            else
                result.refused << QFileInfo(found.folderPath[n]).fileName();
        }
        // A refused archive lands here too, so it is listed both as refused and as missing. Its
        // entry stays in the saved set as it was shared.
        if (row < 0) {
            result.missing << e;
            local.skins << e;
            continue;
        }
        const MountRecord& r = store.at(row);
        // The whole digest replaces the short prefix that a text code carries; the shared value
        // stays only when no digest was found.
        const QByteArray digest = found.digest.value(n);
        local.skins << SkinSetEntry{r.fileName, r.heroName, e.size, digest.isEmpty() ? e.sha256 : digest};
    }
    // The store's reason is given only when no archive was mounted; after a partial success the
    // refused list tells what failed.
    if (!store.error().isEmpty() && result.mounted.isEmpty() && !toMount.isEmpty())
        result.error = store.error();
    // Opened only now: on a fresh install the mounts above made the record file.
    if (!table.open()) {
        if (result.error.isEmpty())
            result.error = table.error();
        return result;
    }
    local.name = freeName(set.name, table.names());
    // An earlier error from the store is kept over the table's.
    if (table.save(local))
        result.savedAs = local.name;
    else if (result.error.isEmpty())
        result.error = table.error();
    return result;
}

} // namespace quillmark
