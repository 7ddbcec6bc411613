/*
 * Keeps the list of mounted skins in memory and in step with a record file, and carries out the
 * changes to both. load() fills the rows. A change that touches the game folder commits an intent
 * through intent(), calls the engine, closes the intent together with the record change, and only
 * then alters m_rows and emits a signal. Changes that touch records alone write a finished journal
 * line in the same transaction as the record. All of them share m_batch, which is non-zero while
 * an action is open. A change that finds it zero opens a batch of its own, and SoloAction ends
 * that batch on every way out.
 */
#include "quillmark/library/mountedskins.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/fileops.h"
#include "quillmark/library/changes/failurereason.h"
#include "quillmark/library/changes/heldcopy.h"
#include "quillmark/library/changes/storefiles.h"
#include "quillmark/library/changes/togglechange.h"
#include "quillmark/library/historytext.h"
#include "quillmark/library/storetexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(MountedSkins)
};
// A change made outside any action is an action of its own: the batch it opens ends with it.
class SoloAction
{
public:
    // The batch is looked at only here, so the guard must be built before anything in the function
    // calls beginAction(). With batch 7 already open, m_end stays empty and batch 7 outlives the
    // change; with 0, the destructor ends whatever batch was opened meanwhile.
    SoloAction(qint64 batch, std::function<void()> end) : m_end(batch == 0 ? std::move(end) : nullptr) {}
    ~SoloAction()
    {
        if (m_end)
            m_end();
    }

private:
    std::function<void()> m_end;
};

// The history's name of a change made outside any action, stored untranslated.
QString actionName(ChangeJournal::Kind kind)
{
    using Kind = ChangeJournal::Kind;
    // Drop and Relist share one name because both belong to the repair scan. Unknown falls out of
    // the switch and gives an empty name.
    switch (kind) {
    case Kind::Mount:
        return StoreTexts::ActionMount;
    case Kind::Remove:
        return StoreTexts::ActionRemove;
    case Kind::Enable:
        return QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "启用"));
    case Kind::Disable:
        return QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "停用"));
    case Kind::Edit:
        return StoreTexts::ActionEdit;
    case Kind::Drop:
    case Kind::Relist:
        return StoreTexts::ActionRepair;
    case Kind::Adopt:
        return StoreTexts::ActionAdopt;
    case Kind::Restore:
        return QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "恢复"));
    case Kind::Reset:
        return StoreTexts::ActionStrongRepair;
    case Kind::Pack:
        return StoreTexts::ActionPack;
    case Kind::Weekly:
        // Written by the weekly assistant under this name.
        return QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "周免皮肤"));
    case Kind::Unknown:
        break;
    }
    return {};
}
} // namespace

// Touches no file: the record file is first opened by load() or writable(). The engine is kept by
// reference and must outlive the store. The game folder is kept as a function and asked again for
// each change, so a different answer takes effect with the next one.
MountedSkins::MountedSkins(const QString& runDir, EngineBinding& engine, std::function<QString()> gameDir,
                           Clock clock, QObject* parent)
    : QObject(parent), m_runDir(runDir), m_engine(engine), m_gameDir(std::move(gameDir)),
      m_clock(std::move(clock))
{
    // Every change that takes rows out or replaces them says so with one of these signals; rows
    // added at the end are indexed when next asked for.
    const auto forgetIndex = [this] {
        // Both fields must go back together: with the hash emptied but the counter left at 10,
        // rowOfFile() would never look at rows 0 to 9 again. These connections are the first made
        // to the signals, so the index is already cleared when a model's slot runs.
        m_rowByFile.clear();
        m_indexedRows = 0;
    };
    connect(this, &MountedSkins::removed, this, forgetIndex);
    connect(this, &MountedSkins::reset, this, forgetIndex);
}

MountedSkins::~MountedSkins() = default;

MountedSkins::LoadReport MountedSkins::load()
{
    return load(0);
}

// Each attempt starts from nothing, with a new file object, no rows and cleared flags, so a retry
// carries over no half-read state.
MountedSkins::LoadReport MountedSkins::load(int attempt)
{
    using Outcome = LoadReport::Outcome;
    LoadReport report;
    const QString path = MountRecordFile::pathIn(m_runDir);
    m_file = std::make_unique<MountRecordFile>(path);
    // Replacing m_file has just destroyed the previous file object, so the journal must drop the
    // handle it got from it.
    m_journal.attach(nullptr);
    m_rows.clear();
    m_unusable = false;
    m_journalProblem.clear();
    // Sets the outcome and tells the models, so m_rows has to hold its final content before this
    // is called. A retry returns the inner call's report instead, which means reset() is emitted
    // once however many attempts were needed.
    const auto finish = [&](Outcome outcome) {
        report.outcome = outcome;
        emit reset();
        return report;
    };

    // Nothing is created here. m_file stays closed and usable, and writable() makes the file when
    // the first change needs it.
    if (!QFileInfo::exists(path))
        return finish(Outcome::Missing);

    bool opened = m_file->open();
    if (opened) {
        m_journal.attach(m_file->handle());
        // Looked at before ensureTables() makes a missing table anew.
        report.journalProblem = m_journal.check();
        // Without its tables the journal cannot take an intent, so the file then counts as not
        // opened and gets the read-only try below.
        if (!m_journal.ensureTables()) {
            m_file->close();
            opened = false;
        }
    }
    // "只读" only when it is: a writable file in a writable folder that cannot be opened for
    // writing lies on a full disk (its write-ahead files cannot be made), or is kept by SQLite.
    const auto whyNotWritable = [&](const QString& otherwise) {
        // The tests run from the folder to the file to the disk, and the first that holds gives
        // the reason. With 500 KiB free, 512000 is below 1048576 and the full-disk text is used;
        // when the free space cannot be told, `otherwise` is used.
        constexpr qint64 WriteAhead = 1024 * 1024;
        const auto free = FileOps::freeBytes(m_runDir);
        return !QFileInfo(m_runDir).isWritable()
                   ? StoreTexts::FolderReadOnly().arg(QDir::toNativeSeparators(m_runDir))
               : !QFileInfo(path).isWritable() ? StoreTexts::FileReadOnly()
               : free && qint64(*free) < WriteAhead
                   ? FailureReason::of(ENOSPC, FailureReason::Place::RunDir, path, WriteAhead)
                   : otherwise;
    };
    if (!opened && m_file->openReadOnly())
        report.reason = whyNotWritable(StoreTexts::NotWritable());
    // A file that did not open leaves `problem` empty on purpose: that case is judged separately
    // below, by what inspect() says of the file.
    QString problem = m_file->isOpen() ? m_file->quickCheck() : QString();
    QList<MountRecord> rows;
    if (m_file->isOpen() && problem.isEmpty()) {
        rows = m_file->readAll();
        // Reading may stop early without any other sign. If count() says 40 and 38 rows came back,
        // the list is incomplete and must not be shown as the whole.
        if (rows.size() != m_file->count())
            problem = QString::fromUtf8(sqlite3_errmsg(m_file->handle()));
    }
    if (!m_file->isOpen() && problem.isEmpty()) {
        // Neither writable nor readable as a record file. Only a file that is plainly something
        // else is damaged; one that another program holds or is making this moment is kept as it
        // is, and changes wait for a start that can write it.
        if (MountRecordFile::inspect(path) != MountRecordFile::Kind::Foreign) {
            // From here until the next load(), writable() refuses at once and so never tries to
            // open or create the file.
            m_unusable = true;
            // A full disk keeps even a reading connection from making its write-ahead files.
            report.reason = whyNotWritable(Tx::tr("另一个程序正在使用或创建它，或无权读取"));
            return finish(Outcome::ReadOnly);
        }
        problem = Tx::tr("不是记录文件");
    }
    if (!problem.isEmpty() && MountRecordFile::inspect(path) != MountRecordFile::Kind::Foreign) {
        // Not plainly damaged: another program is making or changing it this moment (a lock, a
        // switch to write-ahead logging). Look again; a healthy file is never set aside.
        m_file->close();
        constexpr int Attempts = 5;
        // Attempts count from 0, so the file is looked at five times with four waits between,
        // which blocks the calling thread for about 0.8 seconds at worst.
        if (attempt + 1 < Attempts) {
            QThread::msleep(200);
            return load(attempt + 1);
        }
        m_unusable = true;
        report.reason = Tx::tr("另一个程序正在使用或创建它，或无权读取");
        return finish(Outcome::ReadOnly);
    }
    if (!problem.isEmpty()) {
        // The connection is closed before the file is moved, since an open handle can keep Windows
        // from renaming it.
        m_file->close();
        // The journal lies in the same file and goes aside with it, so its own problem no longer
        // matters to recovery.
        report.journalProblem.clear();
        report.reason = problem;
        report.asidePath = MountRecordFile::setAside(path);
        // A damaged file that cannot be moved is never written: changes are refused this run.
        m_unusable = report.asidePath.isEmpty();
        return finish(m_unusable ? Outcome::Unusable : Outcome::SetAside);
    }
    m_journal.attach(m_file->handle());
    // The writable path ran this check before making its tables; a file that was opened read-only
    // has not been checked yet.
    if (m_file->isReadOnly())
        report.journalProblem = m_journal.check();
    m_journalProblem = report.journalProblem;
    m_rows = rows;
    return finish(m_file->isReadOnly() ? Outcome::ReadOnly : Outcome::Loaded);
}

// Extends the index only by the rows added since the last call: with 3 rows indexed and 2
// appended, just rows 3 and 4 are read. Returns -1 for a name that no row has. Names are compared
// exactly, including case.
int MountedSkins::rowOfFile(const QString& fileName) const
{
    // Covers a call that comes after rows were taken out but before the signal that clears the
    // index.
    if (m_indexedRows > m_rows.size()) {
        m_rowByFile.clear();
        m_indexedRows = 0;
    }
    for (; m_indexedRows < m_rows.size(); ++m_indexedRows) {
        const QString& name = m_rows.at(m_indexedRows).fileName;
        if (!m_rowByFile.contains(name)) // two rows of one name: the first is the one
            m_rowByFile.insert(name, m_indexedRows);
    }
    return m_rowByFile.value(fileName, -1);
}

// More than a test: it opens the record file, or creates it, when that has not happened yet.
// Callers run it before they use m_file, because idAt(), begin() and the journal need an open
// file. Each refusal sets error() and emits errorRaised().
bool MountedSkins::writable()
{
    if (!m_file)
        m_file = std::make_unique<MountRecordFile>(MountRecordFile::pathIn(m_runDir));
    if (m_unusable)
        return fail(StoreTexts::NotWritable());
    // fail() returns false, so a read-only file both reports the error and makes the whole
    // expression false.
    if (m_file->isOpen())
        return !m_file->isReadOnly() || fail(StoreTexts::NotWritable());
    // No file yet (first mount, or after it was moved aside): make one.
    if (!m_file->exists() && !m_file->create())
        return fail(StoreTexts::NotWritable());
    if (!m_file->open())
        return fail(StoreTexts::NotWritable());
    m_journal.attach(m_file->handle());
    if (!m_journal.ensureTables()) {
        m_file->close();
        return fail(StoreTexts::NotWritable());
    }
    return true;
}

bool MountedSkins::fail(const QString& text)
{
    m_error = text;
    emit errorRaised(text);
    return false;
}

void MountedSkins::step()
{
    if (m_stepHook)
        m_stepHook();
}

// Sets m_batch to 0 without closing a batch that was open, so actions must not be nested: call
// endAction() first. Returns 0 when nothing was opened, and error() then holds the reason;
// otherwise the error of the previous action is cleared.
qint64 MountedSkins::beginAction(const QString& action, qint64 undoes)
{
    m_batch = 0;
    m_error.clear();
    if (!writable())
        return 0;
    m_undoing = undoes;
    m_batch = m_journal.addBatch(TimeText(m_clock()), action, undoes);
    if (m_batch == 0)
        fail(StoreTexts::WriteFailed().arg(action, QString::fromUtf8(sqlite3_errmsg(m_file->handle()))));
    return m_batch;
}

// The smaller end for a single change: unlike endAction() it neither completes an undo nor trims
// the holding folder. A batch whose change was never written is dropped from the history.
void MountedSkins::endSoloAction()
{
    if (m_batch != 0 && isWritable())
        m_journal.dropIfEmpty(m_batch);
    m_batch = 0;
}

void MountedSkins::endAction()
{
    if (m_batch != 0 && isWritable()) {
        const bool undone = m_undoing != 0 && undoIsComplete();
        // An undo that found all its steps already done by an earlier try has added no intents.
        // Its empty batch goes first, so that it is not taken for the newest try below.
        m_journal.dropIfEmpty(m_batch);
        // The newest try that did something is the one that completed it (this one, or an
        // earlier one cut short after its last step).
        if (undone)
            m_journal.completeUndoOf(m_undoing);
    }
    m_batch = 0;
    m_undoing = 0;
    trimHolding();
}

// Only Done and Finished intents changed something, so those in other states are passed over. With
// one Done and reversed, one Refused, and one Finished but not reversed, the last makes the answer
// false.
bool MountedSkins::undoIsComplete() const
{
    // Done when every change of the target has been put back, by this undo or an earlier try.
    for (const ChangeJournal::Intent& i : m_journal.batch(m_undoing).intents) {
        const bool changed =
            i.state == ChangeJournal::State::Done || i.state == ChangeJournal::State::Finished;
        if (changed && !m_journal.isReversed(i.id))
            return false;
    }
    return true;
}

void MountedSkins::setFiles(StoreFiles* files)
{
    m_files = files;
}

// Stamps the current batch and the intent being reversed on its own copy, so callers need not set
// them. Returns the journal id, or 0 when nothing was written; the caller must then leave the game
// folder alone, as no recovery would know of the change.
qint64 MountedSkins::intent(ChangeJournal::Intent i)
{
    if (!writable())
        return 0;
    if (m_batch == 0 && beginAction(actionName(i.kind)) == 0)
        return 0;
    i.batch = m_batch;
    i.reverses = m_reverses;
    // Lives to the end of the function, so it is in force while addIntent() writes. The intent has
    // to be on disk before the engine is asked to do anything.
    const MountRecordFile::DurableCommits durable(*m_file);
    const qint64 id = m_journal.addIntent(i);
    if (id == 0) {
        fail(StoreTexts::WriteFailed().arg(i.file, QString::fromUtf8(sqlite3_errmsg(m_file->handle()))));
        return 0;
    }
    step();
    return id;
}

bool MountedSkins::commitOrFail(bool ok, const QString& what)
{
    if (ok && m_file->commit())
        return true;
    // SQLite's reason, read before the rollback resets it (a failed commit has rolled back already).
    const QString why = ok ? m_file->lastCommitError() : QString::fromUtf8(sqlite3_errmsg(m_file->handle()));
    if (!ok)
        m_file->rollback();
    return fail(StoreTexts::WriteFailed().arg(what, why));
}

// Writes the record change and the intent's new state in one transaction, so neither can be there
// without the other. An empty `recordChange` is allowed, for changes that touch no record. The
// chain stops at the first step that fails, and commitOrFail() then undoes the earlier ones.
bool MountedSkins::close(qint64 intentId, ChangeJournal::State state,
                         const std::function<bool()>& recordChange, qint64 recordId)
{
    const bool ok =
        m_file->begin() && (!recordChange || recordChange()) && m_journal.setState(intentId, state, recordId);
    // On failure the intent stays open: the next start puts the game folder back in line with the records.
    if (!commitOrFail(ok, QString::number(intentId)))
        return false;
    step();
    return true;
}

QString MountedSkins::gameArchive(const QString& fileName) const
{
    return GameFolder::archivePath(m_gameDir(), fileName);
}

// Runs inside the caller's transaction. Records are numbered from 1 and the new one is last: after
// four records it is number 5, count() is 5, and idAt(5) gives its id.
bool MountedSkins::appendRow(const MountRecord& record, qint64* recordId)
{
    if (!m_file->appendRecord(record))
        return false;
    *recordId = m_file->idAt(m_file->count());
    return true;
}

// The guard is declared first so that it is destroyed last, after finish() has closed the intent;
// otherwise the batch could end while its change is still open. work() returns nothing: the
// engine's answer travels in `change`.
bool MountedSkins::mount(const QString& sourcePath, MountRecord* added)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    PendingChange change;
    if (!prepareMount(sourcePath, change))
        return false;
    change.work();
    return finish(change, added);
}

int MountedSkins::mountAll(const QStringList& sourcePaths, PendingMounts& mounts)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (!prepareMounts(sourcePaths, mounts))
        return 0;
    mounts.work();
    if (!finishMounts(mounts))
        return 0;
    // Refused archives carry -1, so rows of 5, -1 and 6 count as two mounted.
    return int(std::count_if(mounts.rows.begin(), mounts.rows.end(), [](int row) { return row >= 0; }));
}

bool MountedSkins::prepareMount(const QString& sourcePath, PendingChange& change)
{
    change = mountChange(sourcePath, m_gameDir());
    change.id = intent(change.intent);
    return change.id != 0;
}

MountedSkins::PendingChange MountedSkins::mountChange(const QString& sourcePath, const QString& gameDir)
{
    PendingChange change;
    ChangeJournal::Intent& i = change.intent;
    i.kind = ChangeJournal::Kind::Mount;
    i.file = QFileInfo(sourcePath).fileName();
    // For a mount this field carries the source path, whereas a removal uses it for the copy in
    // the holding folder.
    i.held = sourcePath;
    // Must be read before the engine runs, because afterwards the archive it placed would itself
    // answer yes.
    i.targetExisted = QFileInfo::exists(GameFolder::archivePath(gameDir, i.file));
    change.engine = &m_engine;
    change.gameDir = gameDir;
    // The hook, the engine and the folder are handed over here so that work() can run on another
    // thread without reading the store.
    change.stepHook = m_stepHook;
    return change;
}

// Changes only memory and tells the models, so the record must already be gone from the file. The
// row is taken out before the signal, and listeners see the shortened list.
bool MountedSkins::removeRow(int row)
{
    m_rows.removeAt(row);
    emit removed(row, row);
    return true;
}

void MountedSkins::removeRowsAt(const QList<int>& rows)
{
    // From the bottom, so the rows of the runs still to go keep their numbers.
    for (qsizetype end = rows.size(); end > 0;) {
        // Widens the run upwards while the row numbers are adjacent. For rows 1, 2 and 5 the first
        // pass removes 5 alone and the second removes 1 to 2, with one signal each. This relies on
        // ascending rows without duplicates.
        qsizetype start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1)
            --start;
        const int first = rows[start];
        const int last = rows[end - 1];
        m_rows.remove(first, last - first + 1);
        emit removed(first, last);
        end = start;
    }
}

bool MountedSkins::remove(int row)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    PendingChange change;
    if (!prepareRemove(row, change))
        return false;
    change.work();
    return finish(change);
}

int MountedSkins::removeRows(const QList<int>& rows)
{
    PendingRemoval removal;
    return removeRows(rows, removal);
}

// The number returned is counted from the per-change flags in `removal`, not taken from the result
// of finishRemoval(), so the caller can also see which rows stayed.
int MountedSkins::removeRows(const QList<int>& rows, PendingRemoval& removal, Removal mode)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (!prepareRemoval(rows, removal, mode))
        return 0;
    removal.work();
    finishRemoval(removal);
    return int(std::count(removal.removed.begin(), removal.removed.end(), true));
}

bool MountedSkins::prepareRemove(int row, PendingChange& change, Removal mode)
{
    if (row < 0 || row >= count())
        return false;
    const MountRecord record = m_rows.at(row);
    ChangeJournal::Intent& i = change.intent;
    i.kind = ChangeJournal::Kind::Remove;
    i.file = record.fileName;
    if (!writable())
        return false;
    change.row = row;
    change.target = gameArchive(record.fileName);
    // The id is stored rather than the record number, because numbers shift when an earlier record
    // is removed.
    i.recordId = m_file->idAt(row + 1);
    i.before = record;
    i.targetExisted = QFileInfo(change.target).isFile();
    i.size = i.targetExisted ? QFileInfo(change.target).size() : -1;
    i.withoutCopy = mode == Removal::WithoutCopy;
    // `held` stays empty when there is no archive to keep or the user gave up the copy. A size of
    // -1 above likewise means that there was no file.
    if (i.targetExisted && !i.withoutCopy)
        i.held = QDir(newHoldingFolder()).filePath(record.fileName);
    change.engine = &m_engine;
    change.files = m_files ? m_files : &StoreFiles::system();
    change.gameDir = m_gameDir();
    change.stepHook = m_stepHook;
    change.id = intent(i);
    return change.id != 0;
}

// The change supplies the steps and this method keeps their order: intent, work, outcome, close,
// rows. If close() fails, the rows stay as they were, still matching the records. A refused change
// is closed in the journal too, but gives false.
bool MountedSkins::run(StoreChange& change)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (!writable())
        return false;
    change.id = intent(change.intent);
    if (change.id == 0)
        return false;
    StoreChange::Context context{m_engine, m_gameDir(), *m_file};
    change.work(context);
    step();
    const ChangeJournal::State state = change.outcome();
    if (!close(change.id, state, [&] { return change.finish(context); }))
        return false;
    // A negative row means that nothing in the list changed, so no signal is sent.
    const int row = change.apply(m_rows);
    if (row >= 0)
        emit changed(row, row);
    return state == ChangeJournal::State::Done;
}

// The answer has one flag per switch at the same position, all false at first. A flag turns true
// only after the engine accepted the switch and the closing transaction was committed.
QList<bool> MountedSkins::setEnabledRows(const QList<std::pair<int, bool>>& switches)
{
    QList<bool> done(switches.size(), false);
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (switches.isEmpty() || !writable())
        return done;
    // One batch covers the whole slice, so outside an action it bears the Enable name even if some
    // switches turn skins off.
    if (m_batch == 0 && beginAction(actionName(ChangeJournal::Kind::Enable)) == 0)
        return done;
    QList<qint64> ids(switches.size(), 0);
    QList<EngineBinding::Switch> asked;
    // Needed because skipped switches shift the positions. With three rows and switches for rows
    // 0, 99 and 2, the engine is asked about two, and this list holds 0 and 2, so the engine's
    // second answer belongs to the third switch.
    QList<qsizetype> askedFor; // the switch each engine switch stands for
    bool ok = true;
    {
        // The block limits the guard to the transaction of the intents; the closing transaction
        // further down runs without it.
        const MountRecordFile::DurableCommits durable(*m_file);
        ok = m_file->begin();
        for (qsizetype n = 0; n < switches.size() && ok; ++n) {
            const auto [row, on] = switches[n];
            // An unknown row gets no intent and is not asked of the engine; its flag simply stays
            // false.
            if (row < 0 || row >= count())
                continue;
            ChangeJournal::Intent i;
            i.kind = on ? ChangeJournal::Kind::Enable : ChangeJournal::Kind::Disable;
            i.file = m_rows[row].fileName;
            i.recordId = m_file->idAt(row + 1);
            i.before = m_rows[row];
            i.after = i.before;
            i.after.status = on ? MountRecord::StatusEnabled : MountRecord::StatusDisabled;
            i.batch = m_batch;
            i.reverses = m_reverses;
            ids[n] = m_journal.addIntent(i);
            ok = ids[n] != 0;
            asked << EngineBinding::Switch{i.file, on};
            askedFor << n;
        }
        if (!commitOrFail(ok, StoreTexts::ActionToggle))
            return done;
    }
    step();
    const QList<int> results = m_engine.enableOperations(m_gameDir(), asked);
    step();
    ok = m_file->begin();
    for (qsizetype a = 0; a < asked.size() && ok; ++a) {
        const qsizetype n = askedFor[a];
        const bool on = switches[n].second;
        // value() gives 0 past the end of the list, so a missing answer is treated like a refusal.
        // The record then keeps its status and only the intent is closed.
        if (results.value(a) != 1) {
            ok = m_journal.setState(ids[n], ChangeJournal::State::Refused);
            continue;
        }
        const QString status = on ? MountRecord::StatusEnabled : MountRecord::StatusDisabled;
        // The row number still fits the record here, since switching adds and removes no records.
        ok = m_file->goTo(switches[n].first + 1) && m_file->setField(MountRecordFile::Status, status) &&
             m_journal.setState(ids[n], ChangeJournal::State::Done);
    }
    // On failure the intents stay open: the next start finishes the switches the engine made.
    if (!commitOrFail(ok, StoreTexts::ActionToggle))
        return done;
    step();
    for (qsizetype a = 0; a < asked.size(); ++a) {
        const qsizetype n = askedFor[a];
        if (results.value(a) != 1)
            continue;
        const int row = switches[n].first;
        // Done only after the commit, so a failed write leaves the rows showing what the file
        // holds.
        m_rows[row].status = switches[n].second ? MountRecord::StatusEnabled : MountRecord::StatusDisabled;
        done[n] = true;
        emit changed(row, row);
    }
    return done;
}

bool MountedSkins::setEnabled(int row, bool enabled)
{
    if (row < 0 || row >= count() || !writable())
        return false;
    ToggleChange change(row, m_rows[row], m_file->idAt(row + 1), enabled);
    return run(change);
}

bool MountedSkins::setHeroName(int row, const QString& heroName)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (row < 0 || row >= count() || !writable())
        return false;
    // This change writes its journal line itself instead of through intent(), so it has to open
    // its own batch and fill in `batch` and `reverses`.
    if (m_batch == 0 && beginAction(StoreTexts::ActionEdit) == 0)
        return false;
    ChangeJournal::Intent i;
    i.batch = m_batch;
    i.kind = ChangeJournal::Kind::Edit;
    i.file = m_rows[row].fileName;
    i.recordId = m_file->idAt(row + 1);
    i.before = m_rows[row];
    i.after = i.before;
    i.after.heroName = heroName;
    i.state = ChangeJournal::State::Done;
    i.reverses = m_reverses;
    // No game-folder change: the journal line and the record change are one transaction.
    const bool ok = m_file->begin() && m_journal.addIntent(i) != 0 && m_file->goTo(row + 1) &&
                    m_file->setField(MountRecordFile::HeroName, heroName);
    if (!commitOrFail(ok, i.file))
        return false;
    m_rows[row].heroName = heroName;
    emit changed(row, row);
    return true;
}

bool MountedSkins::drop(int row)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (row < 0 || row >= count() || !writable())
        return false;
    ChangeJournal::Intent i;
    i.kind = ChangeJournal::Kind::Drop;
    i.file = m_rows[row].fileName;
    i.recordId = m_file->idAt(row + 1);
    i.before = m_rows[row];
    const qint64 id = intent(i);
    if (id == 0)
        return false;
    // The answer is not looked at: the row goes whether or not the engine still had the archive in
    // its list.
    m_engine.enableOperation(m_gameDir(), i.file, 0);
    step();
    const qint64 recordId = i.recordId;
    // The record number is worked out from the id inside the transaction, right before the
    // removal.
    if (!close(id, ChangeJournal::State::Done,
               [&] { return m_file->removeRecord(m_file->numberOf(recordId)); }))
        return false;
    return removeRow(row);
}

bool MountedSkins::relist(int row)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (row < 0 || row >= count() || !writable())
        return false;
    ChangeJournal::Intent i;
    i.kind = ChangeJournal::Kind::Relist;
    i.file = m_rows[row].fileName;
    i.recordId = m_file->idAt(row + 1);
    const qint64 id = intent(i);
    if (id == 0)
        return false;
    // Only an answer of 1 counts as listed; with any other the intent is closed as Refused. No
    // record changes, as the row already says enabled. The method returns the engine's answer
    // alone, while a failed close() reports itself through error().
    const bool listed = m_engine.enableOperation(m_gameDir(), i.file, 1) == 1;
    step();
    close(id, listed ? ChangeJournal::State::Done : ChangeJournal::State::Refused, {});
    return listed;
}

bool MountedSkins::adopt(const QString& fileName)
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (!writable())
        return false;
    if (m_batch == 0 && beginAction(StoreTexts::ActionAdopt) == 0)
        return false;
    MountRecord record;
    // The engine is not asked for a name here, so the file name stands in without its last suffix:
    // "a.b.zip" gives "a.b".
    record.heroName = QFileInfo(fileName).completeBaseName();
    record.fileName = fileName;
    record.mountTime = TimeText(m_clock());
    record.status = MountRecord::StatusEnabled;
    record.path = gameArchive(fileName);
    ChangeJournal::Intent i;
    i.batch = m_batch;
    i.kind = ChangeJournal::Kind::Adopt;
    i.file = fileName;
    i.after = record;
    i.state = ChangeJournal::State::Done;
    qint64 recordId = 0;
    // The order matters: the record's id exists only once appendRow() has succeeded, and it must
    // be in the intent before addIntent() writes it. The comma expression puts it there between
    // the two.
    const bool ok = m_file->begin() && appendRow(record, &recordId) &&
                    ((i.recordId = recordId), m_journal.addIntent(i) != 0);
    if (!commitOrFail(ok, fileName))
        return false;
    m_rows.append(record);
    // With five rows after the append, the new one is row 4 and the signal carries 4 twice. The
    // file-name index needs no reset for this.
    emit appended(int(m_rows.size()) - 1, int(m_rows.size()) - 1);
    return true;
}

bool MountedSkins::forgetAll()
{
    const SoloAction solo(m_batch, [this] { endSoloAction(); });
    if (m_file && m_file->isOpen() && !m_file->exists()) {
        // The strong repair deleted the file under the open connection: let go of it (which also
        // takes its write-ahead files along) and start a fresh one. Held archives belonged to it.
        m_file->close();
        m_journal.attach(nullptr);
        QDir(holdingFolder()).removeRecursively();
    }
    // When the block above has let go of the deleted file, this call creates the new one and
    // attaches the journal to it.
    if (!writable())
        return false;
    if (m_batch == 0 && beginAction(StoreTexts::ActionStrongRepair) == 0)
        return false;
    ChangeJournal::Intent i;
    i.batch = m_batch;
    i.kind = ChangeJournal::Kind::Reset;
    i.state = ChangeJournal::State::Done;
    bool ok = m_file->begin() && m_journal.addIntent(i) != 0;
    // Removes the last record each time until none are left. A failure ends the loop and the whole
    // transaction is rolled back, so the records are either all gone or all kept.
    while (ok && m_file->count() > 0)
        ok = m_file->removeRecord(m_file->count());
    if (!commitOrFail(ok, HistoryText::action(StoreTexts::ActionStrongRepair)))
        return false;
    m_rows.clear();
    emit reset();
    return true;
}

// The intent's fields are reused: `file` carries the pack's intent name and `targetExisted` tells
// whether a pack was mounted before. There is no SoloAction here, so the batch stays open while
// the caller works, and endPack() must follow.
qint64 MountedSkins::beginPack(const QString& name, bool packWasMounted)
{
    ChangeJournal::Intent i;
    i.kind = ChangeJournal::Kind::Pack;
    i.file = name;
    i.targetExisted = packWasMounted;
    return intent(i);
}

void MountedSkins::endPack(qint64 intentId, bool done)
{
    // An id of 0 means that beginPack() wrote no intent, so there is nothing to close; the action
    // is ended all the same.
    if (intentId != 0)
        close(intentId, done ? ChangeJournal::State::Done : ChangeJournal::State::Refused, {});
    endAction();
}

} // namespace quillmark
