/*
 * Sends each piece of work to an object that lives on the thread, whose event loop runs it.
 */
#include "quillmark/library/workerthread.h"

#include <QObject>
#include <QThread>

namespace quillmark {

WorkerThread::WorkerThread() = default;

WorkerThread::~WorkerThread()
{
    stop();
}

void WorkerThread::post(std::function<void()> work)
{
    if (!m_thread) {
        m_thread = std::make_unique<QThread>();
        m_context = std::make_unique<QObject>();
        m_context->moveToThread(m_thread.get());
        m_thread->start();
    }
    QMetaObject::invokeMethod(m_context.get(), std::move(work));
}

void WorkerThread::stop()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
    // Deleted only after the thread has ended; calls still queued for it go with it.
    m_context.reset();
    m_thread.reset();
}

} // namespace quillmark
