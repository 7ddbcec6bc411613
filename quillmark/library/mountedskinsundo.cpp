// MountedSkins: undo through the journal.
#include "quillmark/library/mountedskins.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "quillmark/library/changes/togglechange.h"
#include "quillmark/library/storetexts.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

using namespace qmk;

namespace quillmark {

namespace {
using Kind = ChangeJournal::Kind;
using State = ChangeJournal::State;

// Why the change of an intent cannot be undone; empty text when it can.
QString whyNotUndoable(const ChangeJournal::Intent& i)
{
    switch (i.kind) {
    case Kind::Mount:
    case Kind::Remove:
    case Kind::Enable:
    case Kind::Disable:
    case Kind::Edit:
    case Kind::Restore:
    case Kind::Adopt:
        return {};
    // The repairs put the records and the game's list back in agreement: undoing them would
    // only bring the disagreement back.
    case Kind::Drop:
        return StoreTexts::CannotUndoDrop().arg(i.file);
    case Kind::Relist:
        return StoreTexts::CannotUndoRelist().arg(i.file);
    // The strong repair deleted the record file, and the journal and held archives with it.
    case Kind::Reset:
        return StoreTexts::CannotUndoReset();
    case Kind::Weekly:
        return StoreTexts::CannotUndoWeekly();
    case Kind::Pack:
    case Kind::Unknown:
        break;
    }
    return StoreTexts::CannotUndo();
}
} // namespace

// Sets up the Restore change without moving a file: change.work() does that, and finishRestore()
// then judges the result.
bool MountedSkins::prepareRestore(const ChangeJournal::Intent& removal, PendingChange& change)
{
    // This check comes before intent(), so a missing copy leaves no open intent in the journal.
    if (removal.held.isEmpty() || !QFileInfo(removal.held).isFile()) {
        m_error = StoreTexts::NoLongerHeld().arg(removal.file);
        return false;
    }
    ChangeJournal::Intent& i = change.intent;
    i.kind = Kind::Restore;
    i.file = removal.file;
    i.held = removal.held;
    i.before = removal.before;
    // Asked before the work runs, while an archive already in the game folder can still be told
    // from the one being restored.
    i.targetExisted = QFileInfo::exists(gameArchive(removal.file));
    change.heldBy = removal.id;
    change.engine = &m_engine;
    change.gameDir = m_gameDir();
    change.stepHook = m_stepHook;
    // The journal learns of the change before any work starts. With an id of 0 nothing was
    // recorded, and the work must not run.
    change.id = intent(i);
    return change.id != 0;
}

bool MountedSkins::finishRestore(PendingChange& change)
{
    const ChangeJournal::Intent& i = change.intent;
    // Any result but 1 adds no row, and the held copy is neither forgotten nor dropped.
    if (change.result != 1) {
        close(change.id, State::Refused, {});
        m_error = StoreTexts::UndoRefused().arg(i.file);
        return false;
    }
    MountRecord record = i.before;
    record.path = GameFolder::archivePath(change.gameDir, i.file);
    qint64 recordId = 0;
    // The new row, its link to this intent and the forgetting of the held copy go to close() as
    // one step with the Done mark. The record id is needed later: prepareUndo() finds the row of
    // this Restore by it.
    if (!close(change.id, State::Done, [&] {
            return appendRow(record, &recordId) && m_journal.setRecord(change.id, recordId) &&
                   m_journal.forgetHeld(change.heldBy);
        }))
        return false;
    // Dropped after close() has succeeded: any earlier, a failed close would leave a removal whose
    // archive is gone.
    dropHeld(i.held);
    m_rows.append(record);
    emit appended(int(m_rows.size()) - 1, int(m_rows.size()) - 1);
    return true;
}

// Starts putting back one intent. Toggles, edits and adopted records are settled here and give
// Done or Failed. Mounts, restores and removals give Pending, after which the caller must run
// change.work() and finish().
MountedSkins::UndoStep MountedSkins::prepareUndo(const ChangeJournal::Intent& i, PendingChange& change)
{
    change = {};
    // Every intent this step writes says which one it puts back: the undo is complete when all are.
    m_reverses = i.id;
    // Clears m_reverses on every way out, early returns included; a value left behind would tie
    // the next ordinary change to this intent.
    const struct Reset
    {
        qint64& reverses;
        ~Reset() { reverses = 0; }
    } reset{m_reverses};
    // Records are numbered from 1 and rows from 0: record 3 is row 2, and a 0 becomes -1, caught
    // below.
    const int row = m_file->numberOf(i.recordId) - 1;
    const auto done = [](bool ok) { return ok ? UndoStep::Done : UndoStep::Failed; };
    const auto pending = [](bool ok) { return ok ? UndoStep::Pending : UndoStep::Failed; };
    // A removal has no record left to find; the other kinds need the row they changed.
    if (row < 0 && i.kind != Kind::Remove) {
        m_error = StoreTexts::CannotUndo();
        return UndoStep::Failed;
    }
    switch (i.kind) {
    case Kind::Mount:
    case Kind::Restore:
        return pending(prepareRemove(row, change));
    case Kind::Remove:
        return pending(prepareRestore(i, change));
    case Kind::Enable:
    case Kind::Disable:
        return done(setEnabled(row, ToggleChange::undoneEnabled(i)));
    case Kind::Edit:
        return done(setHeroName(row, i.before.heroName));
    case Kind::Adopt: {
        // Only the record came with it; only the record goes.
        ChangeJournal::Intent forget;
        forget.batch = m_batch;
        forget.kind = Kind::Drop;
        forget.file = i.file;
        forget.recordId = i.recordId;
        forget.before = m_rows[row];
        // No engine work follows, so the intent is Done from the start.
        forget.state = State::Done;
        forget.reverses = i.id;
        const bool ok = m_file->begin() && m_journal.addIntent(forget) != 0 && m_file->removeRecord(row + 1);
        if (!commitOrFail(ok, i.file))
            return UndoStep::Failed;
        return done(removeRow(row));
    }
    default:
        m_error = StoreTexts::CannotUndo();
        return UndoStep::Failed;
    }
}

// Lists what an undo would do, newest batch first, without doing it. An empty plan with text in
// m_error is a failure; without text, the range holds nothing to undo.
QList<MountedSkins::UndoAction> MountedSkins::planUndo(qint64 batchId, bool backTo)
{
    m_error.clear();
    QList<UndoAction> plan;
    if (!writable())
        return plan;
    QList<ChangeJournal::Batch> batches;
    if (!backTo) {
        const ChangeJournal::Batch b = m_journal.batch(batchId);
        if (b.id == 0) {
            m_error = StoreTexts::NoSuchChange();
            return plan;
        }
        if (b.undoneBy != 0) {
            m_error = StoreTexts::AlreadyUndone();
            return plan;
        }
        batches << b;
    } else {
        // Newest first. An undo whose target also lies in the range cancels out with it.
        for (const ChangeJournal::Batch& b : m_journal.batches()) {
            if (b.id < batchId)
                break;
            // For batchId 5, a batch 7 that undid batch 6 is passed over, but a batch 7 that undid
            // batch 3 is kept, because its target lies outside the range.
            if (b.undoneBy != 0 || (b.undoes != 0 && b.undoes >= batchId))
                continue;
            batches << b;
        }
    }
    for (const ChangeJournal::Batch& b : batches) {
        UndoAction action;
        action.batch = b;
        action.batch.intents.clear();
        for (const ChangeJournal::Intent& i : b.intents) {
            // Put back already by an earlier undo that did not get through all of it.
            if ((i.state != State::Done && i.state != State::Finished) || m_journal.isReversed(i.id))
                continue;
            // One intent that cannot be undone refuses the whole batch, with the first reason met.
            // The batch stays in the plan so that runUndo() can report it.
            if (const QString why = whyNotUndoable(i); !why.isEmpty() && action.refusal.isEmpty())
                action.refusal = why;
            action.batch.intents.prepend(i); // newest first
        }
        plan << action;
    }
    return plan;
}

bool MountedSkins::beginUndoOf(const UndoAction& action)
{
    if (!action.refusal.isEmpty()) {
        m_error = action.refusal;
        return false;
    }
    return beginAction(StoreTexts::UndoPrefix + action.batch.action, action.batch.id) != 0;
}

bool MountedSkins::runUndo(qint64 batchId, bool backTo)
{
    const QList<UndoAction> plan = planUndo(batchId, backTo);
    if (plan.isEmpty())
        return backTo && m_error.isEmpty(); // nothing left to undo in the range
    bool ok = true;
    QString firstError;
    // Later steps may overwrite m_error, so the first reason is kept aside and handed back at the
    // end.
    const auto failed = [&] {
        ok = false;
        if (firstError.isEmpty())
            firstError = m_error;
    };
    for (const UndoAction& action : plan) {
        if (!beginUndoOf(action)) {
            failed();
            continue;
        }
        for (const ChangeJournal::Intent& i : action.batch.intents) {
            PendingChange change;
            UndoStep result = prepareUndo(i, change);
            if (result == UndoStep::Pending) {
                change.work();
                result = finish(change) ? UndoStep::Done : UndoStep::Failed;
            }
            // The rest of the batch still goes on. A later undo can take up what failed, as
            // planUndo() skips intents already reversed.
            if (result == UndoStep::Failed)
                failed();
        }
        endAction();
    }
    m_error = firstError;
    return ok;
}

// Gives the newest batch not yet undone, or 0. If that batch is an undo that got only partway, its
// target is given instead: when batch 8 undid part of 5, the answer is 5, and undoing 5 again
// takes up the rest. A complete undo gives its own id, so undoing it brings the change back.
qint64 MountedSkins::lastUndoable() const
{
    for (const ChangeJournal::Batch& b : m_journal.batches())
        if (b.undoneBy == 0)
            return b.undoes != 0 && !b.complete ? b.undoes : b.id;
    return 0;
}

bool MountedSkins::undo(qint64 batchId)
{
    return runUndo(batchId, false);
}

bool MountedSkins::undoBackTo(qint64 batchId)
{
    return runUndo(batchId, true);
}

} // namespace quillmark
