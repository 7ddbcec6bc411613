#pragma once

#include "common/records/mountrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace qmk {

// The write-ahead change journal of the mounted skins, two tables in the record file itself, so
// that a record change and the journal line that closes its intent commit in one transaction.
// Files written before the journal existed simply gain the tables on their first writable open.
//
// A change is a batch (one user action: a mount run, a removal, an undo, ...) made of intents,
// one per archive. An intent is written, committed, before the engine or the file system is
// touched, and closed after. An intent still open at the next start was cut short by a crash.
class ChangeJournal final
{
public:
    enum class State { Open = 0, Done = 1, Refused = 2, RolledBack = 3, Finished = 4 };

    // What an intent does to one archive.
    enum class Kind {
        Mount,   // the engine places and lists an archive; a new record
        Remove,  // the archive is kept in the holding folder, then unmounted; its record goes
        Enable,  // listed again; status "启用"
        Disable, // unlisted; status "停用"
        Edit,    // the record's hero name (no game-folder change)
        Drop,    // the repair scan unlists a vanished archive and drops its record
        Adopt,   // a listed archive that nothing recorded is taken into the records
        Restore, // a held archive goes back into the game folder (undo of a removal)
        Relist,  // the repair scan lists a recorded, enabled archive again
        Reset,   // the strong repair resets the list and forgets every record
        Pack,    // a map or voice pack written into the game folder
        Weekly,  // the weekly assistant replaces its archive of a hero (its own to finish)
        Unknown, // a kind name this program does not know (a damaged journal): never acted on
    };
    // The stored name of a kind; empty text for Unknown, which is never written.
    static QString kindName(Kind kind);
    // Unknown for a name that no kind has.
    static Kind kindFromName(const QString& name);

    struct Intent
    {
        qint64 id = 0;
        qint64 batch = 0;
        Kind kind = Kind::Mount;
        QString file;               // archive file name (or pack name)
        qint64 recordId = 0;        // the record it changes, 0 for none yet
        MountRecord before;         // the record as it was (removal, edit, toggle)
        MountRecord after;          // the record as it becomes
        QString held;               // path in the holding folder (removal) or the source (mount, restore)
        bool targetExisted = false; // a file of that name lay in Game before the intent
        State state = State::Open;
        qint64 size = -1;         // removal: the archive's size, which a whole held copy has (-1: unknown)
        qint64 reverses = 0;      // the intent this one undoes, 0 for none
        bool withoutCopy = false; // removal: the user chose to remove without keeping a copy
    };

    struct Batch
    {
        qint64 id = 0;
        QString time;         // TimeText of the start
        QString action;       // the action's name as the history shows it
        qint64 undoes = 0;    // the batch it reverses, 0 for none
        qint64 undoneBy = 0;  // the newest complete undo of this batch, 0 for none
        bool complete = true; // an undo batch: every intent of its target was undone
        QList<Intent> intents;
    };

    explicit ChangeJournal(sqlite3* db = nullptr) : m_db(db) {}
    void attach(sqlite3* db) { m_db = db; }

    // Creates the tables when missing. False when they are missing and cannot be made.
    bool ensureTables();
    // What is wrong with the journal, in plain words, one problem per line; empty text when it is
    // sound. Looks at: one table of the two missing (a file older than the journal has neither,
    // which is sound), a table without the columns this program reads, intents of a kind this
    // program does not know, intents whose batch is gone (batches are never deleted), and open
    // intents whose record is gone (for the kinds that change an existing record: their recovery
    // would act on whatever now has that name). Reads only.
    QString check() const;

    // An undo batch (undoes != 0) starts incomplete: its target reads as undone only once
    // setComplete() says every intent of it was put back.
    qint64 addBatch(const QString& time, const QString& action, qint64 undoes = 0);
    bool setComplete(qint64 batchId);
    // Marks the newest undo of `target` complete.
    bool completeUndoOf(qint64 target);
    // Deletes the batch and its intents when none of them changed anything (all refused or
    // rolled back, or none at all): a change that changed nothing leaves no history.
    bool dropIfEmpty(qint64 batchId);
    // True when a done intent undoes `intentId`.
    bool isReversed(qint64 intentId) const;
    // Writes an open intent; returns its id (0 on failure).
    qint64 addIntent(const Intent& intent);
    bool setState(qint64 intentId, State state, qint64 recordId = -1);
    bool setRecord(qint64 intentId, qint64 recordId);

    QList<Intent> openIntents() const;
    // Batches newest first, each with its intents; at most `limit` (0 = all).
    QList<Batch> batches(int limit = 0) const;
    Batch batch(qint64 id) const;
    // Intents whose held copy is still referenced and not yet restored, oldest first.
    QList<Intent> heldIntents() const;
    // The same, less those of a change whose undo is under way: an unfinished undo needs them.
    QList<Intent> trimmableHeldIntents() const;
    // Every held copy a removal refers to, whatever its state.
    QStringList referencedHeld() const;
    bool forgetHeld(qint64 intentId);

private:
    QList<Intent> intents(const char* where, qint64 value) const;

    sqlite3* m_db = nullptr;
};

} // namespace qmk
