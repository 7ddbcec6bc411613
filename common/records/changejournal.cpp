/*
 * Stores batches and their intents in two SQLite tables and reads them back as structs.
 * ensureTables() has to succeed before the rest is used on a new or older file, since the queries
 * name every column. A change then runs addBatch(), addIntent() for each archive, and setState()
 * as each one ends; dropIfEmpty() can clear a batch that came to nothing. An undo is a batch of
 * its own that points at its target through "undoes", while its intents point at single intents
 * through "reverses". No transaction is opened here, so grouping several calls into one commit is
 * up to the caller.
 */
#include "common/records/changejournal.h"

#include "common/records/sqlitestatement.h"

#include <QStringList>
#include <array>

namespace qmk {

namespace {
constexpr const char* CreateBatches = "CREATE TABLE IF NOT EXISTS ChangeBatch("
                                      "id INTEGER PRIMARY KEY,"
                                      "time TEXT NOT NULL,"
                                      "action TEXT NOT NULL,"
                                      "undoes INTEGER NOT NULL DEFAULT 0,"
                                      "complete INTEGER NOT NULL DEFAULT 1)";
constexpr const char* CreateIntents = "CREATE TABLE IF NOT EXISTS ChangeIntent("
                                      "id INTEGER PRIMARY KEY,"
                                      "batch INTEGER NOT NULL,"
                                      "kind TEXT NOT NULL,"
                                      "file TEXT NOT NULL,"
                                      "record INTEGER NOT NULL DEFAULT 0,"
                                      "before TEXT NOT NULL DEFAULT '',"
                                      "after TEXT NOT NULL DEFAULT '',"
                                      "held TEXT NOT NULL DEFAULT '',"
                                      "existed INTEGER NOT NULL DEFAULT 0,"
                                      "state INTEGER NOT NULL DEFAULT 0,"
                                      "size INTEGER NOT NULL DEFAULT -1,"
                                      "reverses INTEGER NOT NULL DEFAULT 0,"
                                      "nocopy INTEGER NOT NULL DEFAULT 0)";
// Columns added after the first files were written: older files gain them on their first
// writable open, and their rows read the defaults.
constexpr std::array<std::array<const char*, 2>, 4> AddedColumns{{
    {"ChangeBatch", "complete INTEGER NOT NULL DEFAULT 1"},
    {"ChangeIntent", "size INTEGER NOT NULL DEFAULT -1"},
    {"ChangeIntent", "reverses INTEGER NOT NULL DEFAULT 0"},
    {"ChangeIntent", "nocopy INTEGER NOT NULL DEFAULT 0"},
}};
// readIntent() takes these columns by position, so a new one goes at the end here and gets the
// next index there.
constexpr const char* IntentColumns =
    "SELECT id, batch, kind, file, record, before, after, held, existed, state, size, reverses, nocopy "
    "FROM ChangeIntent ";
// The intents that count as done: a change that has them changed something.
constexpr const char* DoneStates = "(1, 4)";

bool hasColumn(sqlite3* db, const char* table, const QByteArray& column)
{
    SqlStatement info(db, QByteArray("PRAGMA table_info(") + table + ')');
    while (info.step() == SQLITE_ROW)
        if (info.text(1).toUtf8() == column)
            return true;
    return false;
}

// Indexed by the number of the Kind, so the order must follow the enum; the assertion below checks
// only the count and would not notice two names swapped. These texts are stored in the rows:
// changing one makes the rows already written with it read as Unknown.
constexpr std::array<const char*, 12> KindNames{"mount", "remove",  "enable", "disable", "edit", "drop",
                                                "adopt", "restore", "relist", "reset",   "pack", "weekly"};
static_assert(KindNames.size() == size_t(ChangeJournal::Kind::Unknown),
              "every kind but Unknown has a stored name");

// A record's five texts in one column, split by the unit separator (no field holds it).
const QChar Separator(0x1f);
QString pack(const MountRecord& r)
{
    // A default record is stored as empty text rather than four bare separators, matching the
    // column's default; unpack() turns empty text back into a default record.
    if (r == MountRecord{})
        return {};
    QStringList parts;
    for (int c = 0; c < 5; ++c)
        parts << r.text(c);
    return parts.join(Separator);
}
MountRecord unpack(const QString& text)
{
    MountRecord r;
    const QStringList parts = text.split(Separator);
    // A text with fewer than five parts fills only the leading fields and leaves the others at
    // their defaults; parts beyond the fifth are ignored. Splitting empty text still yields one
    // empty part, which the last condition keeps from being set.
    for (int c = 0; c < 5 && c < parts.size() && !text.isEmpty(); ++c)
        r.setText(c, parts[c]);
    return r;
}

ChangeJournal::Intent readIntent(const SqlStatement& q)
{
    ChangeJournal::Intent i;
    i.id = q.integer(0);
    i.batch = q.integer(1);
    i.kind = ChangeJournal::kindFromName(q.text(2));
    i.file = q.text(3);
    i.recordId = q.integer(4);
    i.before = unpack(q.text(5));
    i.after = unpack(q.text(6));
    i.held = q.text(7);
    i.targetExisted = q.integer(8) != 0;
    // The state is stored as its enum number, and some queries here spell those numbers out, as in
    // "(1, 4)" for Done and Finished. Renumbering State would change the meaning of existing rows
    // and of those queries.
    i.state = ChangeJournal::State(q.integer(9));
    i.size = q.integer(10);
    i.reverses = q.integer(11);
    i.withoutCopy = q.integer(12) != 0;
    return i;
}
} // namespace

QString ChangeJournal::kindName(Kind kind)
{
    return size_t(kind) < KindNames.size() ? QString::fromLatin1(KindNames[size_t(kind)]) : QString();
}

ChangeJournal::Kind ChangeJournal::kindFromName(const QString& name)
{
    for (size_t k = 0; k < KindNames.size(); ++k)
        if (name == QLatin1String(KindNames[k]))
            return Kind(k);
    return Kind::Unknown;
}

bool ChangeJournal::ensureTables()
{
    if (!m_db || sqlite3_exec(m_db, CreateBatches, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, CreateIntents, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Tables just created already have these columns, so the loop alters only older ones. SQLite
    // accepts a NOT NULL column on an existing table only with a default that is not null, so
    // every entry needs one. Running it again after a partial failure adds just what is still
    // missing.
    for (const auto& [table, definition] : AddedColumns) {
        // The column's name is the first word of its definition: "size INTEGER NOT NULL DEFAULT
        // -1" gives "size".
        const QByteArray column = QByteArray(definition).split(' ').first();
        if (!hasColumn(m_db, table, column) &&
            sqlite3_exec(m_db, QByteArray("ALTER TABLE ") + table + " ADD COLUMN " + definition, nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

qint64 ChangeJournal::addBatch(const QString& time, const QString& action, qint64 undoes)
{
    SqlStatement insert(m_db, "INSERT INTO ChangeBatch(time, action, undoes, complete) VALUES(?, ?, ?, ?)");
    insert.bind(1, time);
    insert.bind(2, action);
    insert.bind(3, undoes);
    // An ordinary batch (undoes 0) is stored complete at once; an undo of batch 5 starts at 0 and
    // does not show as undoneBy of batch 5 until it is marked.
    insert.bind(4, qint64(undoes == 0 ? 1 : 0));
    return insert.step() == SQLITE_DONE ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool ChangeJournal::setComplete(qint64 batchId)
{
    SqlStatement update(m_db, "UPDATE ChangeBatch SET complete = 1 WHERE id = ?");
    update.bind(1, batchId);
    return update.step() == SQLITE_DONE;
}

// Ids grow with each new batch, so the highest id among the undos of the target is the latest
// attempt; earlier unfinished attempts stay incomplete. With no undo at all MAX gives NULL, no row
// matches, and the result is still true: it reports that the statement ran, not that a row
// changed.
bool ChangeJournal::completeUndoOf(qint64 target)
{
    SqlStatement update(m_db, "UPDATE ChangeBatch SET complete = 1 WHERE id = "
                              "(SELECT MAX(id) FROM ChangeBatch WHERE undoes = ?)");
    update.bind(1, target);
    return update.step() == SQLITE_DONE;
}

bool ChangeJournal::dropIfEmpty(qint64 batchId)
{
    // An open intent is kept too: the next start has to finish or take back its work.
    SqlStatement changed(m_db, "SELECT COUNT(*) FROM ChangeIntent WHERE batch = ? AND state IN (0, 1, 4)");
    changed.bind(1, batchId);
    // A failed count is treated like a batch with something in it: nothing is deleted.
    if (changed.step() != SQLITE_ROW || changed.integer(0) != 0)
        return false;
    // Intents go before their batch, and the batch stays if deleting them fails. The order matters
    // because SQLite can give the id of a deleted last row to the next insert, which would then
    // take over any intents left behind.
    SqlStatement intents(m_db, "DELETE FROM ChangeIntent WHERE batch = ?");
    intents.bind(1, batchId);
    SqlStatement batch(m_db, "DELETE FROM ChangeBatch WHERE id = ?");
    batch.bind(1, batchId);
    return intents.step() == SQLITE_DONE && batch.step() == SQLITE_DONE;
}

// Only intents in a done state count, so an undo that was refused or rolled back leaves the
// original as not reversed.
bool ChangeJournal::isReversed(qint64 intentId) const
{
    SqlStatement q(m_db,
                   QByteArray("SELECT 1 FROM ChangeIntent WHERE reverses = ? AND state IN ") + DoneStates);
    q.bind(1, intentId);
    return q.step() == SQLITE_ROW;
}

qint64 ChangeJournal::addIntent(const Intent& i)
{
    // Unknown has no stored name; writing it would leave a row with an empty kind that nobody
    // could act on.
    if (i.kind == Kind::Unknown)
        return 0;
    SqlStatement insert(m_db,
                        "INSERT INTO ChangeIntent(batch, kind, file, record, before, after, held, "
                        "existed, state, size, reverses, nocopy) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, i.batch);
    insert.bind(2, kindName(i.kind));
    insert.bind(3, i.file);
    insert.bind(4, i.recordId);
    insert.bind(5, pack(i.before));
    insert.bind(6, pack(i.after));
    insert.bind(7, i.held);
    insert.bind(8, qint64(i.targetExisted ? 1 : 0));
    // The state is stored as passed in, so the intent counts as open only if the caller left it at
    // its default. The id field of the argument is ignored, as SQLite assigns one.
    insert.bind(9, qint64(i.state));
    insert.bind(10, i.size);
    insert.bind(11, i.reverses);
    insert.bind(12, qint64(i.withoutCopy ? 1 : 0));
    return insert.step() == SQLITE_DONE ? sqlite3_last_insert_rowid(m_db) : 0;
}

// A recordId of -1 leaves the stored record alone, while 0 is written and means none. Unlike the
// other updates it also demands that exactly one row changed, so an unknown intent id gives false.
bool ChangeJournal::setState(qint64 intentId, State state, qint64 recordId)
{
    SqlStatement update(m_db, recordId >= 0 ? "UPDATE ChangeIntent SET state = ?, record = ? WHERE id = ?"
                                            : "UPDATE ChangeIntent SET state = ? WHERE id = ?");
    update.bind(1, qint64(state));
    if (recordId >= 0) {
        update.bind(2, recordId);
        update.bind(3, intentId);
    } else {
        // Without the record column the id is the second parameter, not the third.
        update.bind(2, intentId);
    }
    return update.step() == SQLITE_DONE && sqlite3_changes(m_db) == 1;
}

bool ChangeJournal::setRecord(qint64 intentId, qint64 recordId)
{
    SqlStatement update(m_db, "UPDATE ChangeIntent SET record = ? WHERE id = ?");
    update.bind(1, recordId);
    update.bind(2, intentId);
    return update.step() == SQLITE_DONE;
}

// `where` is joined into the SQL as it stands, so it must be fixed text with a single "?" for
// `value`. A statement that cannot be prepared, for instance because the table is missing, gives
// an empty list, which callers cannot tell from no matches.
QList<ChangeJournal::Intent> ChangeJournal::intents(const char* where, qint64 value) const
{
    QList<Intent> out;
    SqlStatement q(m_db, QByteArray(IntentColumns) + where);
    if (!q)
        return out;
    q.bind(1, value);
    while (q.step() == SQLITE_ROW)
        out << readIntent(q);
    return out;
}

QList<ChangeJournal::Intent> ChangeJournal::openIntents() const
{
    return intents("WHERE state = ? ORDER BY id", qint64(State::Open));
}

QList<ChangeJournal::Batch> ChangeJournal::batches(int limit) const
{
    QList<Batch> out;
    // The inner query finds the newest complete undo of each batch. With undo batches 7 (complete)
    // and 9 (incomplete) of batch 5, batch 5 gets undoneBy 7.
    SqlStatement q(m_db, "SELECT b.id, b.time, b.action, b.undoes, "
                         "(SELECT MAX(u.id) FROM ChangeBatch u WHERE u.undoes = b.id AND u.complete <> 0), "
                         "b.complete FROM ChangeBatch b ORDER BY b.id DESC LIMIT ?");
    if (!q)
        return out;
    // SQLite reads a negative LIMIT as no limit, whereas 0 would return no rows.
    q.bind(1, limit > 0 ? qint64(limit) : qint64(-1));
    while (q.step() == SQLITE_ROW) {
        Batch b;
        b.id = q.integer(0);
        b.time = q.text(1);
        b.action = q.text(2);
        b.undoes = q.integer(3);
        b.undoneBy = q.integer(4);
        b.complete = q.integer(5) != 0;
        out << b;
    }
    // Intents are loaded with one further query per batch, so the cost grows with the number of
    // batches asked for.
    for (Batch& b : out)
        b.intents = intents("WHERE batch = ? ORDER BY id", b.id);
    return out;
}

// Loads the whole history with its intents and searches it, so avoid calling it in a loop. An id
// that is not found gives a default Batch, recognisable by its id of 0.
ChangeJournal::Batch ChangeJournal::batch(qint64 id) const
{
    for (const Batch& b : batches())
        if (b.id == id)
            return b;
    return {};
}

QList<ChangeJournal::Intent> ChangeJournal::heldIntents() const
{
    return intents("WHERE kind = 'remove' AND held <> '' AND state = ? ORDER BY id", qint64(State::Done));
}

// If batch 7 is an incomplete undo of batch 5, the removals of batch 5 are left out until batch 7
// is marked complete. NOT IN works here because "undoes" is NOT NULL: a single NULL in the inner
// list would make the condition match nothing.
QList<ChangeJournal::Intent> ChangeJournal::trimmableHeldIntents() const
{
    return intents("WHERE kind = 'remove' AND held <> '' AND state = ? AND batch NOT IN "
                   "(SELECT undoes FROM ChangeBatch WHERE complete = 0) ORDER BY id",
                   qint64(State::Done));
}

QStringList ChangeJournal::referencedHeld() const
{
    QStringList out;
    // Only a removal owns its copy; a restore names the copy it puts back, still its removal's.
    SqlStatement q(m_db, "SELECT held FROM ChangeIntent WHERE kind = 'remove' AND held <> ''");
    while (q.step() == SQLITE_ROW)
        out << q.text(0);
    return out;
}

// Clears only the path in the journal and touches no file. The intent keeps its state and stays in
// the history, but heldIntents(), trimmableHeldIntents() and referencedHeld() no longer list it.
bool ChangeJournal::forgetHeld(qint64 intentId)
{
    SqlStatement update(m_db, "UPDATE ChangeIntent SET held = '' WHERE id = ?");
    update.bind(1, intentId);
    return update.step() == SQLITE_DONE;
}

} // namespace qmk
