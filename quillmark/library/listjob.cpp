#include "library/listjob.h"

#include "library/quillmarkapp.h"
#include "library/skinlistui.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

ListJob::ListJob(QuillMarkApp& app, SkinListUi& ui, QObject* parent) : QObject(parent), m_app(app), m_ui(ui)
{
}

void ListJob::start()
{
    if (m_running)
        return;
    m_running = true;
    if (!begin()) {
        m_running = false;
        emit finished();
        return;
    }
    m_ui.setBusy(true);
    QTimer::singleShot(0, this, &ListJob::next);
}

void ListJob::next()
{
    // Items run until a time slice is used up, then a zero timer lets every pending event (paint,
    // timers, the toast) through before the next one. Long items (a mount) run one per turn; short
    // ones (a removal) share a turn, so the list is not redrawn a thousand times.
    QElapsedTimer slice;
    slice.start();
    do {
        if (m_cancel || !step()) {
            finish();
            return;
        }
        emit progress(++m_done);
    } while (slice.elapsed() < SliceMs);
    QTimer::singleShot(0, this, &ListJob::next);
}

void ListJob::finish()
{
    m_ui.setBusy(false);
    end();
    m_running = false;
    emit finished();
}

void runJobToEnd(ListJob& job)
{
    QEventLoop loop;
    QObject::connect(&job, &ListJob::finished, &loop, &QEventLoop::quit);
    job.start();
    if (job.isRunning())
        loop.exec();
}

QList<int> ListJob::existingRowsInOrder(QList<int> rows) const
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int count = m_app.skins().rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int r) { return r < 0 || r >= count; }),
               rows.end());
    return rows;
}
