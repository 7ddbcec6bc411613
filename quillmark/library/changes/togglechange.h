#pragma once

#include "quillmark/library/changes/storechange.h"

namespace quillmark {

// Switching a skin on or off: the engine lists or unlists its archive; the record's status
// follows. Nothing is deleted, so it holds no copy.
// - work: EnableOperation on the game's list.
// - finish: the record's status, when the engine did it; else the intent closes refused.
// - recover: the switch is finished; when the engine refuses, the record follows the list.
// - undo: a switch back to the status the record had before (which is not always the opposite).
class ToggleChange final : public StoreChange
{
public:
    // Switches `row` (whose record `record` has the id `recordId`) on or off.
    ToggleChange(int row, const qmk::MountRecord& record, qint64 recordId, bool enabled);

    void work(Context& context) override;
    qmk::ChangeJournal::State outcome() const override;
    bool finish(Context& context) override;
    int apply(QList<qmk::MountRecord>& rows) override;

    // Start-up: finishes the open switch `toggle` of record number `number`. Returns how its
    // intent closes; `recordChange` gets the record's status as the list has it.
    static qmk::ChangeJournal::State recover(const qmk::ChangeJournal::Intent& toggle, Context& context,
                                             int number, std::function<bool()>& recordChange);
    // The status an undo of `done` switches back to: on unless the record was disabled.
    static bool undoneEnabled(const qmk::ChangeJournal::Intent& done);

private:
    int m_row;
    int m_result = 0;
};

} // namespace quillmark
