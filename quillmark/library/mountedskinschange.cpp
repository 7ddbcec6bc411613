#include "quillmark/library/mountedskins.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "quillmark/library/storetexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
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
    const int unmountedResult = engine->uninstallSkin(gameDir, intent.file);
    step();
    unmounted(unmountedResult);
}

void MountedSkins::PendingChange::holdTarget()
{
    if (intent.held.isEmpty())
        return;
    if (!holdArchive(target, intent.held)) {
        // Without a held copy the removal still goes on; it just cannot be undone.
        dropHeld(intent.held);
        intent.held.clear();
    }
    if (stepHook)
        stepHook();
}

void MountedSkins::PendingChange::unmounted(int engineResult)
{
    result = engineResult;
    if (result == 0 && !intent.held.isEmpty()) {
        dropHeld(intent.held);
        intent.held.clear();
    }
}

bool MountedSkins::finish(PendingChange& change, MountRecord* added)
{
    if (change.intent.kind == ChangeJournal::Kind::Restore)
        return finishRestore(change);
    const qint64 id = change.id;
    if (change.intent.kind == ChangeJournal::Kind::Remove && change.intent.targetExisted &&
        change.intent.held.isEmpty())
        m_journal.forgetHeld(id);
    if (change.result == 0 || (change.intent.kind == ChangeJournal::Kind::Mount && change.result != 1)) {
        close(id, ChangeJournal::State::Refused, {});
        return false;
    }
    if (change.intent.kind == ChangeJournal::Kind::Remove) {
        const qint64 recordId = change.intent.recordId;
        if (!close(id, ChangeJournal::State::Done,
                   [&] { return m_file->removeRecord(m_file->numberOf(recordId)); }))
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
        changes[end++].holdTarget();
        if ((budgetMs > 0 && slice.elapsed() * 2 >= budgetMs) || (stop && *stop))
            break;
    }
    if (end == first)
        return;
    QStringList names;
    names.reserve(end - first);
    for (int c = first; c < end; ++c)
        names << changes[c].intent.file;
    const PendingChange& lead = changes[first];
    // One rewrite of the game's list for the whole slice, made durable before any archive goes.
    const QList<int> results = lead.engine->uninstallSkins(lead.gameDir, names);
    if (lead.stepHook)
        lead.stepHook();
    for (int c = first; c < end; ++c)
        changes[c].unmounted(results.value(c - first));
    worked = end;
}

bool MountedSkins::prepareRemoval(QList<int> rows, PendingRemoval& removal)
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
        i.targetExisted = QFileInfo(change.target).isFile();
        if (i.targetExisted) {
            // Two rows of one name (a hand-edited record file) get a sub-folder each.
            QString name = record.fileName;
            for (int n = 2; heldNames.contains(name); ++n)
                name = QString::number(n) + QLatin1Char('/') + record.fileName;
            heldNames.insert(name);
            i.held = folder.filePath(name);
        }
        change.engine = &m_engine;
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
