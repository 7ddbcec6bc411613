#pragma once

#include "common/records/changejournal.h"

#include <QString>
#include <functional>

namespace qmk {
class EngineBinding;
class MountRecordFile;
} // namespace qmk

namespace quillmark {

// One kind of change to the mounted skins: its intent, its work, its finish, its recovery at
// start-up and its undo, in one class (one file per kind, beside this one). MountedSkins::run()
// runs a change; nobody else sequences its phases.
//
// The rules every kind keeps. The tests try them: storefaults_test fails the store's file steps
// one by one, storecrash_test kills a change, its start-up recovery and its undo at every step,
// history_test undoes every kind. A new kind is one new file plus its rows in those tables.
// 1. Nothing the user had is deleted unless its held copy exists, is complete (size checked) and
//    is flushed. When no copy can be made the archive is refused with the reason and stays
//    mounted; deleting without a copy only when the user asked for it plainly, and then said.
// 2. The intent is durable on disk before the game folder is touched (the record file commits
//    with synchronous=FULL), and it is closed together with the record change in one transaction.
// 3. Every recovery step commits together with its decision; recovery is idempotent: killed at
//    any point and restarted any number of times, it ends as one whole recovery would, and never
//    deletes what an earlier start decided to keep. Files are deleted after the commit that
//    decided it.
// 4. An undo is done only when its restore is complete; a failed or cut-short undo leaves the
//    change undoable and the retry works; the held copies an unfinished undo needs are kept.
// 5. A change that changed nothing leaves no history; history never says success for nothing.
// 6. The reason given is the true one (no room with the MB needed, read-only, in use, a name
//    that cannot be used): FailureReason looks at the disk after the failure.
//
// Threading: the constructor and finish(), apply() run on the store's thread; work() may run on
// any thread and touches neither the store nor its file.
class StoreChange
{
public:
    // What a change works with.
    struct Context
    {
        qmk::EngineBinding& engine;
        QString gameDir;
        qmk::MountRecordFile& file;
    };

    virtual ~StoreChange() = default;

    // The intent, as the store commits it before work() (the store fills in its batch and id).
    qmk::ChangeJournal::Intent intent;
    qint64 id = 0;

    // The game-folder part (one step).
    virtual void work(Context& context) = 0;
    // How the intent closes after work(): Done when the change was made, Refused when not.
    virtual qmk::ChangeJournal::State outcome() const = 0;
    // The record change, inside the transaction that closes the intent (false rolls it back).
    virtual bool finish(Context& context) = 0;
    // After the commit: the rows as the records now say; returns the row that changed (-1: none).
    virtual int apply(QList<qmk::MountRecord>& rows) = 0;
};

} // namespace quillmark
