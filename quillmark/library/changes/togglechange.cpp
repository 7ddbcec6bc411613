/*
 * Switches one archive on or off in the game's list and then brings its mount record into line.
 * The constructor fixes the intent with the record before and after; work() asks the engine and
 * keeps the answer in m_result, which outcome(), finish() and apply() all depend on, so work() has
 * to run before them. recover() needs no object: it repeats a switch from its stored intent.
 */
#include "quillmark/library/changes/togglechange.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/records/mountrecordfile.h"

using namespace qmk;

namespace quillmark {

ToggleChange::ToggleChange(int row, const MountRecord& record, qint64 recordId, bool enabled) : m_row(row)
{
    intent.kind = enabled ? ChangeJournal::Kind::Enable : ChangeJournal::Kind::Disable;
    intent.file = record.fileName;
    intent.recordId = recordId;
    intent.before = record;
    intent.after = record;
    intent.after.status = enabled ? MountRecord::StatusEnabled : MountRecord::StatusDisabled;
}

void ToggleChange::work(Context& context)
{
    m_result = context.engine.enableOperation(context.gameDir, intent.file,
                                              intent.kind == ChangeJournal::Kind::Enable ? 1 : 0);
}

ChangeJournal::State ToggleChange::outcome() const
{
    // m_result starts at 0, so a switch counts as refused until work() has got a 1 from the
    // engine.
    return m_result == 1 ? ChangeJournal::State::Done : ChangeJournal::State::Refused;
}

bool ToggleChange::finish(Context& context)
{
    if (outcome() != ChangeJournal::State::Done)
        return true;
    // Rows count from 0 and records from 1, so row 4 is record 5.
    return context.file.goTo(m_row + 1) &&
           context.file.setField(MountRecordFile::Status, intent.after.status);
}

int ToggleChange::apply(QList<MountRecord>& rows)
{
    if (outcome() != ChangeJournal::State::Done)
        return -1;
    rows[m_row].status = intent.after.status;
    return m_row;
}

ChangeJournal::State ToggleChange::recover(const ChangeJournal::Intent& toggle, Context& context, int number,
                                           std::function<bool()>& recordChange)
{
    ChangeJournal::State state = ChangeJournal::State::RolledBack;
    // Finish the switch; if the engine refuses, the record follows the list.
    const bool on = toggle.kind == ChangeJournal::Kind::Enable;
    // Holds if the engine does the switch; after a refusal the list decides. A refused Enable
    // whose archive is not listed ends as RolledBack with StatusDisabled.
    bool listed = on;
    if (context.engine.enableOperation(context.gameDir, toggle.file, on ? 1 : 0) == 1)
        state = ChangeJournal::State::Finished;
    else
        listed = GameFolder::isListed(GameFolder::readListText(context.gameDir), toggle.file);
    const QString status = listed ? MountRecord::StatusEnabled : MountRecord::StatusDisabled;
    // The lambda keeps this pointer, not a copy of the file, so context.file must still exist when
    // recordChange is called.
    MountRecordFile* file = &context.file;
    recordChange = [file, number, status] {
        return file->goTo(number) && file->setField(MountRecordFile::Status, status);
    };
    return state;
}

bool ToggleChange::undoneEnabled(const ChangeJournal::Intent& done)
{
    return done.before.status != MountRecord::StatusDisabled;
}

} // namespace quillmark
