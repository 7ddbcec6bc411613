/*
 * Keeps the mount records as rows of one SQLite table and presents them as a list numbered from 1.
 * open() checks the columns, deletes marked rows and loads the row ids into m_ids, where a
 * record's place gives its number. goTo() or an append sets m_current, the record that the field
 * and mark methods act on. Deleting takes two steps: markDeleted() leaves the numbers as they are,
 * and purge() deletes the marked rows and numbers the rest again.
 */
#include "library/mountrecordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
// The schema. The column names are the field names users know from the list's columns.
constexpr const char* CreateSql = "CREATE TABLE MountRecord("
                                  "id INTEGER PRIMARY KEY,"
                                  "\"英雄名\" TEXT NOT NULL DEFAULT '',"
                                  "\"文件名\" TEXT NOT NULL DEFAULT '',"
                                  "\"挂载时间\" TEXT NOT NULL DEFAULT '',"
                                  "\"状态\" TEXT NOT NULL DEFAULT '',"
                                  "\"文件路径\" TEXT NOT NULL DEFAULT '',"
                                  "deleted INTEGER NOT NULL DEFAULT 0)";
// In table order, as hasOurSchema() compares by position; a change to CreateSql has to be made
// here too.
const char* const Columns[] = {"id", "英雄名", "文件名", "挂载时间", "状态", "文件路径", "deleted"};
// Indexed by field number, 0 being unused. A column name cannot be a bound parameter, so these are
// pasted into the SQL once k has been checked.
const char* const FieldColumns[] = {nullptr,        "\"英雄名\"", "\"文件名\"",
                                    "\"挂载时间\"", "\"状态\"",   "\"文件路径\""};

// A statement that finalizes itself.
class Statement
{
public:
    Statement(sqlite3* db, const QByteArray& sql)
    {
        if (db)
            sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    void bind(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this returns.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // A statement that failed to prepare gives an error code here, so callers need no check of
    // their own before stepping.
    int step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_MISUSE; }
    QString text(int column) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

sqlite3* openDatabase(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// True when the table has exactly the expected columns in order; their types are not compared.
// SQLite reads the file late, so one that is no database may be noticed only here. The statement
// is finalized on return, before a caller closes the database.
bool hasOurSchema(sqlite3* db)
{
    Statement info(db, "PRAGMA table_info(MountRecord)");
    if (!info)
        return false;
    int n = 0;
    int rc;
    while ((rc = info.step()) == SQLITE_ROW) {
        if (n >= int(std::size(Columns)) || info.text(1) != QString::fromUtf8(Columns[n]))
            return false;
        ++n;
    }
    // A missing table gives no rows and leaves n at 0; an error partway ends with a code other
    // than SQLITE_DONE. Both give false.
    return rc == SQLITE_DONE && n == int(std::size(Columns));
}
} // namespace

QString MountRecordFile::pathIn(const QString& runDir)
{
    return QDir(runDir).filePath(DefaultFileName);
}

MountRecordFile::MountRecordFile(const QString& path) : m_path(path) {}

MountRecordFile::~MountRecordFile()
{
    close();
}

bool MountRecordFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

bool MountRecordFile::create()
{
    if (QFileInfo::exists(m_path))
        return false;
    sqlite3* db = openDatabase(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db)
        return false;
    // WAL with normal syncing: every change is its own cheap transaction and the file never tears.
    const bool ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, CreateSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed before the removal below, as Windows does not delete a file that SQLite holds open.
    sqlite3_close(db);
    if (!ok)
        QFile::remove(m_path);
    return ok;
}

bool MountRecordFile::open()
{
    close();
    if (!exists())
        return false;
    m_db = openDatabase(m_path, SQLITE_OPEN_READWRITE);
    if (!m_db)
        return false;
    if (!hasOurSchema(m_db)) {
        close();
        return false;
    }
    exec("PRAGMA synchronous=NORMAL");
    // Marks are only left behind by an action that was cut short; its engine work is done.
    exec("DELETE FROM MountRecord WHERE deleted <> 0");
    if (!loadSequence()) {
        close();
        return false;
    }
    return true;
}

void MountRecordFile::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_ids.clear();
    m_current = 0;
}

bool MountRecordFile::exec(const char* sql) const
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Leaves no record current: goTo() must choose one again, as the old numbers may no longer fit.
bool MountRecordFile::loadSequence()
{
    m_ids.clear();
    m_current = 0;
    Statement ids(m_db, "SELECT id FROM MountRecord ORDER BY id");
    if (!ids)
        return false;
    int rc;
    while ((rc = ids.step()) == SQLITE_ROW)
        m_ids.push_back(ids.integer(0));
    return rc == SQLITE_DONE;
}

int MountRecordFile::count() const
{
    return int(m_ids.size());
}

bool MountRecordFile::goTo(int n)
{
    if (!m_db || n < 1 || n > count())
        return false;
    m_current = n;
    return true;
}

QString MountRecordFile::field(int k) const
{
    if (!m_db || m_current == 0 || k < HeroName || k > Path)
        return {};
    Statement read(m_db, QByteArray("SELECT ") + FieldColumns[k] + " FROM MountRecord WHERE id = ?");
    read.bind(1, m_ids[m_current - 1]);
    return read.step() == SQLITE_ROW ? read.text(0) : QString();
}

bool MountRecordFile::appendBlank()
{
    if (!m_db)
        return false;
    Statement insert(m_db, "INSERT INTO MountRecord DEFAULT VALUES");
    if (insert.step() != SQLITE_DONE)
        return false;
    // SQLite picks one more than the largest id in the table, so after 1, 4 and 7 comes 8. Adding
    // it at the end keeps m_ids in id order.
    m_ids.push_back(sqlite3_last_insert_rowid(m_db));
    m_current = count();
    return true;
}

bool MountRecordFile::appendRecord(const MountRecord& record)
{
    if (!m_db)
        return false;
    Statement insert(m_db,
                     "INSERT INTO MountRecord(\"英雄名\", \"文件名\", \"挂载时间\", \"状态\", \"文件路径\") "
                     "VALUES(?, ?, ?, ?, ?)");
    // k is the parameter number, counted from 1, while MountRecord counts its texts from 0: the
    // hero name is text(0) and goes to parameter 1.
    for (int k = HeroName; k <= Path; ++k)
        insert.bind(k, record.text(k - 1));
    if (insert.step() != SQLITE_DONE)
        return false;
    m_ids.push_back(sqlite3_last_insert_rowid(m_db));
    m_current = count();
    return true;
}

bool MountRecordFile::setField(int k, const QString& text)
{
    if (!m_db || m_current == 0 || k < HeroName || k > Path)
        return false;
    Statement update(m_db, QByteArray("UPDATE MountRecord SET ") + FieldColumns[k] + " = ? WHERE id = ?");
    update.bind(1, text);
    update.bind(2, m_ids[m_current - 1]);
    return update.step() == SQLITE_DONE;
}

bool MountRecordFile::markDeleted()
{
    if (!m_db || m_current == 0)
        return false;
    // The row stays in the table and in m_ids, so the other records keep their numbers until
    // purge().
    Statement update(m_db, "UPDATE MountRecord SET deleted = 1 WHERE id = ?");
    update.bind(1, m_ids[m_current - 1]);
    return update.step() == SQLITE_DONE;
}

bool MountRecordFile::isMarked() const
{
    if (!m_db || m_current == 0)
        return false;
    Statement read(m_db, "SELECT deleted FROM MountRecord WHERE id = ?");
    read.bind(1, m_ids[m_current - 1]);
    return read.step() == SQLITE_ROW && read.integer(0) != 0;
}

bool MountRecordFile::purge()
{
    if (!m_db)
        return false;
    const bool ok = exec("DELETE FROM MountRecord WHERE deleted <> 0");
    // loadSequence() stands first so that the numbers are read again even when the delete failed.
    return loadSequence() && ok;
}

// Ordered by id like m_ids, so list index 0 is record 1. Marked rows are included until they are
// purged.
QList<MountRecord> MountRecordFile::readAll() const
{
    QList<MountRecord> out;
    Statement read(m_db,
                   "SELECT \"英雄名\", \"文件名\", \"挂载时间\", \"状态\", \"文件路径\" FROM MountRecord "
                   "ORDER BY id");
    if (!read)
        return out;
    out.reserve(count());
    while (read.step() == SQLITE_ROW) {
        MountRecord r;
        for (int c = 0; c < 5; ++c)
            r.setText(c, read.text(c));
        out.append(r);
    }
    return out;
}

// Foreign covers whatever exists but is not a record file: a folder, a file that cannot be opened,
// or another schema.
MountRecordFile::Kind MountRecordFile::inspect(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Kind::Missing;
    if (!info.isFile())
        return Kind::Foreign;
    sqlite3* db = openDatabase(path, SQLITE_OPEN_READONLY);
    if (!db)
        return Kind::Foreign;
    const bool ours = hasOurSchema(db);
    sqlite3_close(db);
    return ours ? Kind::RecordFile : Kind::Foreign;
}

// Returns the new path, or an empty string when the rename fails. The names tried are x.damaged,
// x.damaged-2, x.damaged-3 and so on until one is free. SQLite finds side files by the database's
// name, so they take the new name too.
QString MountRecordFile::setAside(const QString& path)
{
    const QString base = path + QStringLiteral(".damaged");
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, target))
        return {};
    // A database of another schema may have its journal files beside it.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), target + QLatin1String(suffix));
    return target;
}
