/*
 * Keeps named skin sets and a cache of archive digests in SQLite, over one connection that open()
 * makes and the destructor closes. Call open() first and go on only when it returns true, since
 * the other methods work on that connection. save() and remove() touch both set tables inside one
 * transaction, so a set and its entries change together or not at all. Set names are compared
 * exactly, letter case included.
 */
#include "quillmark/library/sets/skinsettable.h"

#include "common/records/mountrecordfile.h"
#include "common/records/sqlitestatement.h"
#include "quillmark/library/sets/settexts.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace qmk;

namespace quillmark {

namespace {
constexpr const char* CreateSets = "CREATE TABLE IF NOT EXISTS SkinSet("
                                   "id INTEGER PRIMARY KEY,"
                                   "name TEXT NOT NULL UNIQUE)";
// No foreign key ties `skinset` to SkinSet.id, so save() and remove() delete the entries
// themselves.
constexpr const char* CreateEntries = "CREATE TABLE IF NOT EXISTS SkinSetEntry("
                                      "id INTEGER PRIMARY KEY,"
                                      "skinset INTEGER NOT NULL,"
                                      "file TEXT NOT NULL,"
                                      "hero TEXT NOT NULL DEFAULT '',"
                                      "size INTEGER NOT NULL DEFAULT -1,"
                                      "sha256 BLOB)";
constexpr const char* CreateHashes = "CREATE TABLE IF NOT EXISTS ArchiveHash("
                                     "path TEXT PRIMARY KEY,"
                                     "size INTEGER NOT NULL,"
                                     "modified INTEGER NOT NULL,"
                                     "sha256 BLOB NOT NULL)";

void bindBlob(SqlStatement& q, int index, const QByteArray& bytes)
{
    // An empty digest is stored as NULL. SQLITE_TRANSIENT makes SQLite copy the bytes, so the
    // array may go before the statement runs.
    if (bytes.isEmpty())
        q.bindNull(index);
    else
        sqlite3_bind_blob(q.get(), index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

QByteArray blob(const SqlStatement& q, int column)
{
    const void* p = sqlite3_column_blob(q.get(), column);
    return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(q.get(), column)) : QByteArray();
}
} // namespace

SkinSetTable::SkinSetTable(const QString& runDir) : m_path(MountRecordFile::pathIn(runDir)) {}

SkinSetTable::~SkinSetTable()
{
    sqlite3_close(m_db);
}

bool SkinSetTable::fail(const QString& what)
{
    // sqlite3_errmsg() describes the latest call on the connection, so fail() has to run before a
    // ROLLBACK or a close.
    m_error = SetTexts::TableFailed().arg(what, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString());
    return false;
}

bool SkinSetTable::exec(const char* sql)
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SkinSetTable::open()
{
    if (m_db)
        return true;
    m_error.clear();
    // Only a record file of ours gains the tables; anything else is left as it is.
    if (MountRecordFile::inspect(m_path) != MountRecordFile::Kind::RecordFile) {
        m_error = SetTexts::NoRecordFile();
        return false;
    }
    // Without the CREATE flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fail(QFileInfo(m_path).fileName());
        // A failed open can still leave a handle that needs closing; m_db goes back to null so
        // that a later open() tries again.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    exec("PRAGMA synchronous=NORMAL");
    if (!exec(CreateSets) || !exec(CreateEntries) || !exec(CreateHashes)) {
        fail(QFileInfo(m_path).fileName());
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

QStringList SkinSetTable::names() const
{
    QStringList out;
    SqlStatement q(m_db, "SELECT name FROM SkinSet");
    while (q.step() == SQLITE_ROW)
        out << q.text(0);
    QCollator collator;
    // Digits compare as numbers: "Set 2" comes before "Set 10".
    collator.setNumericMode(true);
    std::sort(out.begin(), out.end(), collator);
    return out;
}

std::optional<SkinSet> SkinSetTable::load(const QString& name) const
{
    // The LEFT JOIN tells two cases apart: a set without skins gives one row of NULLs and so an
    // empty set, an unknown name gives no row and so no value. Ordering by entry id keeps the
    // order in which save() inserted them.
    SqlStatement q(m_db, "SELECT e.file, e.hero, e.size, e.sha256 FROM SkinSet s "
                         "LEFT JOIN SkinSetEntry e ON e.skinset = s.id WHERE s.name = ? ORDER BY e.id");
    q.bind(1, name);
    std::optional<SkinSet> set;
    while (q.step() == SQLITE_ROW) {
        if (!set)
            set = SkinSet{name, {}};
        if (sqlite3_column_type(q.get(), 0) == SQLITE_NULL)
            continue; // a set without skins
        set->skins << SkinSetEntry{q.text(0), q.text(1), q.integer(2), blob(q, 3)};
    }
    return set;
}

bool SkinSetTable::save(const SkinSet& set)
{
    // IMMEDIATE takes the write lock at once, so a busy file is refused before anything has been
    // deleted.
    if (!exec("BEGIN IMMEDIATE"))
        return fail(set.name);
    bool ok = true;
    {
        SqlStatement drop(
            m_db, "DELETE FROM SkinSetEntry WHERE skinset IN (SELECT id FROM SkinSet WHERE name = ?)");
        drop.bind(1, set.name);
        ok = drop.step() == SQLITE_DONE;
        // A known name keeps its row and id, and only its entries are replaced.
        SqlStatement add(m_db, "INSERT OR IGNORE INTO SkinSet(name) VALUES(?)");
        add.bind(1, set.name);
        ok = ok && add.step() == SQLITE_DONE;
        SqlStatement id(m_db, "SELECT id FROM SkinSet WHERE name = ?");
        id.bind(1, set.name);
        ok = ok && id.step() == SQLITE_ROW;
        const qint64 setId = ok ? id.integer(0) : 0;
        for (const SkinSetEntry& e : set.skins) {
            if (!ok)
                break;
            SqlStatement entry(m_db, "INSERT INTO SkinSetEntry(skinset, file, hero, size, sha256) "
                                     "VALUES(?, ?, ?, ?, ?)");
            entry.bind(1, setId);
            entry.bind(2, e.fileName);
            entry.bind(3, e.heroName);
            entry.bind(4, e.size);
            bindBlob(entry, 5, e.sha256);
            ok = entry.step() == SQLITE_DONE;
        }
    }
    if (ok && exec("COMMIT"))
        return true;
    fail(set.name);
    exec("ROLLBACK");
    return false;
}

bool SkinSetTable::rename(const QString& from, const QString& to)
{
    // Renaming to the same name is allowed and still changes one row. A missing `from` or a taken
    // `to` returns before the UPDATE. Entries point at the id, so only SkinSet has to change.
    if (!load(from) || (from != to && load(to)))
        return false;
    SqlStatement q(m_db, "UPDATE SkinSet SET name = ? WHERE name = ?");
    q.bind(1, to);
    q.bind(2, from);
    return (q.step() == SQLITE_DONE && sqlite3_changes(m_db) == 1) || fail(from);
}

bool SkinSetTable::remove(const QString& name)
{
    if (!exec("BEGIN IMMEDIATE"))
        return fail(name);
    SqlStatement entries(m_db,
                         "DELETE FROM SkinSetEntry WHERE skinset IN (SELECT id FROM SkinSet WHERE name = ?)");
    entries.bind(1, name);
    SqlStatement set(m_db, "DELETE FROM SkinSet WHERE name = ?");
    set.bind(1, name);
    // The entries go first, because their query needs the set's row to find the id.
    // sqlite3_changes() then counts the SkinSet delete alone; 0 means the name was unknown, and
    // the transaction is rolled back.
    const bool ok = entries.step() == SQLITE_DONE && set.step() == SQLITE_DONE && sqlite3_changes(m_db) == 1;
    if (ok && exec("COMMIT"))
        return true;
    exec("ROLLBACK");
    return false;
}

QByteArray SkinSetTable::cachedHash(const QString& path, qint64 size, qint64 modified) const
{
    // Size and time must match as well as the path, so a file that now has another size or time is
    // a miss.
    SqlStatement q(m_db, "SELECT sha256 FROM ArchiveHash WHERE path = ? AND size = ? AND modified = ?");
    q.bind(1, path);
    q.bind(2, size);
    q.bind(3, modified);
    return q.step() == SQLITE_ROW ? blob(q, 0) : QByteArray();
}

bool SkinSetTable::cacheHash(const QString& path, qint64 size, qint64 modified, const QByteArray& sha256)
{
    // The path is the primary key, so a new digest replaces the old row. An empty digest is bound
    // as NULL, which the NOT NULL column refuses, and the call returns false.
    SqlStatement q(m_db,
                   "INSERT OR REPLACE INTO ArchiveHash(path, size, modified, sha256) VALUES(?, ?, ?, ?)");
    q.bind(1, path);
    q.bind(2, size);
    q.bind(3, modified);
    bindBlob(q, 4, sha256);
    return q.step() == SQLITE_DONE;
}

} // namespace quillmark
