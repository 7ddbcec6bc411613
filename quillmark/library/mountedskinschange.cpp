#include "quillmark/library/mountedskins.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"

#include <QDir>
#include <QFileInfo>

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
    if (!intent.held.isEmpty()) {
        if (!holdArchive(target, intent.held)) {
            // Without a held copy the removal still goes on; it just cannot be undone.
            QDir(QFileInfo(intent.held).path()).removeRecursively();
            intent.held.clear();
        }
        step();
    }
    result = engine->uninstallSkin(gameDir, intent.file);
    step();
    if (result == 0 && !intent.held.isEmpty())
        QDir(QFileInfo(intent.held).path()).removeRecursively();
}

bool MountedSkins::finish(PendingChange& change, MountRecord* added)
{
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
    MountRecord record;
    record.heroName = change.heroName;
    record.fileName = change.intent.file;
    record.mountTime = TimeText(m_clock());
    record.status = MountRecord::StatusEnabled;
    record.path = GameFolder::archivePath(change.gameDir, change.intent.file);
    qint64 recordId = 0;
    if (!close(id, ChangeJournal::State::Done,
               [&] { return appendRow(record, &recordId) && m_journal.setRecord(id, recordId); }))
        return false;
    m_rows.append(record);
    emit appended(int(m_rows.size()) - 1);
    if (added)
        *added = record;
    return true;
}

} // namespace quillmark
