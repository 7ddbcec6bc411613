/*
 * Runs the given work on a thread made for it and hands progress and outcome back as queued calls,
 * so both signals are emitted on the job's own thread. A non-null m_thread means running, and it
 * stays set until the queued end call is processed, even after wait() has returned.
 */
#include "quillmark/maintenance/packjob.h"

#include <QMetaObject>
#include <QThread>

namespace quillmark {

PackJob::PackJob(QObject* parent) : QObject(parent) {}

PackJob::~PackJob()
{
    // The work may still post to this object; once it has ended, the queued calls die with us.
    wait();
    delete m_thread;
}

bool PackJob::start(Work work)
{
    if (m_thread)
        return false;
    m_thread = QThread::create([this, work = std::move(work)] {
        const auto report = [this](int percent) {
            QMetaObject::invokeMethod(
                this, [this, percent] { emit progress(percent); }, Qt::QueuedConnection);
        };
        const PackOutcome outcome = work(report);
        QMetaObject::invokeMethod(
            this,
            [this, outcome] {
                if (m_thread) {
                    // Posting this call is not yet the thread's end, so it is joined before
                    // deletion. Clearing m_thread before finished() lets a slot start the next
                    // job.
                    m_thread->wait();
                    delete m_thread;
                    m_thread = nullptr;
                }
                emit finished(outcome);
            },
            Qt::QueuedConnection);
    });
    m_thread->start();
    return true;
}

void PackJob::wait()
{
    if (m_thread)
        m_thread->wait();
}

} // namespace quillmark
