#pragma once

#include <QObject>
#include <QPointer>

class QuillMarkApp;
class SkinListUi;

// A long action on the mounted-skin list (mount run, removal, toggle, clear-all, backup).
//
// start() runs the opening steps at once (questions, dialogs); when there is work, it makes the
// window busy and handles its items between turns of the event loop (at most SliceMs of items per
// turn), so the window repaints and the toast keeps moving while the user's input is kept away. After the
// last item (or a cancel request) the window is made usable again, the closing steps run (toast, report) and
// finished() is emitted. A job runs once; its owner deletes it after finished().
class ListJob : public QObject
{
    Q_OBJECT
public:
    ListJob(QuillMarkApp& app, SkinListUi& ui, QObject* parent = nullptr);

    // Longest stretch of items between two turns of the event loop, in milliseconds.
    static constexpr int SliceMs = 30;

    void start();
    bool isRunning() const { return m_running; }
    // Stops after the item in hand; the closing steps still run, so lists and records stay in step.
    void requestCancel() { m_cancel = true; }

signals:
    void progress(int done);
    void finished();

protected:
    // Opening steps. Returns false when there is nothing to do (the job then finishes at once
    // without closing steps).
    virtual bool begin() = 0;
    // Handles the next item. Returns false when no item is left.
    virtual bool step() = 0;
    // Closing steps, after the window is usable again.
    virtual void end() = 0;

    // The selected rows in ascending order, each once, only those the list holds.
    QList<int> existingRowsInOrder(QList<int> rows) const;

    QuillMarkApp& m_app;
    SkinListUi& m_ui;

private:
    void next();
    void finish();

    bool m_running = false;
    bool m_cancel = false;
    int m_done = 0;
};

// Runs a job and waits for it in a local event loop (tests, benchmarks, scripted use).
void runJobToEnd(ListJob& job);
