#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace quillmark {

// SHA-256 of skin archives, remembered in the record file's hash cache by path, size and time
// of last write, so that a set of 200 mounted skins is hashed once, not at every save.
//
// Runs on any thread: it opens its own connection to the record file. Long for big folders, so
// the window runs it on a worker thread and shows `progress`.
class ArchiveHashes final
{
public:
    // (done, total, file name being hashed)
    using Progress = std::function<void(int, int, const QString&)>;

    explicit ArchiveHashes(QString runDir) : m_runDir(std::move(runDir)) {}

    // The digests of `paths`, by path; a file that cannot be read is left out. Stops early when
    // `stop` is set (what was hashed so far is returned).
    QHash<QString, QByteArray> hash(const QStringList& paths, const Progress& progress = {},
                                    const std::atomic_bool* stop = nullptr) const;

    // The digest of one file read whole; empty when it cannot be read or `stop` was set.
    static QByteArray sha256Of(const QString& path, const std::atomic_bool* stop = nullptr);

    // The skin archives (".zip") under `folder`, its sub-folders included, in a stable order.
    static QStringList archivesUnder(const QString& folder);

private:
    QString m_runDir;
};

} // namespace quillmark
