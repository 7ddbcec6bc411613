#include "tidemere/weeklyintent.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/fileops.h"
#include "common/records/mountrecordfile.h"
#include "tidemere/tidemerenames.h"

#include <QDir>
#include <QFileInfo>

using namespace qmk;

namespace tidemere {

namespace {
// Opens the shared record file for writing, making it when the main program never has.
std::unique_ptr<MountRecordFile> openRecords(const QString& runDir, ChangeJournal& journal)
{
    auto file = std::make_unique<MountRecordFile>(MountRecordFile::pathIn(runDir));
    if (!file->exists() && !file->create())
        return nullptr;
    if (!file->open())
        return nullptr;
    journal.attach(file->handle());
    if (!journal.ensureTables()) {
        journal.attach(nullptr);
        return nullptr;
    }
    return file;
}
} // namespace

WeeklyIntent::WeeklyIntent() = default;

WeeklyIntent::~WeeklyIntent() = default;

bool WeeklyIntent::open(const QString& runDir, const QString& time, const QString& archive,
                        const QString& held)
{
    m_file = openRecords(runDir, m_journal);
    if (!m_file)
        return false;
    ChangeJournal::Intent i;
    i.kind = ChangeJournal::Kind::Weekly;
    i.file = archive;
    i.held = held;
    i.targetExisted = !held.isEmpty();
    const bool ok = m_file->begin() && (i.batch = m_journal.addBatch(time, Action)) != 0 &&
                    (m_id = m_journal.addIntent(i)) != 0 && m_file->commit();
    if (!ok) {
        m_file->rollback();
        m_id = 0;
        m_file.reset();
    }
    return ok;
}

void WeeklyIntent::close(bool done)
{
    if (m_id != 0)
        m_journal.setState(m_id, done ? ChangeJournal::State::Done : ChangeJournal::State::Refused);
    m_id = 0;
    m_journal.attach(nullptr);
    m_file.reset();
}

QStringList WeeklyIntent::recover(const QString& runDir, const QString& gameDir, EngineBinding& engine)
{
    QStringList putRight;
    if (!MountRecordFile(MountRecordFile::pathIn(runDir)).exists() || gameDir.isEmpty())
        return putRight;
    ChangeJournal journal;
    const std::unique_ptr<MountRecordFile> file = openRecords(runDir, journal);
    if (!file)
        return putRight;
    QList<ChangeJournal::Intent> open = journal.openIntents();
    open.removeIf([](const ChangeJournal::Intent& i) { return i.kind != ChangeJournal::Kind::Weekly; });
    // Without the engine nothing can be put right: the intents wait for a start that has it.
    if (open.isEmpty() || !engine.load())
        return putRight;
    for (const ChangeJournal::Intent& i : open) {
        const bool heldWhole = !i.held.isEmpty() && QFileInfo(i.held).isFile();
        // Whatever the cut-short apply left under the name goes; the earlier archive comes back
        // from its copy. Without a whole copy the earlier archive was never touched.
        if (heldWhole || !i.targetExisted) {
            if (QFileInfo::exists(GameFolder::archivePath(gameDir, i.file)))
                engine.uninstallSkin(gameDir, i.file);
            if (heldWhole)
                engine.startupMount(gameDir, i.held);
        }
        journal.setState(i.id, ChangeJournal::State::RolledBack);
        putRight << i.file;
    }
    // The scratch folder is shared with the main program's mounts and stays.
    if (!putRight.isEmpty())
        FileOps::removeFolder(QDir(runDir).filePath(TidemereNames::DownloadsFolder));
    return putRight;
}

} // namespace tidemere
