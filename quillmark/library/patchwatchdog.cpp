/*
 * Finds enabled skins whose archive lies in the game folder while the game's list lacks their
 * name, and lists them again on request. A change signal from the watcher starts m_settle; its
 * timeout renews the watch and runs check(), which compares unlisted() with m_announced and emits
 * only for a new name. relistAll() works from the same unlisted() answer, taken afresh.
 */
#include "quillmark/library/patchwatchdog.h"

#include "common/gamefolder/gamefolder.h"
#include "common/records/mountrecord.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/storetexts.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(PatchWatchdog)
};
} // namespace

using namespace qmk;

namespace quillmark {

QString PatchWatchdog::noticeText(int count)
{
    return Tx::tr("游戏更新后%1个皮肤失效，点此重新启用。").arg(count);
}

PatchWatchdog::PatchWatchdog(MountedSkins& store, std::function<QString()> gameDir, QObject* parent)
    : QObject(parent), m_store(store), m_gameDir(std::move(gameDir))
{
    // Starting a running timer sets it back to the full interval, so a burst of change signals
    // ends in one check, SettleMs after the last of them.
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // The watcher drops a file that was deleted or replaced by a rename, so the paths are
        // added again before the check; otherwise later writes to the new list could go unnoticed.
        rewatch();
        check();
    });
    const auto changed = [this] { m_settle.start(); };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
}

QStringList PatchWatchdog::unlisted() const
{
    const QString game = m_gameDir ? m_gameDir() : QString();
    // With no list file every enabled skin would count as dropped, so the answer is empty instead.
    if (game.isEmpty() || !QFileInfo(GameFolder::listPath(game)).isFile())
        return {};
    const GameFolder::ListedNames listed(GameFolder::readListText(game));
    QStringList names;
    QSet<QString> seen; // a list of thousands is checked at every launch: no search of `names`
    for (const MountRecord& r : m_store.rows()) {
        if (r.status == MountRecord::StatusDisabled || listed.contains(r.fileName) ||
            seen.contains(r.fileName))
            continue;
        if (QFileInfo(GameFolder::archivePath(game, r.fileName)).isFile()) {
            seen.insert(r.fileName);
            names.append(r.fileName);
        }
    }
    return names;
}

void PatchWatchdog::check()
{
    if (m_store.inAction())
        return;
    const QStringList names = unlisted();
    // Names that are listed again (relisted, or the user fixed the list) may be announced anew.
    m_announced.erase(std::remove_if(m_announced.begin(), m_announced.end(),
                                     [&names](const QString& n) { return !names.contains(n); }),
                      m_announced.end());
    bool fresh = false;
    for (const QString& n : names)
        fresh = fresh || !m_announced.contains(n);
    if (!fresh)
        return;
    // The whole answer is kept and sent, not just the new part: with A announced and B dropped
    // later, the signal carries both A and B.
    m_announced = names;
    emit unlistedFound(names);
}

void PatchWatchdog::watch()
{
    rewatch();
}

void PatchWatchdog::rewatch()
{
    const QString game = m_gameDir ? m_gameDir() : QString();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (game.isEmpty())
        return;
    const QString list = GameFolder::listPath(game);
    if (QFileInfo(list).isFile())
        m_watcher.addPath(list);
    // The folder is watched even when the list file is missing, so its creation is noticed.
    m_watcher.addPath(QFileInfo(list).path());
}

int PatchWatchdog::relistAll()
{
    const QStringList names = unlisted();
    if (names.isEmpty())
        return 0;
    // One history entry for the whole re-listing, so one undo takes it back.
    const bool own = !m_store.inAction() && m_store.beginAction(StoreTexts::ActionRelistAfterPatch) != 0;
    int done = 0;
    for (const QString& name : names) {
        // The row is searched by name for each archive, so no row number is carried over a
        // relist() call. The break ends the use of this reference right after the call and limits
        // each name to one attempt.
        const QList<MountRecord>& rows = m_store.rows();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].fileName == name && rows[row].status != MountRecord::StatusDisabled) {
                done += m_store.relist(row) ? 1 : 0;
                break;
            }
        }
    }
    // Only an action opened here is closed here; one that was already open belongs to the caller.
    if (own)
        m_store.endAction();
    // Names the engine did not take back can then be announced again by the next check.
    m_announced.clear();
    return done;
}

} // namespace quillmark
