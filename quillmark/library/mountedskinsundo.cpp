// MountedSkins: undo through the journal.
#include "quillmark/library/mountedskins.h"

#include "common/engine/enginebinding.h"
#include "quillmark/library/storetexts.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

using namespace qmk;

namespace quillmark {

namespace {
using Kind = ChangeJournal::Kind;
using State = ChangeJournal::State;

bool undoable(Kind kind)
{
    switch (kind) {
    case Kind::Mount:
    case Kind::Remove:
    case Kind::Enable:
    case Kind::Disable:
    case Kind::Edit:
    case Kind::Restore:
    case Kind::Adopt:
        return true;
    default:
        return false;
    }
}
} // namespace

bool MountedSkins::restore(const ChangeJournal::Intent& removal)
{
    if (removal.held.isEmpty() || !QFileInfo(removal.held).isFile()) {
        m_error = StoreTexts::NoLongerHeld().arg(removal.file);
        return false;
    }
    ChangeJournal::Intent i;
    i.kind = Kind::Restore;
    i.file = removal.file;
    i.held = removal.held;
    i.targetExisted = QFileInfo::exists(gameArchive(removal.file));
    const qint64 id = intent(i);
    if (id == 0)
        return false;
    // The engine places the held copy as it placed the original: same name, listed, pictures.
    const bool placed = m_engine.startupMount(m_gameDir(), removal.held) == 1;
    step();
    const bool disabled = placed && removal.before.status == MountRecord::StatusDisabled;
    if (!placed || (disabled && m_engine.enableOperation(m_gameDir(), removal.file, 0) != 1)) {
        if (placed)
            m_engine.uninstallSkin(m_gameDir(), removal.file);
        close(id, State::Refused, {});
        m_error = StoreTexts::UndoRefused().arg(removal.file);
        return false;
    }
    MountRecord record = removal.before;
    record.path = gameArchive(removal.file);
    qint64 recordId = 0;
    if (!close(id, State::Done, [&] {
            return appendRow(record, &recordId) && m_journal.setRecord(id, recordId) &&
                   m_journal.forgetHeld(removal.id);
        }))
        return false;
    QDir(QFileInfo(removal.held).path()).removeRecursively();
    m_rows.append(record);
    emit appended(int(m_rows.size()) - 1);
    return true;
}

bool MountedSkins::undoIntent(const ChangeJournal::Intent& i)
{
    const int row = m_file->numberOf(i.recordId) - 1;
    const auto needRow = [&] {
        if (row >= 0)
            return true;
        m_error = StoreTexts::CannotUndo();
        return false;
    };
    switch (i.kind) {
    case Kind::Mount:
    case Kind::Restore:
        return needRow() && remove(row);
    case Kind::Remove:
        return restore(i);
    case Kind::Enable:
    case Kind::Disable:
        // Back to the status it had, which is not always the opposite (enabling an enabled row).
        return needRow() && setEnabled(row, i.before.status != MountRecord::StatusDisabled);
    case Kind::Edit:
        return needRow() && setHeroName(row, i.before.heroName);
    case Kind::Adopt: {
        if (!needRow())
            return false;
        // Only the record came with it; only the record goes.
        ChangeJournal::Intent forget;
        forget.batch = m_batch;
        forget.kind = Kind::Drop;
        forget.file = i.file;
        forget.recordId = i.recordId;
        forget.before = m_rows[row];
        forget.state = State::Done;
        const bool ok = m_file->begin() && m_journal.addIntent(forget) != 0 &&
                        m_file->removeRecord(row + 1) && m_file->commit();
        if (!ok) {
            m_file->rollback();
            return fail(
                StoreTexts::WriteFailed().arg(i.file, QString::fromUtf8(sqlite3_errmsg(m_file->handle()))));
        }
        return removeRow(row);
    }
    default:
        m_error = StoreTexts::CannotUndo();
        return false;
    }
}

bool MountedSkins::undo(qint64 batchId)
{
    m_error.clear();
    if (!writable())
        return false;
    const ChangeJournal::Batch b = m_journal.batch(batchId);
    if (b.id == 0) {
        m_error = StoreTexts::NoSuchChange();
        return false;
    }
    if (b.undoneBy != 0) {
        m_error = StoreTexts::AlreadyUndone();
        return false;
    }
    QList<ChangeJournal::Intent> work;
    for (const ChangeJournal::Intent& i : b.intents) {
        if (i.state != State::Done && i.state != State::Finished)
            continue;
        if (!undoable(i.kind)) {
            m_error = StoreTexts::CannotUndo();
            return false;
        }
        work.prepend(i); // newest first
    }
    if (beginAction(StoreTexts::UndoPrefix + b.action, b.id) == 0)
        return false;
    bool ok = true;
    QString firstError;
    for (const ChangeJournal::Intent& i : work) {
        if (!undoIntent(i)) {
            ok = false;
            if (firstError.isEmpty())
                firstError = m_error;
        }
    }
    endAction();
    m_error = firstError;
    return ok;
}

bool MountedSkins::undoBackTo(qint64 batchId)
{
    if (!writable())
        return false;
    // Newest first. An undo whose target also lies in the range cancels out with it.
    bool ok = true;
    QString firstError;
    const QList<ChangeJournal::Batch> all = m_journal.batches();
    for (const ChangeJournal::Batch& b : all) {
        if (b.id < batchId)
            break;
        if (b.undoneBy != 0 || (b.undoes != 0 && b.undoes >= batchId))
            continue;
        if (!undo(b.id)) {
            ok = false;
            if (firstError.isEmpty())
                firstError = m_error;
        }
    }
    m_error = firstError;
    return ok;
}

} // namespace quillmark
