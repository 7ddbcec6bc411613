// ChangeJournal::check(): what a damaged journal looks like, read without writing anything.
#include "common/records/changejournal.h"

#include "common/records/sqlitestatement.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

namespace qmk {

namespace {
struct TableShape
{
    const char* name;
    QStringList columns; // those this program reads; a newer program may have added more
};

const TableShape Batches{"ChangeBatch", {"id", "time", "action", "undoes"}};
const TableShape Intents{
    "ChangeIntent", {"id", "batch", "kind", "file", "record", "before", "after", "held", "existed", "state"}};

bool tableExists(sqlite3* db, const char* name)
{
    SqlStatement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, QString::fromLatin1(name));
    return q.step() == SQLITE_ROW;
}

// The columns of `table` that this program reads and the table lacks.
QStringList missingColumns(sqlite3* db, const TableShape& table)
{
    SqlStatement info(db, QByteArray("PRAGMA table_info(") + table.name + ')');
    QSet<QString> present;
    while (info.step() == SQLITE_ROW)
        present << info.text(1);
    QStringList missing;
    for (const QString& column : table.columns)
        if (!present.contains(column))
            missing << column;
    return missing;
}

// The kinds whose intent changes an existing record, named by its id: while such an intent is
// open, its record must still be there under the intent's file name.
bool needsRecord(ChangeJournal::Kind kind)
{
    using Kind = ChangeJournal::Kind;
    return kind == Kind::Remove || kind == Kind::Enable || kind == Kind::Disable || kind == Kind::Edit ||
           kind == Kind::Drop || kind == Kind::Relist;
}

QStringList unknownKinds(sqlite3* db)
{
    QStringList problems;
    SqlStatement q(db, "SELECT kind, count(*) FROM ChangeIntent GROUP BY kind ORDER BY kind");
    while (q.step() == SQLITE_ROW)
        if (ChangeJournal::kindFromName(q.text(0)) == ChangeJournal::Kind::Unknown)
            problems << QCoreApplication::translate("ChangeJournal", "%n 项更改的类型「%1」无法识别", nullptr,
                                                    int(q.integer(1)))
                            .arg(q.text(0));
    return problems;
}

// Batches are never deleted: an intent whose batch is gone lost its table or its line.
QStringList intentsWithoutBatch(sqlite3* db)
{
    SqlStatement q(db, "SELECT count(*) FROM ChangeIntent WHERE batch NOT IN (SELECT id FROM ChangeBatch)");
    const int orphans = q.step() == SQLITE_ROW ? int(q.integer(0)) : 0;
    if (orphans == 0)
        return {};
    return {QCoreApplication::translate("ChangeJournal", "%n 项更改不属于任何一次操作", nullptr, orphans)};
}

QStringList openIntentsWithoutRecord(sqlite3* db)
{
    QStringList problems;
    SqlStatement open(db, "SELECT id, kind, file, record FROM ChangeIntent WHERE state = ? ORDER BY id");
    open.bind(1, qint64(ChangeJournal::State::Open));
    // The records live in the same file, in the record file's table.
    SqlStatement record(db, "SELECT 1 FROM MountRecord WHERE id = ? AND \"文件名\" = ?");
    if (!record)
        return problems;
    while (open.step() == SQLITE_ROW) {
        if (!needsRecord(ChangeJournal::kindFromName(open.text(1))))
            continue;
        sqlite3_reset(record.get());
        record.bind(1, open.integer(3));
        record.bind(2, open.text(2));
        if (record.step() != SQLITE_ROW)
            problems << QCoreApplication::translate("ChangeJournal",
                                                    "未完成的更改 #%1（%2「%3」）所对应的记录已不存在")
                            .arg(QString::number(open.integer(0)), open.text(1), open.text(2));
    }
    return problems;
}
} // namespace

QString ChangeJournal::check() const
{
    if (!m_db)
        return {};
    const bool hasBatches = tableExists(m_db, Batches.name);
    const bool hasIntents = tableExists(m_db, Intents.name);
    // A file written before the journal existed has neither table: nothing is wrong with it.
    if (!hasBatches && !hasIntents)
        return {};
    QStringList problems;
    bool intentsReadable = hasIntents;
    for (const auto& [table, present] : {std::pair{&Batches, hasBatches}, std::pair{&Intents, hasIntents}}) {
        if (!present) {
            problems << QCoreApplication::translate("ChangeJournal", "缺少表 %1")
                            .arg(QString::fromLatin1(table->name));
            continue;
        }
        const QStringList missing = missingColumns(m_db, *table);
        if (!missing.isEmpty()) {
            problems << QCoreApplication::translate("ChangeJournal", "表 %1 缺少列 %2")
                            .arg(QString::fromLatin1(table->name), missing.join(QStringLiteral("、")));
            if (table == &Intents)
                intentsReadable = false;
        }
    }
    if (intentsReadable)
        problems << unknownKinds(m_db) << openIntentsWithoutRecord(m_db);
    if (intentsReadable && hasBatches && missingColumns(m_db, Batches).isEmpty())
        problems << intentsWithoutBatch(m_db);
    return problems.join(QLatin1Char('\n'));
}

} // namespace qmk
