#include "vistrel/document/documentparts.h"

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <vector>

namespace vistrel {

namespace {
// A pool of its own: the parts are started from jobs of the global pool, and waiting there for
// work queued behind those same jobs could wait for ever. Never destroyed: a document still being
// built while the program ends must not find it gone.
QThreadPool& partPool()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(DocumentParts::MaxParts - 1);
        return p;
    }();
    return *pool;
}
} // namespace

int DocumentParts::count(qsizetype amount, qsizetype minimumPerPart)
{
    const int cores = std::max(1, QThread::idealThreadCount());
    const qsizetype byAmount = minimumPerPart > 0 ? amount / minimumPerPart : 1;
    return int(std::clamp<qsizetype>(byAmount, 1, std::min(MaxParts, cores)));
}

void DocumentParts::run(int parts, const std::function<void(int part)>& work)
{
    std::vector<QFuture<void>> others;
    others.reserve(size_t(std::max(0, parts - 1)));
    for (int part = 1; part < parts; ++part)
        others.push_back(QtConcurrent::run(&partPool(), [&work, part] { work(part); }));
    if (parts > 0)
        work(0);
    // A part the pool has not started yet is taken back and run here.
    for (QFuture<void>& f : others)
        f.waitForFinished();
}

} // namespace vistrel
