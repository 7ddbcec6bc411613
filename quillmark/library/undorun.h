#pragma once

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/workerthread.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace quillmark {

// Runs an undo through the store (of one action, or of every action back to one) without
// holding the window's thread: the engine's long work for each archive (a held copy placed back,
// a mounted archive taken out) runs on a worker thread, while the journal, the records and the
// rows change on the store's thread between turns of the event loop, so the window repaints
// and the list follows as archives come back. finished() follows exactly once.
//
// The store sees nothing else while a run is in hand: its owner keeps the user's other changes
// away until finished(). Deleting a run waits for the work in hand.
class UndoRun final : public QObject
{
    Q_OBJECT
public:
    explicit UndoRun(MountedSkins& store, QObject* parent = nullptr);
    ~UndoRun() override;

    // `backTo` false: undoes action `batch`; true: every action from the newest back to it.
    void start(qint64 batch, bool backTo);
    bool isRunning() const { return m_running; }

signals:
    // `error`: the first thing that could not be undone (empty when all was).
    void finished(bool ok, const QString& error);

private:
    void next();
    void failed();
    void end();

    MountedSkins& m_store;
    QList<MountedSkins::UndoAction> m_plan;
    int m_action = 0;
    int m_intent = -1; // -1: the action's undo has not begun yet
    bool m_running = false;
    bool m_ok = true;
    QString m_error;
    std::shared_ptr<MountedSkins::PendingChange> m_pending; // its work is on the worker
    WorkerThread m_worker;
};

} // namespace quillmark
