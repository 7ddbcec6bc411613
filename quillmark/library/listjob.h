#pragma once

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/workerthread.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace quillmark {

class QuillMarkApp;
class SkinListUi;

// A long action on the mounted-skin list (mount run, removal, toggle, clear-all, backup).
//
// start() runs the opening steps at once (questions, dialogs); when there is work, it makes the
// window busy and handles its items between turns of the event loop (at most SliceMs of items per
// turn), so the window repaints and the toast keeps moving while the user's input is kept away.
// An item whose work is long (the engine, file copies) hands that work to the job's worker thread
// with runElsewhere(); the next item waits for it, so items finish one by one in their order.
// After the last item (or a cancel request) the window is made usable again, the closing steps
// run (toast, report) and finished() is emitted. A job runs once; its owner deletes it after
// finished(). Deleting a job waits for the work in hand.
class ListJob : public QObject
{
    Q_OBJECT
public:
    ListJob(QuillMarkApp& app, SkinListUi& ui, QObject* parent = nullptr);
    ~ListJob() override;

    // Longest stretch of items between two turns of the event loop, in milliseconds.
    static constexpr int SliceMs = 30;

    void start();
    bool isRunning() const { return m_running; }
    // Stops after the item in hand; the closing steps still run, so lists and records stay in step,
    // and the report names what was done and what was not.
    void requestCancel() { m_cancel = true; }
    bool wasCancelled() const { return m_cancelled; }
    // The line of the report that names the items a cancel left undone ("" when none).
    static QString notDoneText(const QString& list);

signals:
    // Item `number` (1-based) of `total` begins; `name` is what it works on (an archive's name).
    void progress(int number, int total, const QString& name);
    void finished();

protected:
    // Opening steps. Returns false when there is nothing to do (the job then finishes at once
    // without closing steps).
    virtual bool begin() = 0;
    // Handles the next item. Returns false when no item is left.
    virtual bool step() = 0;
    // Closing steps, after the window is usable again.
    virtual void end() = 0;
    // How many items the job has, for the progress line (after begin()).
    virtual int total() const = 0;

    // Called from step() before the item's work: announces the next item of total() by name.
    void announce(const QString& name);
    // The same for a step that handles several items: `number` (1-based) is the first of them.
    void announce(int number, const QString& name);
    // Called at most once from step() (or again from a `done`, to chain work): runs `work` on the
    // worker thread, then `done` on this job's thread; only then does the next item begin. `work` must not
    // touch the store, the models or any widget.
    void runElsewhere(std::function<void()> work, std::function<void()> done);
    // Mounts the archives at `paths` as one slice (MountedSkins::PendingMounts: one engine call,
    // one rewrite of the game's list) with the engine and the file copies on the worker thread,
    // then calls `each(index, row, reason)` on this thread for every archive, in order: the
    // archive's new row, or -1 and why it was not mounted (MountFailure, or the store's error).
    // When the store refuses to start the change, every archive fails at once with its error.
    // The scratch folder is made before the first mount of the job and removed before its
    // closing steps.
    void mountElsewhere(const QStringList& paths,
                        std::function<void(int index, int row, const QString& reason)> each);
    // Removes the store's row `row` with the engine and the file copies on the worker thread;
    // `done(ok)` follows on this thread (at once when the store refused to start the change).
    void removeElsewhere(int row, std::function<void(bool ok, const QString& why)> done);

    // Removes the store's rows `rows` as one change (removal, clear-all): startRemoval() from
    // begin() commits the intents of all of them; each removeSlice() from step() holds and
    // unmounts the next rows on the worker thread for up to SliceMs (or until a cancel request),
    // then takes the rows that went out of the list at once and calls `each(fileName, ok, why)`
    // for every row of the slice, in order; `why` says why a row stayed (RemovalFailure, or the
    // store's error when the record file could not be written). It returns false when no row is
    // left. A cancel closes the rows never reached.
    bool startRemoval(const QList<int>& rows, MountedSkins::Removal mode = MountedSkins::Removal::KeepCopy);
    bool removeSlice(std::function<void(const QString& fileName, bool ok, const QString& why)> each);
    // The archives of the rows a cancel left unreached, one per line.
    QString removalNotReached() const;
    // What the removal's slices did so far, as its report lists it: the removed archives and the
    // refused ones with their reasons ("name：reason"), one per line each.
    struct RemovalTally
    {
        int succeeded = 0;
        int failed = 0;
        QString successList;
        QString failureList;
    };
    // removeSlice() counting every row into m_tally.
    bool removeSliceTallied();
    RemovalTally m_tally;

    // The selected rows in ascending order, each once, only those the list holds.
    QList<int> existingRowsInOrder(QList<int> rows) const;

    QuillMarkApp& m_app;
    SkinListUi& m_ui;

private:
    void next();
    void finish();

    bool m_running = false;
    std::atomic_bool m_cancel = false; // also read by a removal slice on the worker
    bool m_cancelled = false;
    bool m_waiting = false;
    int m_done = 0;
    std::shared_ptr<MountedSkins::PendingRemoval> m_removal;
    bool m_scratchMade = false;
    WorkerThread m_worker;
};

// Runs a job and waits for it in a local event loop (tests, benchmarks, scripted use).
void runJobToEnd(ListJob& job);

} // namespace quillmark
