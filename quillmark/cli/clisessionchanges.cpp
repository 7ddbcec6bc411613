// CliSession: the commands that change the game folder, each one change of the store as the
// window makes it, with the window's reasons for what was refused.
#include "quillmark/cli/clisession.h"

#include "quillmark/cli/clitexts.h"
#include "quillmark/cli/qmkcli.h"
#include "quillmark/library/mountfailure.h"
#include "quillmark/library/removalfailure.h"
#include "quillmark/library/storetexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <utility>

using namespace qmk;

namespace quillmark {

namespace {
// Why an archive given to mount is no skin archive: map and voice packs have their own manager.
QString notASkin(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("zip"))
        return {};
    if (suffix == QLatin1String("map"))
        return CliTexts::IsMapPack();
    if (suffix == QLatin1String("sou"))
        return CliTexts::IsVoicePack();
    return CliTexts::NotASkinArchive();
}
} // namespace

QStringList CliSession::mountable(const QStringList& files, bool replace, QHash<QString, int>& replacing,
                                  bool& all)
{
    QStringList paths;
    bool hinted = false;
    for (const QString& file : files) {
        const QString path = QFileInfo(file).absoluteFilePath();
        const QString name = QFileInfo(path).fileName();
        QString reason = QFileInfo(path).isFile() ? notASkin(path) : MountFailure::beforeMount(path);
        const int row = reason.isEmpty() ? m_store.rowOfFile(name) : -1;
        if (row >= 0 && !replace) {
            reason = MountFailure::AlreadyMounted();
            if (!std::exchange(hinted, true))
                m_output.error(CliTexts::ReplaceHint());
        }
        if (!reason.isEmpty()) {
            all = false;
            m_output.result(name, false, MountFailure::line(name, reason));
            continue;
        }
        if (row >= 0)
            replacing.insert(path, row);
        paths << path;
    }
    return paths;
}

int CliSession::mount(const QStringList& files, bool replace)
{
    if (m_store.beginAction(StoreTexts::ActionMount) == 0)
        return fail(m_store.error());
    QDir().mkpath(avatarSkinsDir());
    bool all = true;
    QHash<QString, int> replacing;
    QStringList paths = mountable(files, replace, replacing, all);
    // The skins replaced go first, as one removal into the holding folder (undone with the
    // mount); an archive whose old skin stays is not mounted.
    if (!replacing.isEmpty()) {
        const QHash<int, QString> stayed = removeRows(replacing.values());
        for (auto it = replacing.cbegin(); it != replacing.cend(); ++it) {
            if (!stayed.contains(it.value()))
                continue;
            const QString name = QFileInfo(it.key()).fileName();
            all = false;
            m_output.result(name, false, MountFailure::line(name, stayed.value(it.value())));
            paths.removeAll(it.key());
        }
    }
    // All the archives go to the engine in one call, which rewrites the game's list once.
    MountedSkins::PendingMounts mounts;
    if (!paths.isEmpty() && m_store.mountAll(paths, mounts) == 0 && mounts.changes.isEmpty()) {
        all = false;
        fail(m_store.error());
    }
    for (int c = 0; c < mounts.changes.size(); ++c) {
        const MountedSkins::PendingChange& change = mounts.changes[c];
        const QString name = QFileInfo(change.intent.held).fileName();
        const int row = mounts.rows.value(c, -1);
        if (row >= 0) {
            movePictures(m_store.at(row).fileName);
            m_output.result(name, true, CliTexts::Mounted().arg(name, m_store.at(row).heroName),
                            sameHeroNotice(row));
            continue;
        }
        all = false;
        // The engine answers only yes or no; the archive and the game folder tell why not.
        QString reason;
        if (change.result != 1) {
            reason = MountFailure::beforeMount(change.intent.held);
            if (reason.isEmpty())
                reason = MountFailure::afterRefusal(change.gameDir, change.intent.held);
        }
        if (reason.isEmpty())
            reason = m_store.error().isEmpty() ? StoreTexts::NotWritable() : m_store.error();
        m_output.result(name, false, MountFailure::line(name, reason));
    }
    m_store.endAction();
    return all ? QmkCli::Success : QmkCli::Partial;
}

int CliSession::toggle(const QStringList& names, bool enable)
{
    if (m_store.beginAction(StoreTexts::ActionToggle) == 0)
        return fail(m_store.error());
    bool all = true;
    for (const QString& name : names) {
        const int row = m_store.rowOfFile(name);
        if (row < 0) {
            all = false;
            m_output.result(name, false, CliTexts::NotInList().arg(name));
        } else if (m_store.setEnabled(row, enable)) {
            m_output.result(name, true, (enable ? CliTexts::Enabled() : CliTexts::Disabled()).arg(name),
                            enable ? sameHeroNotice(row) : QString());
        } else {
            all = false;
            const QString why = m_store.error().isEmpty() ? MountFailure::EngineRefused() : m_store.error();
            m_output.result(name, false, MountFailure::line(name, why));
        }
    }
    m_store.endAction();
    return all ? QmkCli::Success : QmkCli::Partial;
}

QHash<int, QString> CliSession::removeRows(QList<int> rows, MountedSkins::Removal mode)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const QString storeReason = m_store.error().isEmpty() ? StoreTexts::NotWritable() : m_store.error();
    QHash<int, QString> stayed;
    for (int row : rows)
        stayed.insert(row, storeReason);
    MountedSkins::PendingRemoval removal;
    m_store.removeRows(rows, removal, mode);
    const QString finishReason = m_store.error().isEmpty() ? StoreTexts::NotWritable() : m_store.error();
    for (qsizetype c = 0; c < removal.changes.size(); ++c) {
        const MountedSkins::PendingChange& change = removal.changes[c];
        if (removal.removed.value(c)) {
            stayed.remove(change.row);
            continue;
        }
        // Its copy could not be held (no room, no permission): the archive stayed mounted.
        if (!change.refusal.isEmpty()) {
            stayed.insert(change.row, change.refusal);
            continue;
        }
        // The engine removed it but the record file could not say so; else the engine refused,
        // and the folder and the engine tell why.
        stayed.insert(change.row, change.result != 0 ? finishReason
                                                     : RemovalFailure::afterRefusal(
                                                           *change.engine, change.gameDir, change.intent.file,
                                                           change.intent.targetExisted));
    }
    return stayed;
}

int CliSession::remove(const QStringList& names, bool withoutCopy)
{
    // --no-undo: the user asks plainly for a removal that keeps no copy; the history says so.
    if (m_store.beginAction(withoutCopy ? StoreTexts::ActionRemoveWithoutCopy : StoreTexts::ActionRemove) ==
        0)
        return fail(m_store.error());
    // The row of each name, in the order given; a name given again takes its next row, if any.
    QList<int> rows;
    QSet<int> taken;
    for (const QString& name : names) {
        int row = -1;
        for (int r = 0; r < m_store.count() && row < 0; ++r) {
            if (m_store.at(r).fileName == name && !taken.contains(r))
                row = r;
        }
        rows << row;
        if (row >= 0)
            taken.insert(row);
    }
    const QHash<int, QString> stayed = removeRows(
        taken.values(), withoutCopy ? MountedSkins::Removal::WithoutCopy : MountedSkins::Removal::KeepCopy);
    bool all = true;
    for (qsizetype n = 0; n < names.size(); ++n) {
        const QString& name = names[n];
        if (rows[n] < 0) {
            all = false;
            m_output.result(name, false, CliTexts::NotInList().arg(name));
        } else if (!stayed.contains(rows[n])) {
            m_output.result(name, true,
                            withoutCopy ? CliTexts::RemovedWithoutCopy().arg(name)
                                        : CliTexts::Removed().arg(name));
        } else {
            all = false;
            m_output.result(name, false, MountFailure::line(name, stayed.value(rows[n])));
        }
    }
    m_store.endAction();
    return all ? QmkCli::Success : QmkCli::Partial;
}

int CliSession::clear()
{
    if (m_store.beginAction(StoreTexts::ActionClear) == 0)
        return fail(m_store.error());
    QList<int> rows;
    QStringList names;
    for (int row = 0; row < m_store.count(); ++row) {
        rows << row;
        names << m_store.at(row).fileName;
    }
    const QHash<int, QString> stayed = removeRows(rows);
    bool all = true;
    for (int row = 0; row < names.size(); ++row) {
        const bool gone = !stayed.contains(row);
        all = all && gone;
        m_output.result(names[row], gone,
                        gone ? CliTexts::Removed().arg(names[row])
                             : MountFailure::line(names[row], stayed.value(row)));
    }
    m_store.endAction();
    return all ? QmkCli::Success : QmkCli::Partial;
}

} // namespace quillmark
