#pragma once

#include "common/records/changejournal.h"
#include "common/records/mountrecord.h"
#include "common/records/mountrecordfile.h"
#include "common/text/timetext.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

namespace qmk {
class EngineBinding;
} // namespace qmk

namespace quillmark {

class StoreChange;
class StoreFiles;

// The record file and its change journal are shared with the weekly assistant (common/records).
using qmk::ChangeJournal;
using qmk::MountRecord;
using qmk::MountRecordFile;

// The store of mounted skins: the rows of the list, the record file vitaldata.dat that mirrors
// them (row n is record n + 1) and the change journal in that file. Every change to the game
// folder that concerns a skin goes through here: an intent is committed before the engine or
// the file system is touched and closed after, together with the record change, in one
// transaction. Models follow the signals; nobody else writes the record file.
//
// Lives on one thread (the window's, or qmk's main thread). Calls before load() see no rows.
class MountedSkins final : public QObject
{
    Q_OBJECT
public:
    MountedSkins(const QString& runDir, qmk::EngineBinding& engine, std::function<QString()> gameDir,
                 qmk::Clock clock = qmk::SystemClock(), QObject* parent = nullptr);
    ~MountedSkins() override;

    // How load() found the record file.
    struct LoadReport
    {
        enum class Outcome { Missing, Loaded, SetAside, ReadOnly, Unusable } outcome = Outcome::Missing;
        QString asidePath; // SetAside: where the damaged file now lies
        QString reason;    // ReadOnly / Unusable / SetAside: why, in plain words
        // What is wrong with the change journal (ChangeJournal::check), empty when it is sound.
        // The rows load all the same; start-up recovery leaves a damaged journal's intents alone.
        QString journalProblem;
    };
    // Opens the record file and fills the rows. A file that fails its check is moved aside (and
    // the list starts empty); one that cannot be written is opened read-only, and every change
    // is then refused. Emits reset().
    LoadReport load();
    bool isWritable() const { return m_file && m_file->isOpen() && !m_file->isReadOnly(); }

    int count() const { return int(m_rows.size()); }
    // It is assured that 0 <= row < count().
    const MountRecord& at(int row) const { return m_rows.at(row); }
    const QList<MountRecord>& rows() const { return m_rows; }
    int rowOfFile(const QString& fileName) const;

    // One user action; the intents of its changes are grouped under it in the history.
    qint64 beginAction(const QString& action, qint64 undoes = 0);
    // True between beginAction() and endAction().
    bool inAction() const { return m_batch != 0; }
    // Closes the action and trims the holding folder to its cap. An action that changed nothing
    // leaves no history; an undo is marked complete only when every change of its target was
    // put back (until then the target stays undoable and its held copies are not trimmed).
    void endAction();

    // The changes. Each returns true when done; false when the engine refused (nothing changed)
    // or the store could not write (error() says so, and errorRaised was emitted).
    bool mount(const QString& sourcePath, MountRecord* added = nullptr);
    bool remove(int row);

    // A mount or a removal in three parts, so that the long middle part (the engine and the file
    // copies) can run on another thread while the journal and the records stay on the store's:
    // prepare*() commits the intent (false: nothing started, error() may say why);
    // PendingChange::work() runs on any thread and touches neither the store nor its file;
    // finish() closes the intent and changes the rows. While a change is pending the caller
    // makes no other change and nothing else calls the engine. mount() and remove() run the
    // three parts in a row.
    struct PendingChange
    {
        ChangeJournal::Intent intent;
        qint64 id = 0;
        int row = -1;   // removal: the row it takes out
        QString target; // removal: the archive in Game
        QString gameDir;
        qmk::EngineBinding* engine = nullptr;
        std::function<void()> stepHook;
        StoreFiles* files = nullptr;
        int result = 0;    // what the engine returned
        QString refusal;   // removal: why the store kept the archive without asking the engine
        QString heroName;  // mount: the engine's name for the archive
        qint64 heldBy = 0; // restore: the removal whose held copy goes back
        void work();
        // A removal's work in its two parts, for a caller that unmounts many archives with one
        // call of the engine: holdTarget() keeps a whole, flushed copy of the archive in the
        // holding folder (one step); when it cannot, `refusal` says why and the archive stays
        // (the engine is not asked); unmounted() takes the engine's answer (a refusal drops the copy).
        // `flush` false leaves the flush of the copy's folder to the caller (one for a slice).
        void holdTarget(bool flush = true);
        bool mayUnmount() const { return refusal.isEmpty(); }
        // The copy could not be made whole and flushed (`error`): it goes, and the archive stays.
        void refuse(int error);
        void unmounted(int engineResult);
    };
    // How a removal treats the archives it deletes: kept in the holding folder first (the
    // removal can be undone; an archive whose copy cannot be made stays), or, only when the
    // user asked for it plainly, deleted without a copy.
    enum class Removal { KeepCopy, WithoutCopy };
    bool prepareMount(const QString& sourcePath, PendingChange& change);
    bool prepareRemove(int row, PendingChange& change, Removal mode = Removal::KeepCopy);
    bool finish(PendingChange& change, MountRecord* added = nullptr);

    // Many mounts as one slice, in the same three parts: prepareMounts() commits the intents of
    // every archive in one transaction (one step); PendingMounts::work() runs on any thread and
    // asks the engine for all of them with one call (one step), which places the archives and
    // rewrites the game's list once; finishMounts() closes the intents and appends the rows of
    // the mounted archives, in order, in one transaction (one step). A crash in between leaves
    // open intents that the next start finishes or takes back one by one.
    struct PendingMounts
    {
        QList<PendingChange> changes; // in the order given
        QList<int> rows;              // after finishMounts(): each change's new row, -1 when refused
        void work();
    };
    bool prepareMounts(const QStringList& sourcePaths, PendingMounts& mounts);
    // False leaves error() set; the intents then stay open for the next start.
    bool finishMounts(PendingMounts& mounts);
    // The three parts in a row, inside the current action (or one of its own). Returns how many
    // archives were mounted; mounts.rows says which.
    int mountAll(const QStringList& sourcePaths, PendingMounts& mounts);

    // A removal of many rows as one change, in the same three parts: prepareRemoval() commits
    // the intents of every row in one transaction (their archives are held together in one
    // folder of the holding area); work() holds and unmounts the archives in row order on any
    // thread, a slice at a time; finishRemoval() closes the intents worked so far and takes
    // their rows out, in one transaction and with one removed() signal per run of adjacent
    // rows. cancelRemoval() closes the intents never worked, as rolled back. Call it inside
    // beginAction()/endAction(). removeRows() runs all of it in a row.
    // A slice of work holds its archives one by one (a step each), then unmounts all of them
    // with one call of the engine (one step), which rewrites the game's list once for the slice.
    struct PendingRemoval
    {
        QList<PendingChange> changes; // ascending rows; change.row is the row at the start
        QList<bool> removed;          // per change, after finishRemoval(): its row went
        int worked = 0;               // changes whose work has run
        int finished = 0;             // changes closed
        // Runs the next changes as one slice: holds archives until about half of `budgetMs`
        // milliseconds have passed (0: all that are left) or, after at least one, `stop` is set;
        // then unmounts them together.
        void work(int budgetMs = 0, const std::atomic_bool* stop = nullptr);
        bool workLeft() const { return worked < changes.size(); }
    };
    bool prepareRemoval(QList<int> rows, PendingRemoval& removal, Removal mode = Removal::KeepCopy);
    bool finishRemoval(PendingRemoval& removal);
    void cancelRemoval(PendingRemoval& removal);
    // Returns how many rows went; false from finishRemoval() leaves error() set. `removal` tells
    // per change how it ended (empty when nothing started).
    int removeRows(const QList<int>& rows);
    int removeRows(const QList<int>& rows, PendingRemoval& removal, Removal mode = Removal::KeepCopy);
    // Runs one change (see StoreChange): commits its intent, runs its work, then closes the
    // intent with its record change in one transaction and updates the rows, with their signal.
    // Inside the current action, or one of its own. True when the change was made.
    bool run(StoreChange& change);
    bool setEnabled(int row, bool enabled);
    // Many switches as one slice (a skin set's switch, one skin per hero): the intents of all of
    // them in one durable transaction before the game's list is touched, one engine call that
    // rewrites the list once, then the records and the intents' close in one transaction. The
    // intents are the switches' own, so the start-up recovery and undo treat each as a switch.
    // Returns, per switch in the order given, whether it was done.
    QList<bool> setEnabledRows(const QList<std::pair<int, bool>>& switches);
    bool setHeroName(int row, const QString& heroName);
    // The repair scan: unlists the vanished archive of `row` and drops its record.
    bool drop(int row);
    // The repair scan: lists the enabled archive of `row` again.
    bool relist(int row);
    // Archives the game's list names (outside the stock list) and the Game folder holds, that no
    // record knows: a crash of an older version, or a hand edit. In list order.
    QStringList unrecordedListed() const;
    // Takes an archive that the list names but nothing records into the records, enabled.
    bool adopt(const QString& fileName);
    // The strong repair: forgets every record (the caller has reset the list).
    bool forgetAll();
    // Map and voice packs: an intent around work the caller does itself. `name` is
    // voicePackIntent(...) for a voice pack, whose unfinished mount the next start takes back
    // (unless a pack was already mounted before it); mapPackIntent(...) for a map pack; other
    // packs are only reported then.
    qint64 beginPack(const QString& name, bool packWasMounted = false);
    static QString voicePackIntent(const QString& packName) { return QStringLiteral("voice:") + packName; }
    // The intent of a map pack mount, whose unfinished mount the next start finishes (when it
    // stored its name) or takes back to the earlier map.
    static QString mapPackIntent(const QString& chosenFile) { return QStringLiteral("map:") + chosenFile; }
    void endPack(qint64 intent, bool done);
    // The start-up recovery of an unfinished pack whose intent name starts with `prefix`: puts the
    // game folder right (`gameDir` may be empty: no game folder known), adds the report's line to
    // `done` and returns how the intent closes (Finished or RolledBack). Registered by the pack
    // code itself, so the store knows no pack; an unfinished pack with no recovery is only reported.
    using PackRecovery = std::function<ChangeJournal::State(const ChangeJournal::Intent& pack,
                                                            const QString& gameDir, QStringList& done)>;
    void setPackRecovery(const QString& prefix, PackRecovery recovery);

    // What a recovery at start put right, one text line each; empty when nothing was open.
    QStringList recover();
    // Removes temporary files our code left in Game and RunDir by processes that no longer run.
    int cleanTemporaryFiles();

    ChangeJournal& journal() { return m_journal; }
    QString holdingFolder() const;
    // Size cap of the holding folder in bytes; the oldest held archives go first beyond it.
    void setHoldingCap(qint64 bytes) { m_holdingCap = bytes; }
    qint64 holdingSize() const;
    qint64 holdingCap() const { return m_holdingCap; }
    // True when the cap keeps a held copy of `bytes` (the removal can then be undone).
    bool holdingKeeps(qint64 bytes) const { return m_holdingCap > 0 && bytes <= m_holdingCap; }
    // Deletes every held archive; their removals can no longer be undone.
    void emptyHolding();
    // Deletes the files in the holding folder that no change refers to (a kill between a
    // restore and the deletion of its copy leaves one); returns how many went.
    int trimUnreferencedHeld();

    // The file operations of the store's own steps (held copies); tests hand in one that fails.
    // The object outlives the store; null: the system's.
    void setFiles(StoreFiles* files);

    QString error() const { return m_error; }

    // Called after each file-system step of a change (tests count steps and stop there).
    void setStepHook(std::function<void()> hook) { m_stepHook = std::move(hook); }

    // Undo of one action, or of every action from the newest back to `batch`. Each undo is an
    // action of its own, so it can be undone in turn. Returns false with error() on failure.
    bool undo(qint64 batch);
    bool undoBackTo(qint64 batch);
    // The change a plain undo takes: the newest one not undone; when that is an undo cut short
    // (or failed in part), the change it was undoing, so the undo is tried again. 0: none.
    qint64 lastUndoable() const;

    // The same undo in parts, for a caller that runs the engine's long work on another thread
    // (see UndoRun): planUndo() lists the actions to undo, newest first, each with its intents
    // newest first (empty: nothing to do, error() says why). For each action, beginUndoOf()
    // (false: refused, error() says why; go on with the next), then prepareUndo() per intent:
    // Done or Failed when it was undone (or not) at once, Pending when `change` waits for its
    // work() and finish(); then endAction().
    struct UndoAction
    {
        ChangeJournal::Batch batch; // its intents to undo, newest first
        QString refusal;            // why it cannot be undone; empty when it can
    };
    enum class UndoStep { Done, Failed, Pending };
    QList<UndoAction> planUndo(qint64 batch, bool backTo);
    bool beginUndoOf(const UndoAction& action);
    UndoStep prepareUndo(const ChangeJournal::Intent& intent, PendingChange& change);

signals:
    void reset();
    // Rows first..last were added at the end of the list.
    void appended(int first, int last);
    // Rows first..last left the list (the rows below moved up).
    void removed(int first, int last);
    // Rows first..last changed in place.
    void changed(int first, int last);
    // A write of the record file failed after start-up; `text` says what was not saved.
    void errorRaised(const QString& text);

private:
    // One look at the record file; a file another program holds this moment is looked at again.
    LoadReport load(int attempt);
    bool writable();
    bool fail(const QString& text);
    // Closes a change made outside any action (an action of its own): no history when it changed nothing.
    void endSoloAction();
    bool undoIsComplete() const;
    StoreFiles& files() const;
    void step();
    qint64 intent(ChangeJournal::Intent i);
    // Commits the transaction begun on the record file when `ok`; otherwise, or when the commit
    // fails, rolls it back and fails with what could not be written (`what`) and SQLite's reason.
    bool commitOrFail(bool ok, const QString& what);
    bool close(qint64 intentId, ChangeJournal::State state, const std::function<bool()>& recordChange,
               qint64 recordId = -1);
    QString gameArchive(const QString& fileName) const;
    // Deletes a held archive and its folder once that is empty.
    void dropHeld(const QString& held);
    QString newHoldingFolder() const;
    void trimHolding();
    // Steps of the recovery at start. The engine's answers, by intent id, for the open removals
    // whose held copy is whole, all finished with one engine call (0: the skin stayed).
    QHash<qint64, int> unmountWholeRemovals(const QString& gameDir, const QList<ChangeJournal::Intent>& open);
    // Hands an unfinished pack to the recovery registered for its name; adds the report's line to `done`.
    ChangeJournal::State recoverPack(const ChangeJournal::Intent& pack, const QString& gameDir,
                                     QStringList& done);
    bool prepareRestore(const ChangeJournal::Intent& removal, PendingChange& change);
    bool finishRestore(PendingChange& change);
    bool runUndo(qint64 batch, bool backTo);
    bool appendRow(const MountRecord& record, qint64* recordId);
    // A mount's change before its intent is committed.
    PendingChange mountChange(const QString& sourcePath, const QString& gameDir);
    // The record a finished mount adds: the engine's hero name, enabled, mounted now.
    MountRecord mountedRecord(const PendingChange& change) const;
    bool removeRow(int row);
    // Takes out the rows (ascending, each once), bottom run first.
    void removeRowsAt(const QList<int>& rows);

    QString m_runDir;
    qmk::EngineBinding& m_engine;
    std::function<QString()> m_gameDir;
    qmk::Clock m_clock;
    std::unique_ptr<MountRecordFile> m_file;
    ChangeJournal m_journal;
    QList<MountRecord> m_rows;
    qint64 m_batch = 0;
    qint64 m_undoing = 0;  // the batch the current action undoes
    qint64 m_reverses = 0; // the intent the undo step under way puts back
    StoreFiles* m_files = nullptr;
    qint64 m_holdingCap = qint64(2048) * 1024 * 1024;
    QString m_error;
    bool m_unusable = false; // a damaged record file that could not be moved aside
    // The journal's damage found by load(): recovery acts on none of it.
    QString m_journalProblem;
    std::function<void()> m_stepHook;
    // File name -> first row of that name, for the rows before m_indexedRows.
    mutable QHash<QString, int> m_rowByFile;
    mutable int m_indexedRows = 0;
    QList<QPair<QString, PackRecovery>> m_packRecoveries;
};

} // namespace quillmark
