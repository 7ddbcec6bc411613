#include "common/records/mountrecordfile.h"

#include "common/records/sqlitestatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <sqlite3.h>

namespace qmk {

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
const char* const Columns[] = {"id", "英雄名", "文件名", "挂载时间", "状态", "文件路径", "deleted"};
const char* const FieldColumns[] = {nullptr,        "\"英雄名\"", "\"文件名\"",
                                    "\"挂载时间\"", "\"状态\"",   "\"文件路径\""};

constexpr int BusyTimeoutMs = 2000;
constexpr int MakingBusyTimeoutMs = 15000;

sqlite3* openDatabase(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    // SQLite takes file names in UTF-8 on every platform (it converts them for Windows' wide
    // file functions itself); the ANSI code page would lose or garble non-ASCII folders.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return db;
}

// What a database holds: our table; nothing yet (a file that another program is making this
// moment, or one whose making was cut short); something else; or unknown (locked past the busy
// timeout, unreadable).
enum class Schema { Ours, Empty, Other, Unknown };

// An error reading the schema: damage when SQLite says so, else (a lock, a file being made or
// turned to write-ahead logging by another program this moment) nothing known yet.
Schema failed(sqlite3* db, int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Schema::Other : Schema::Unknown;
}

Schema ourSchemaOr(sqlite3* db)
{
    SqlStatement info(db, "PRAGMA table_info(MountRecord)");
    if (!info)
        return failed(db, sqlite3_errcode(db));
    int n = 0;
    int rc;
    while ((rc = info.step()) == SQLITE_ROW) {
        if (n >= int(std::size(Columns)) || info.text(1) != QString::fromUtf8(Columns[n]))
            return Schema::Other;
        ++n;
    }
    if (rc != SQLITE_DONE)
        return failed(db, rc);
    return n == int(std::size(Columns)) ? Schema::Ours : Schema::Other;
}

Schema schemaOf(sqlite3* db)
{
    SqlStatement objects(db, "SELECT count(*) FROM sqlite_master");
    const int rc = objects ? objects.step() : sqlite3_errcode(db);
    if (rc != SQLITE_ROW)
        return failed(db, rc);
    if (objects.integer(0) == 0)
        return Schema::Empty;
    return ourSchemaOr(db);
}

bool run(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Gives an empty database our table, under the write lock: of two programs making the file at
// the same moment, the first makes the table and the second finds it. A database that holds
// anything else is left as it is. True when the table is there afterwards.
bool ensureSchema(sqlite3* db)
{
    const Schema first = schemaOf(db);
    if (first == Schema::Ours)
        return true;
    if (first == Schema::Other)
        return false;
    // The file is being made, here or by another program: wait longer for its lock than a
    // normal change does, so that the second program waits for the first instead of failing.
    sqlite3_busy_timeout(db, MakingBusyTimeoutMs);
    // WAL with normal syncing: every change is its own cheap transaction and the file never
    // tears. Set before the table exists; a program that finds the mode already set changes nothing.
    if (first == Schema::Empty)
        run(db, "PRAGMA journal_mode=WAL");
    bool ok = run(db, "BEGIN IMMEDIATE");
    if (ok) {
        const Schema locked = schemaOf(db);
        ok = (locked == Schema::Ours || (locked == Schema::Empty && run(db, CreateSql))) && run(db, "COMMIT");
        if (!ok)
            run(db, "ROLLBACK");
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return ok;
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
    // Never replaces or removes a file: when another program made the file first, its table is
    // found and kept; a file cut short while being made is empty and gets the table now.
    sqlite3* db = openDatabase(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db)
        return false;
    const bool ok = ensureSchema(db);
    sqlite3_close(db);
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
    if (!ensureSchema(m_db)) {
        close();
        return false;
    }
    // NORMAL in WAL mode holds against a killed process; the commits that must also survive a
    // power cut (an intent, before the game folder is touched) are made durable with setDurable().
    exec("PRAGMA synchronous=NORMAL");
    // Marks are only left behind by an action that was cut short; its engine work is done. The
    // numbering's one pass over the table says whether there are any, so a file without marks
    // (nearly always) is read once, not twice.
    bool marked = false;
    if (!loadSequence(&marked) ||
        (marked && (!exec("DELETE FROM MountRecord WHERE deleted <> 0") || !loadSequence()))) {
        close();
        return false;
    }
    return true;
}

bool MountRecordFile::openReadOnly()
{
    close();
    if (!exists())
        return false;
    // immutable: a WAL file in a folder that cannot be written is still read, without the
    // shared-memory file that WAL readers normally create beside it.
    // A folder that can be written gets the normal read-only mode, whose locks keep a reader from
    // seeing another program's change half made.
    const bool folderWritable = QFileInfo(QFileInfo(m_path).absolutePath()).isWritable();
    const QByteArray uri =
        "file:" + QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath()).toEncoded(QUrl::RemoveScheme) +
        (folderWritable ? "?mode=ro" : "?immutable=1");
    m_db = openDatabase(QString::fromUtf8(uri), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!m_db || ourSchemaOr(m_db) != Schema::Ours || !loadSequence()) {
        close();
        return false;
    }
    m_readOnly = true;
    return true;
}

int MountRecordFile::numberOf(qint64 id) const
{
    const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    return at != m_ids.end() && *at == id ? int(at - m_ids.begin()) + 1 : 0;
}

bool MountRecordFile::removeRecord(int n)
{
    if (!m_db || n < 1 || n > count())
        return false;
    SqlStatement remove(m_db, "DELETE FROM MountRecord WHERE id = ?");
    remove.bind(1, m_ids[size_t(n) - 1]);
    if (remove.step() != SQLITE_DONE)
        return false;
    m_ids.erase(m_ids.begin() + (n - 1));
    m_current = 0;
    return true;
}

bool MountRecordFile::removeRecords(const QList<int>& numbers)
{
    if (!m_db)
        return false;
    if (numbers.isEmpty())
        return true;
    SqlStatement remove(m_db, "DELETE FROM MountRecord WHERE id = ?");
    for (int n : numbers) {
        if (n < 1 || n > count())
            return false;
        sqlite3_reset(remove.get());
        remove.bind(1, m_ids[size_t(n) - 1]);
        if (remove.step() != SQLITE_DONE)
            return false;
    }
    // One pass over the numbering: keep every id whose number is not in the list.
    size_t kept = 0;
    qsizetype next = 0;
    for (size_t k = 0; k < m_ids.size(); ++k) {
        if (next < numbers.size() && size_t(numbers[next]) == k + 1) {
            ++next;
            continue;
        }
        m_ids[kept++] = m_ids[k];
    }
    m_ids.resize(kept);
    m_current = 0;
    return true;
}

void MountRecordFile::setDurable(bool durable)
{
    exec(durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

bool MountRecordFile::begin()
{
    return exec("BEGIN IMMEDIATE");
}

bool MountRecordFile::commit()
{
    if (exec("COMMIT"))
        return true;
    // Read before the rollback, which leaves SQLite's message at "not an error".
    m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
    rollback();
    return false;
}

void MountRecordFile::rollback()
{
    exec("ROLLBACK");
    loadSequence();
}

QString MountRecordFile::quickCheck() const
{
    SqlStatement check(m_db, "PRAGMA quick_check");
    if (!check)
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("not open");
    QString first;
    int rc;
    while ((rc = check.step()) == SQLITE_ROW)
        if (first.isEmpty())
            first = check.text(0);
    if (rc != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errstr(rc));
    return first == QLatin1String("ok") ? QString() : first;
}

void MountRecordFile::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_ids.clear();
    m_current = 0;
    m_readOnly = false;
}

bool MountRecordFile::exec(const char* sql) const
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool MountRecordFile::loadSequence(bool* marked)
{
    m_ids.clear();
    m_current = 0;
    SqlStatement ids(m_db, marked ? "SELECT id, deleted <> 0 FROM MountRecord ORDER BY id"
                                  : "SELECT id FROM MountRecord ORDER BY id");
    if (!ids)
        return false;
    int rc;
    while ((rc = ids.step()) == SQLITE_ROW) {
        m_ids.push_back(ids.integer(0));
        if (marked && ids.integer(1) != 0)
            *marked = true;
    }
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
    SqlStatement read(m_db, QByteArray("SELECT ") + FieldColumns[k] + " FROM MountRecord WHERE id = ?");
    read.bind(1, m_ids[m_current - 1]);
    return read.step() == SQLITE_ROW ? read.text(0) : QString();
}

bool MountRecordFile::appendBlank()
{
    if (!m_db)
        return false;
    SqlStatement insert(m_db, "INSERT INTO MountRecord DEFAULT VALUES");
    if (insert.step() != SQLITE_DONE)
        return false;
    m_ids.push_back(sqlite3_last_insert_rowid(m_db));
    m_current = count();
    return true;
}

bool MountRecordFile::appendRecord(const MountRecord& record)
{
    if (!m_db)
        return false;
    SqlStatement insert(
        m_db, "INSERT INTO MountRecord(\"英雄名\", \"文件名\", \"挂载时间\", \"状态\", \"文件路径\") "
              "VALUES(?, ?, ?, ?, ?)");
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
    SqlStatement update(m_db, QByteArray("UPDATE MountRecord SET ") + FieldColumns[k] + " = ? WHERE id = ?");
    update.bind(1, text);
    update.bind(2, m_ids[m_current - 1]);
    return update.step() == SQLITE_DONE;
}

bool MountRecordFile::markDeleted()
{
    if (!m_db || m_current == 0)
        return false;
    SqlStatement update(m_db, "UPDATE MountRecord SET deleted = 1 WHERE id = ?");
    update.bind(1, m_ids[m_current - 1]);
    return update.step() == SQLITE_DONE;
}

bool MountRecordFile::isMarked() const
{
    if (!m_db || m_current == 0)
        return false;
    SqlStatement read(m_db, "SELECT deleted FROM MountRecord WHERE id = ?");
    read.bind(1, m_ids[m_current - 1]);
    return read.step() == SQLITE_ROW && read.integer(0) != 0;
}

bool MountRecordFile::purge()
{
    if (!m_db)
        return false;
    const bool ok = exec("DELETE FROM MountRecord WHERE deleted <> 0");
    return loadSequence() && ok;
}

QList<MountRecord> MountRecordFile::readAll() const
{
    QList<MountRecord> out;
    SqlStatement read(m_db,
                      "SELECT \"英雄名\", \"文件名\", \"挂载时间\", \"状态\", \"文件路径\" FROM MountRecord "
                      "ORDER BY id");
    if (!read)
        return out;
    out.reserve(count());
    // The two statuses are shared texts rather than a copy per record.
    const QByteArray enabled = MountRecord::StatusEnabled.toUtf8();
    const QByteArray disabled = MountRecord::StatusDisabled.toUtf8();
    while (read.step() == SQLITE_ROW) {
        MountRecord r;
        for (int c = 0; c < 5; ++c) {
            if (c == 3) {
                const QByteArrayView status = read.bytes(c);
                r.status = status == enabled    ? MountRecord::StatusEnabled
                           : status == disabled ? MountRecord::StatusDisabled
                                                : QString::fromUtf8(status);
                continue;
            }
            r.setText(c, read.text(c));
        }
        out.append(std::move(r));
    }
    return out;
}

MountRecordFile::Kind MountRecordFile::inspect(const QString& path)
{
    // A file that another program is making or changing this moment reads as nothing known:
    // look again for a while before saying so.
    Kind kind = inspectOnce(path);
    for (int attempt = 0; kind == Kind::Unreadable && attempt < 10; ++attempt) {
        QThread::msleep(200);
        kind = inspectOnce(path);
    }
    return kind;
}

MountRecordFile::Kind MountRecordFile::inspectOnce(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Kind::Missing;
    if (!info.isFile())
        return Kind::Foreign;
    if (info.size() == 0)
        return Kind::Empty;
    sqlite3* db = openDatabase(path, SQLITE_OPEN_READONLY);
    if (!db)
        return Kind::Unreadable;
    Schema schema = schemaOf(db);
    // Our schema over damaged pages is damaged all the same; a lock is no damage.
    if (schema == Schema::Ours) {
        SqlStatement check(db, "PRAGMA quick_check");
        const int rc = check ? check.step() : sqlite3_errcode(db);
        const int primary = rc & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
            (rc == SQLITE_ROW && check.text(0) != QLatin1String("ok")))
            schema = Schema::Other;
        else if (rc != SQLITE_ROW)
            schema = Schema::Unknown;
    }
    sqlite3_close(db);
    switch (schema) {
    case Schema::Ours:
        return Kind::RecordFile;
    case Schema::Empty:
        return Kind::Empty;
    case Schema::Other:
        return Kind::Foreign;
    case Schema::Unknown:
        break;
    }
    return Kind::Unreadable;
}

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

} // namespace qmk
