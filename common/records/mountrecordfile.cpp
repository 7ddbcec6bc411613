#include "common/records/mountrecordfile.h"

#include "common/records/sqlitestatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

sqlite3* openDatabase(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

bool hasOurSchema(sqlite3* db)
{
    SqlStatement info(db, "PRAGMA table_info(MountRecord)");
    if (!info)
        return false;
    int n = 0;
    int rc;
    while ((rc = info.step()) == SQLITE_ROW) {
        if (n >= int(std::size(Columns)) || info.text(1) != QString::fromUtf8(Columns[n]))
            return false;
        ++n;
    }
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
    // NORMAL in WAL mode holds against a killed process; the commits that must also survive a
    // power cut (an intent, before the game folder is touched) are made durable with setDurable().
    exec("PRAGMA synchronous=NORMAL");
    // Marks are only left behind by an action that was cut short; its engine work is done.
    if (!exec("DELETE FROM MountRecord WHERE deleted <> 0") || !loadSequence()) {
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
    const QByteArray uri =
        "file:" + QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath()).toEncoded(QUrl::RemoveScheme) +
        "?immutable=1";
    m_db = openDatabase(QString::fromUtf8(uri), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!m_db || !hasOurSchema(m_db) || !loadSequence()) {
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

bool MountRecordFile::loadSequence()
{
    m_ids.clear();
    m_current = 0;
    SqlStatement ids(m_db, "SELECT id FROM MountRecord ORDER BY id");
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
    while (read.step() == SQLITE_ROW) {
        MountRecord r;
        for (int c = 0; c < 5; ++c)
            r.setText(c, read.text(c));
        out.append(r);
    }
    return out;
}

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
