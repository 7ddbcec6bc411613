/*
 * Turns archive paths into SHA-256 digests, reading a file in full only when the record file's
 * cache has no digest for its path, size and time of last write. hash() asks the cache first,
 * falls back to sha256Of() and stores what that computed. Both check the same stop flag.
 */
#include "quillmark/library/sets/archivehashes.h"

#include "quillmark/library/sets/skinsettable.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace quillmark {

QByteArray ArchiveHashes::sha256Of(const QString& path, const std::atomic_bool* stop)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash sha(QCryptographicHash::Sha256);
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    // The flag is checked before each block of up to 1 MiB, so a stop takes effect in mid-file.
    // The partial digest is dropped: an empty result means no digest.
    for (;;) {
        if (stop && *stop)
            return {};
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (n == 0)
            break;
        sha.addData(QByteArrayView(buffer.constData(), n));
    }
    return sha.result();
}

QStringList ArchiveHashes::archivesUnder(const QString& folder)
{
    QStringList out;
    if (folder.isEmpty())
        return out;
    QDirIterator it(folder, {QStringLiteral("*.zip")}, QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // The directory iterator promises no order, and SetImport takes the first path that matches,
    // so sorting keeps its choice stable.
    std::sort(out.begin(), out.end());
    return out;
}

QHash<QString, QByteArray> ArchiveHashes::hash(const QStringList& paths, const Progress& progress,
                                               const std::atomic_bool* stop) const
{
    QHash<QString, QByteArray> out;
    SkinSetTable cache(m_runDir);
    // Without a record file the archives are still hashed, only not remembered.
    const bool cached = cache.open();
    for (int n = 0; n < paths.size(); ++n) {
        if (stop && *stop)
            break;
        const QString& path = paths[n];
        const QFileInfo info(path);
        if (progress)
            progress(n, int(paths.size()), info.fileName());
        if (!info.isFile())
            continue;
        // The cache is keyed by absolute path, but the result by the path as passed in, so callers
        // can look digests up with their own strings.
        const QString key = info.absoluteFilePath();
        const qint64 modified = info.lastModified().toMSecsSinceEpoch();
        QByteArray digest = cached ? cache.cachedHash(key, info.size(), modified) : QByteArray();
        if (digest.isEmpty()) {
            digest = sha256Of(path, stop);
            if (!digest.isEmpty() && cached)
                cache.cacheHash(key, info.size(), modified, digest);
        }
        if (!digest.isEmpty())
            out.insert(path, digest);
    }
    // Also reached after a stop: the last report is always total of total, with an empty file
    // name.
    if (progress)
        progress(int(paths.size()), int(paths.size()), {});
    return out;
}

} // namespace quillmark
