#pragma once

#include "quillmark/library/sets/skinset.h"

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

namespace quillmark {

// The saved skin sets and the hash cache of archives, as three tables in the record file
// vitaldata.dat beside the records and the change journal: a set names records, and a copy or
// backup of the record file carries its sets along. The tables are only added; a file written
// before them opens as before and gains them on its first writable open here.
//
// Opens its own connection to the file for one action (the store's connection stays the
// store's; the file is in WAL mode, so both can be open). Not thread-safe: one thread at a time.
class SkinSetTable final
{
public:
    explicit SkinSetTable(const QString& runDir);
    ~SkinSetTable();
    SkinSetTable(const SkinSetTable&) = delete;
    SkinSetTable& operator=(const SkinSetTable&) = delete;

    // Opens the record file and makes the tables when missing. False when the file is missing,
    // not ours, or cannot be written; error() says why.
    bool open();
    QString error() const { return m_error; }

    // Set names, sorted as the user reads them.
    QStringList names() const;
    std::optional<SkinSet> load(const QString& name) const;
    // Saves the set under its name, replacing a set of that name, in one transaction.
    bool save(const SkinSet& set);
    // False when `from` is missing or `to` is taken.
    bool rename(const QString& from, const QString& to);
    bool remove(const QString& name);

    // The hash cache: the digest of the file at `path` as it was when it had `size` bytes and
    // was last written at `modified` (ms since the epoch); empty when not known.
    QByteArray cachedHash(const QString& path, qint64 size, qint64 modified) const;
    bool cacheHash(const QString& path, qint64 size, qint64 modified, const QByteArray& sha256);

private:
    bool exec(const char* sql);
    bool fail(const QString& what);

    QString m_path;
    sqlite3* m_db = nullptr;
    QString m_error;
};

} // namespace quillmark
