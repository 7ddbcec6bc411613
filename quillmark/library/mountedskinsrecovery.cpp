// MountedSkins: the recovery at start, the temporary-file clean-up and the holding folder.
#include "quillmark/library/mountedskins.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/filesnamed.h"
#include "common/platform/processes.h"
#include "quillmark/library/adoptablearchive.h"
#include "quillmark/library/changes/heldcopy.h"
#include "quillmark/library/changes/storefiles.h"
#include "quillmark/library/changes/togglechange.h"
#include "quillmark/library/storetexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

using namespace qmk;

namespace quillmark {

namespace {
using Kind = ChangeJournal::Kind;
using State = ChangeJournal::State;

// Our temporary files: "." + what they stand for + ".qmk-" (or "-qmk-") + process id + "-" + ...
// + ".tmp" (the engine's list and archive copies, the holding folder's copies).
const QRegularExpression TemporaryName(QStringLiteral("^\\..*[.-]qmk-(\\d+)-.*\\.tmp$"));

bool ownerIsGone(const QString& fileName)
{
    const QRegularExpressionMatch m = TemporaryName.match(fileName);
    if (!m.hasMatch())
        return false;
    const qint64 pid = m.captured(1).toLongLong();
    // Our own id at start-up can only come from an earlier process that was given it again.
    return pid == QCoreApplication::applicationPid() || !IsProcessAlive(pid);
}

// Game may hold tens of thousands of archives: only names that can be ours ("." at the front,
// ".tmp" at the end) become texts to match.
int removeTemporaryFiles(const QString& folder, bool recursive)
{
    int removed = 0;
    for (const QString& path : filesNamed(folder, QStringLiteral("."), QStringLiteral(".tmp"), recursive)) {
        if (ownerIsGone(QFileInfo(path).fileName()) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

// A removal may be finished when its held copy is whole, when it needed none (no archive in
// Game, or the user chose no copy), or when the archive is gone from Game already (finishing
// deletes nothing). Until the copy was whole the engine was never called for it: the skin stays.
bool mayFinishRemoval(const ChangeJournal::Intent& i, const QString& target)
{
    return !i.targetExisted || i.withoutCopy || HeldCopy::isWhole(i.held, i.size) ||
           !QFileInfo::exists(target);
}
} // namespace

QHash<qint64, int> MountedSkins::unmountWholeRemovals(const QString& gameDir,
                                                      const QList<ChangeJournal::Intent>& open)
{
    // All with one call of the engine: a batch removal cut short may leave a thousand of them.
    QList<qint64> finishing;
    QStringList finishingFiles;
    for (const ChangeJournal::Intent& i : open) {
        if (i.kind == Kind::Remove && mayFinishRemoval(i, gameArchive(i.file))) {
            finishing << i.id;
            finishingFiles << i.file;
        }
    }
    QHash<qint64, int> unmounted;
    if (!gameDir.isEmpty() && !finishing.isEmpty()) {
        const QList<int> results = m_engine.uninstallSkins(gameDir, finishingFiles);
        step();
        for (qsizetype n = 0; n < finishing.size(); ++n)
            unmounted.insert(finishing[n], results.value(n));
    }
    return unmounted;
}

void MountedSkins::setPackRecovery(const QString& prefix, PackRecovery recovery)
{
    m_packRecoveries.append({prefix, std::move(recovery)});
}

ChangeJournal::State MountedSkins::recoverPack(const ChangeJournal::Intent& pack, const QString& gameDir,
                                               QStringList& done)
{
    for (const auto& [prefix, recovery] : m_packRecoveries)
        if (pack.file.startsWith(prefix))
            return recovery(pack, gameDir, done);
    done << StoreTexts::UnfinishedPack().arg(pack.file);
    return State::RolledBack;
}

QStringList MountedSkins::recover()
{
    QStringList done;
    if (!m_file || !m_file->isOpen() || m_file->isReadOnly())
        return done;
    const QString gameDir = m_gameDir();
    // Nothing is done on the word of a damaged journal.
    const QList<ChangeJournal::Intent> open =
        m_journalProblem.isEmpty() ? m_journal.openIntents() : QList<ChangeJournal::Intent>();
    const QHash<qint64, int> unmounted = unmountWholeRemovals(gameDir, open);
    QStringList finishedRemovals;
    QStringList keptRemovals;
    // Copies to delete once the decision that they are not needed is committed: a kill in
    // between leaves a copy no change refers to, which the next start trims.
    QStringList unneeded;
    for (const ChangeJournal::Intent& i : open) {
        // The weekly assistant finishes its own changes, at its next start: it may be running.
        if (i.kind == Kind::Weekly || i.kind == Kind::Unknown)
            continue;
        const QString target = gameArchive(i.file);
        const int number = m_file->numberOf(i.recordId);
        State state = State::RolledBack;
        std::function<bool()> recordChange;
        switch (i.kind) {
        case Kind::Mount:
        case Kind::Restore:
            // Nothing records the archive yet: whatever the engine got done is taken back, so the
            // game never loads a skin the list does not show. The source (or held copy) is untouched.
            if (!gameDir.isEmpty() && !i.targetExisted && QFileInfo::exists(target)) {
                m_engine.uninstallSkin(gameDir, i.file);
                done << StoreTexts::RolledBackMount().arg(i.file);
            }
            break;
        case Kind::Remove:
            // Without a game folder nothing can be told about the archive: the next start decides.
            if (gameDir.isEmpty())
                continue;
            if (unmounted.value(i.id) != 0) {
                state = State::Finished;
                recordChange = [this, number] { return number == 0 || m_file->removeRecord(number); };
                finishedRemovals << i.file;
            } else if (QFileInfo::exists(target)) {
                // The skin stays (its copy was never whole, or the engine kept it). Its copy is
                // forgotten in the same transaction that keeps it, so no later start can read
                // the removal as one that needs no copy.
                const qint64 id = i.id;
                recordChange = [this, id] { return m_journal.forgetHeld(id); };
                unneeded << i.held;
                if (!unmounted.contains(i.id))
                    keptRemovals << i.file;
            }
            break;
        case Kind::Enable:
        case Kind::Disable:
            if (number != 0 && !gameDir.isEmpty()) {
                StoreChange::Context context{m_engine, gameDir, *m_file};
                state = ToggleChange::recover(i, context, number, recordChange);
                done << StoreTexts::FinishedToggle().arg(i.file);
            }
            break;
        case Kind::Drop:
            if (!gameDir.isEmpty())
                m_engine.enableOperation(gameDir, i.file, 0);
            state = State::Finished;
            recordChange = [this, number] { return number == 0 || m_file->removeRecord(number); };
            done << StoreTexts::FinishedDrop().arg(i.file);
            break;
        case Kind::Relist:
            if (!gameDir.isEmpty() && m_engine.enableOperation(gameDir, i.file, 1) == 1)
                state = State::Finished;
            break;
        case Kind::Pack:
            state = recoverPack(i, gameDir, done);
            break;
        case Kind::Edit:
        case Kind::Adopt:
        case Kind::Reset:
        case Kind::Weekly:
        case Kind::Unknown:
            break; // committed with their intent; never left open (or not ours)
        }
        close(i.id, state, recordChange);
    }
    for (const QString& held : unneeded)
        dropHeld(held);
    if (!finishedRemovals.isEmpty())
        done << StoreTexts::FinishedRemovals(finishedRemovals);
    if (!keptRemovals.isEmpty())
        done << StoreTexts::KeptRemovals(keptRemovals);
    const int cleaned = cleanTemporaryFiles();
    if (cleaned > 0)
        done << StoreTexts::CleanedTemporary().arg(cleaned);
    const int strays = trimUnreferencedHeld();
    if (strays > 0)
        done << StoreTexts::TrimmedStrayHeld().arg(strays);
    if (!done.isEmpty()) {
        m_rows = m_file->readAll();
        emit reset();
    }
    return done;
}

int MountedSkins::cleanTemporaryFiles()
{
    int removed = 0;
    const QString gameDir = m_gameDir();
    if (!gameDir.isEmpty())
        removed += removeTemporaryFiles(GameFolder::gameSubDir(gameDir), false);
    removed += removeTemporaryFiles(m_runDir, false);
    if (QFileInfo(holdingFolder()).isDir())
        removed += removeTemporaryFiles(holdingFolder(), true);
    return removed;
}

QString MountedSkins::holdingFolder() const
{
    return QDir(m_runDir).filePath(QStringLiteral("Holding"));
}

QString MountedSkins::newHoldingFolder() const
{
    // One folder per change, named so that no earlier change's folder is reused.
    const QString tag = QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + QLatin1Char('-') +
                        QString::number(QRandomGenerator::global()->generate(), 36);
    return QDir(holdingFolder()).filePath(tag);
}

void MountedSkins::dropHeld(const QString& held)
{
    HeldCopy::drop(files(), held);
    step();
}

qint64 MountedSkins::holdingSize() const
{
    qint64 total = 0;
    QDirIterator it(holdingFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void MountedSkins::trimHolding()
{
    if (!m_file || !m_file->isOpen() || m_file->isReadOnly() || !QFileInfo(holdingFolder()).isDir())
        return;
    qint64 total = holdingSize();
    for (const ChangeJournal::Intent& i : m_journal.trimmableHeldIntents()) {
        if (total <= m_holdingCap)
            break;
        total -= QFileInfo(i.held).size();
        // Forgotten first: a kill in between leaves a stray copy (trimmed at the next start),
        // never a change that claims a copy it no longer has.
        if (m_journal.forgetHeld(i.id))
            HeldCopy::drop(files(), i.held);
    }
}

int MountedSkins::trimUnreferencedHeld()
{
    if (!m_file || !m_file->isOpen() || m_file->isReadOnly() || !QFileInfo(holdingFolder()).isDir())
        return 0;
    QSet<QString> referenced;
    for (const QString& held : m_journal.referencedHeld())
        referenced.insert(QFileInfo(held).absoluteFilePath());
    int removed = 0;
    QDirIterator it(holdingFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList strays;
    while (it.hasNext()) {
        const QString path = it.next();
        // Temporary copies are cleanTemporaryFiles()'s: only those of a process that is gone.
        if (!TemporaryName.match(it.fileName()).hasMatch() &&
            !referenced.contains(it.fileInfo().absoluteFilePath()))
            strays << path;
    }
    for (const QString& path : strays) {
        HeldCopy::drop(files(), path);
        if (!QFileInfo::exists(path))
            ++removed;
    }
    return removed;
}

StoreFiles& MountedSkins::files() const
{
    return m_files ? *m_files : StoreFiles::system();
}

void MountedSkins::emptyHolding()
{
    if (m_file && m_file->isOpen() && !m_file->isReadOnly())
        for (const ChangeJournal::Intent& i : m_journal.heldIntents())
            m_journal.forgetHeld(i.id);
    QDir(holdingFolder()).removeRecursively();
}

QStringList MountedSkins::unrecordedListed() const
{
    const QString gameDir = m_gameDir();
    if (gameDir.isEmpty())
        return {};
    // A set, not a walk over the names found so far: the list may hold tens of thousands of names.
    QSet<QString> seen;
    QStringList out;
    const QStringList lines =
        GameFolder::readListText(gameDir).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (seen.contains(line) || !isAdoptableArchive(line) || rowOfFile(line) >= 0)
            continue;
        seen.insert(line);
        if (QFileInfo(gameArchive(line)).isFile())
            out << line;
    }
    return out;
}

} // namespace quillmark
