#pragma once

#include "quillmark/maintenance/packoutcome.h"

#include <QObject>
#include <functional>

namespace quillmark {

// Runs one long pack action on its own thread and reports back on the thread that owns the job:
// progress(percent) while it runs, finished(outcome) once at the end. The window stays drawn and
// its input is the window's to keep away while the job runs.
class PackJob final : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<PackOutcome(const std::function<void(int)>& progress)>;

    explicit PackJob(QObject* parent = nullptr);
    ~PackJob() override;

    // Starts `work`. False when a job is still running.
    bool start(Work work);
    bool running() const { return m_thread != nullptr; }
    // Blocks until the running work has ended (tests and shut-down).
    void wait();

signals:
    void progress(int percent);
    void finished(const PackOutcome& outcome);

private:
    class QThread* m_thread = nullptr;
};

} // namespace quillmark
