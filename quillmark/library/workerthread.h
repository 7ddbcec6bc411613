#pragma once

#include <functional>
#include <memory>

class QObject;
class QThread;

namespace quillmark {

// One thread for an action's long work (the engine, file copies), started at the first post and
// running the posted work in order. stop() (or destruction) waits for the work in hand; work
// still queued then is dropped.
class WorkerThread final
{
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void post(std::function<void()> work);
    void stop();

private:
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_context; // lives on the thread; posted work runs through it
};

} // namespace quillmark
