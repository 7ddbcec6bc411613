#include "vistrel/document/documentparts.h"

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <vector>

namespace vistrel {

namespace {
int cores()
{
    return std::max(1, QThread::idealThreadCount());
}

// A pool of its own: the parts are started from jobs of the global pool, and waiting there for
// work queued behind those same jobs could wait for ever. Never destroyed: a document still being
// built while the program ends must not find it gone.
QThreadPool& partPool()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(DocumentParts::MaxThreads - 1);
        return p;
    }();
    return *pool;
}
} // namespace

int DocumentParts::count(qsizetype amount, qsizetype minimumPerPart)
{
    if (cores() == 1 || minimumPerPart <= 0)
        return 1;
    return int(std::clamp<qsizetype>(amount / minimumPerPart, 1, MaxParts));
}

void DocumentParts::run(int parts, const std::function<void(int part)>& work)
{
    if (parts <= 0)
        return;
    std::atomic<int> next{1};
    const auto takeParts = [&] {
        for (int part = next.fetch_add(1); part < parts; part = next.fetch_add(1))
            work(part);
    };
    const int helpers = std::min({parts, MaxThreads, cores()}) - 1;
    std::vector<QFuture<void>> started;
    started.reserve(size_t(std::max(0, helpers)));
    for (int i = 0; i < helpers; ++i)
        started.push_back(QtConcurrent::run(&partPool(), takeParts));
    work(0);
    takeParts();
    // A helper the pool has not started yet is taken back and run here, and finds nothing left.
    for (QFuture<void>& f : started)
        f.waitForFinished();
}

} // namespace vistrel
