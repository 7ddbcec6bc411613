#include "quillmark/library/mountedskins.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "quillmark/library/changes/failurereason.h"
#include "quillmark/library/changes/heldcopy.h"
#include "quillmark/library/changes/storefiles.h"
#include "quillmark/library/storetexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

using namespace qmk;

namespace quillmark {

void MountedSkins::PendingChange::work()
{
    const auto step = [this] {
        if (stepHook)
            stepHook();
    };
    if (intent.kind == ChangeJournal::Kind::Mount) {
        result = engine->startupMount(gameDir, intent.held);
        if (result == 1)
            heroName = engine->getName();
        step();
        return;
    }
    if (intent.kind == ChangeJournal::Kind::Restore) {
        // The engine places the held copy as it placed the original: same name, listed, pictures;
        // a row that was disabled comes back unlisted, or not at all.
        result = engine->startupMount(gameDir, intent.held);
        step();
        if (result == 1 && intent.before.status == MountRecord::StatusDisabled &&
            engine->enableOperation(gameDir, intent.file, 0) != 1) {
            engine->uninstallSkin(gameDir, intent.file);
            result = 0;
        }
        return;
    }
    holdTarget();
    if (!mayUnmount())
        return;
    const int unmountedResult = engine->uninstallSkin(gameDir, intent.file);
    step();
    unmounted(unmountedResult);
}

void MountedSkins::PendingChange::holdTarget(bool flush)
{
    if (intent.held.isEmpty())
        return; // no archive in Game, or the user chose to remove it without a copy
    int error = HeldCopy::make(*files, target, intent.held, intent.size);
    if (error == 0 && flush)
        error = HeldCopy::flushFolder(*files, intent.held);
    if (error != 0)
        refuse(error);
    if (stepHook)
        stepHook();
}

void MountedSkins::PendingChange::refuse(int error)
{
    if (!intent.held.isEmpty()) {
        // No copy, no deletion: the archive stays mounted and the reason goes to the report.
        refusal = FailureReason::of(error, FailureReason::Place::Holding, intent.held, intent.size);
        HeldCopy::drop(*files, intent.held);
        intent.held.clear();
    }
    result = 0;
}

void MountedSkins::PendingChange::unmounted(int engineResult)
{
    result = engineResult;
    if (result == 0 && !intent.held.isEmpty()) {
        // The archive is still in Game: its copy is not needed.
        HeldCopy::drop(*files, intent.held);
        intent.held.clear();
    }
}

bool MountedSkins::finish(PendingChange& change, MountRecord* added)
{
    if (change.intent.kind == ChangeJournal::Kind::Restore)
        return finishRestore(change);
    const qint64 id = change.id;
    // A copy that could not be held, or one dropped after a refusal, is no longer referenced;
    // said in the transaction that closes the intent, so a kill never separates the two.
    const bool forget = change.intent.kind == ChangeJournal::Kind::Remove && change.intent.targetExisted &&
                        change.intent.held.isEmpty();
    const auto forgetHeld = [&] { return !forget || m_journal.forgetHeld(id); };
    if (change.result == 0 || (change.intent.kind == ChangeJournal::Kind::Mount && change.result != 1)) {
        close(id, ChangeJournal::State::Refused, forgetHeld);
        if (!change.refusal.isEmpty())
            m_error = change.refusal;
        return false;
    }
    if (change.intent.kind == ChangeJournal::Kind::Remove) {
        const qint64 recordId = change.intent.recordId;
        if (!close(id, ChangeJournal::State::Done,
                   [&] { return forgetHeld() && m_file->removeRecord(m_file->numberOf(recordId)); }))
            return false;
        return removeRow(change.row);
    }
    const MountRecord record = mountedRecord(change);
    qint64 recordId = 0;
    if (!close(id, ChangeJournal::State::Done,
               [&] { return appendRow(record, &recordId) && m_journal.setRecord(id, recordId); }))
        return false;
    m_rows.append(record);
    emit appended(int(m_rows.size()) - 1, int(m_rows.size()) - 1);
    if (added)
        *added = record;
    return true;
}

MountRecord MountedSkins::mountedRecord(const PendingChange& change) const
{
    MountRecord record;
    record.heroName = change.heroName;
    record.fileName = change.intent.file;
    record.mountTime = TimeText(m_clock());
    record.status = MountRecord::StatusEnabled;
    record.path = GameFolder::archivePath(change.gameDir, change.intent.file);
    return record;
}

void MountedSkins::PendingMounts::work()
{
    if (changes.isEmpty())
        return;
    QStringList paths;
    for (const PendingChange& change : changes)
        paths << change.intent.held;
    const PendingChange& lead = changes.first();
    const QList<qmk::EngineBinding::Mounted> answers = lead.engine->startupMounts(lead.gameDir, paths);
    if (lead.stepHook)
        lead.stepHook();
    for (qsizetype c = 0; c < changes.size(); ++c) {
        changes[c].result = answers.value(c).result;
        changes[c].heroName = answers.value(c).heroName;
    }
}

bool MountedSkins::prepareMounts(const QStringList& sourcePaths, PendingMounts& mounts)
{
    mounts = {};
    if (sourcePaths.isEmpty() || !writable())
        return false;
    if (m_batch == 0 && beginAction(StoreTexts::ActionMount) == 0)
        return false;
    const QString gameDir = m_gameDir();
    const MountRecordFile::DurableCommits durable(*m_file);
    bool ok = m_file->begin();
    for (const QString& path : sourcePaths) {
        if (!ok)
            break;
        PendingChange change = mountChange(path, gameDir);
        change.intent.batch = m_batch;
        change.id = m_journal.addIntent(change.intent);
        ok = change.id != 0;
        mounts.changes << change;
    }
    if (!commitOrFail(ok, StoreTexts::ActionMount)) {
        mounts = {};
        return false;
    }
    mounts.rows = QList<int>(mounts.changes.size(), -1);
    step();
    return true;
}

bool MountedSkins::finishMounts(PendingMounts& mounts)
{
    QList<MountRecord> added;
    bool ok = m_file->begin();
    for (int c = 0; c < mounts.changes.size() && ok; ++c) {
        const PendingChange& change = mounts.changes[c];
        if (change.result != 1) {
            ok = m_journal.setState(change.id, ChangeJournal::State::Refused);
            continue;
        }
        added << mountedRecord(change);
        qint64 recordId = 0;
        ok = appendRow(added.last(), &recordId) &&
             m_journal.setState(change.id, ChangeJournal::State::Done, recordId);
    }
    // On failure the intents stay open: the next start finishes the mounts the engine has made.
    if (!commitOrFail(ok, StoreTexts::ActionMount))
        return false;
    step();
    const int first = int(m_rows.size());
    qsizetype next = 0;
    for (int c = 0; c < mounts.changes.size(); ++c) {
        if (mounts.changes[c].result != 1)
            continue;
        m_rows.append(added[next++]);
        mounts.rows[c] = int(m_rows.size()) - 1;
    }
    // One signal for the slice: the rows were added together, at the end.
    if (next > 0)
        emit appended(first, int(m_rows.size()) - 1);
    return true;
}

void MountedSkins::PendingRemoval::work(int budgetMs, const std::atomic_bool* stop)
{
    QElapsedTimer slice;
    slice.start();
    const int first = worked;
    int end = first;
    // Every archive of the slice is held before the engine is called: a crash in between leaves
    // held copies whose removals the next start finishes, or untouched archives that stay.
    while (end < changes.size()) {
        changes[end++].holdTarget(false);
        if ((budgetMs > 0 && slice.elapsed() * 2 >= budgetMs) || (stop && *stop))
            break;
    }
    if (end == first)
        return;
    // The new names of the slice's copies reach the disk with one flush of their folder(s).
    QHash<QString, int> flushed;
    for (int c = first; c < end; ++c) {
        PendingChange& change = changes[c];
        if (change.intent.held.isEmpty())
            continue;
        const QString folder = QFileInfo(change.intent.held).path();
        if (!flushed.contains(folder))
            flushed.insert(folder, HeldCopy::flushFolder(*change.files, change.intent.held));
        if (flushed.value(folder) != 0)
            change.refuse(flushed.value(folder));
    }
    // Only the archives whose copy is held (or that needed none) go to the engine.
    QStringList names;
    QList<int> going;
    names.reserve(end - first);
    for (int c = first; c < end; ++c) {
        if (changes[c].mayUnmount()) {
            names << changes[c].intent.file;
            going << c;
        }
    }
    worked = end;
    if (names.isEmpty())
        return;
    const PendingChange& lead = changes[first];
    // One rewrite of the game's list for the whole slice, made durable before any archive goes.
    const QList<int> results = lead.engine->uninstallSkins(lead.gameDir, names);
    if (lead.stepHook)
        lead.stepHook();
    for (qsizetype n = 0; n < going.size(); ++n)
        changes[going[n]].unmounted(results.value(n));
}

bool MountedSkins::prepareRemoval(QList<int> rows, PendingRemoval& removal, Removal mode)
{
    removal = {};
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= count(); }),
               rows.end());
    if (rows.isEmpty() || !writable())
        return false;
    if (m_batch == 0 && beginAction(StoreTexts::ActionRemove) == 0)
        return false;
    const QString gameDir = m_gameDir();
    const QDir folder(newHoldingFolder());
    QSet<QString> heldNames;
    const MountRecordFile::DurableCommits durable(*m_file);
    bool ok = m_file->begin();
    for (int row : rows) {
        if (!ok)
            break;
        PendingChange change;
        const MountRecord& record = m_rows.at(row);
        ChangeJournal::Intent& i = change.intent;
        i.batch = m_batch;
        i.kind = ChangeJournal::Kind::Remove;
        i.file = record.fileName;
        i.recordId = m_file->idAt(row + 1);
        i.before = record;
        change.row = row;
        change.target = GameFolder::archivePath(gameDir, record.fileName);
        const QFileInfo target(change.target);
        i.targetExisted = target.isFile();
        i.size = i.targetExisted ? target.size() : -1;
        i.withoutCopy = mode == Removal::WithoutCopy;
        if (i.targetExisted && !i.withoutCopy) {
            // Two rows of one name (a hand-edited record file) get a sub-folder each.
            QString name = record.fileName;
            for (int n = 2; heldNames.contains(name); ++n)
                name = QString::number(n) + QLatin1Char('/') + record.fileName;
            heldNames.insert(name);
            i.held = folder.filePath(name);
        }
        change.engine = &m_engine;
        change.files = m_files ? m_files : &StoreFiles::system();
        change.gameDir = gameDir;
        change.stepHook = m_stepHook;
        change.id = m_journal.addIntent(i);
        ok = change.id != 0;
        removal.changes << change;
    }
    if (!commitOrFail(ok, StoreTexts::ActionRemove)) {
        removal = {};
        return false;
    }
    removal.removed = QList<bool>(removal.changes.size(), false);
    step();
    return true;
}

bool MountedSkins::finishRemoval(PendingRemoval& removal)
{
    const int from = removal.finished;
    const int to = removal.worked;
    if (from >= to)
        return true;
    removal.finished = to;
    QList<int> numbers;
    bool ok = m_file->begin();
    for (int c = from; c < to && ok; ++c) {
        PendingChange& change = removal.changes[c];
        const ChangeJournal::Intent& i = change.intent;
        // A copy that could not be held, or one dropped after a refusal, is no longer referenced.
        if (i.targetExisted && i.held.isEmpty())
            ok = m_journal.forgetHeld(change.id);
        const bool gone = change.result != 0;
        if (gone) {
            const int n = m_file->numberOf(i.recordId);
            if (n > 0)
                numbers << n;
        }
        ok = ok &&
             m_journal.setState(change.id, gone ? ChangeJournal::State::Done : ChangeJournal::State::Refused);
    }
    std::sort(numbers.begin(), numbers.end());
    // On failure the intents stay open: the next start finishes the removals the engine has made.
    if (!commitOrFail(ok && m_file->removeRecords(numbers), StoreTexts::ActionRemove))
        return false;
    step();
    QList<int> rows;
    rows.reserve(numbers.size());
    for (int n : numbers)
        rows << n - 1;
    for (int c = from; c < to; ++c)
        removal.removed[c] = removal.changes[c].result != 0;
    removeRowsAt(rows);
    return true;
}

void MountedSkins::cancelRemoval(PendingRemoval& removal)
{
    const int from = removal.worked;
    if (from >= removal.changes.size())
        return;
    removal.worked = removal.finished = int(removal.changes.size());
    bool ok = m_file->begin();
    for (int c = from; c < removal.changes.size() && ok; ++c)
        ok = m_journal.setState(removal.changes[c].id, ChangeJournal::State::RolledBack);
    // Left open on failure, these intents are kept by the next start: their archives were never touched.
    commitOrFail(ok, StoreTexts::ActionRemove);
}

} // namespace quillmark
