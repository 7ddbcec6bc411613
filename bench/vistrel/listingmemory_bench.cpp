// The memory the search tool takes for a 2 MB forum listing page: the process's resident size
// before the first load, its peak while the page loads and is scraped, and its size once the page
// is shown and the tool is idle again. Goals: peak at most 20 MB above the size before, and the
// memory given back after (what stays is the list's own rows).
#include "bench/vistrel/forumlisting.h"
#include "common/platform/heaptuning.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"
#include "vistrel/rowlistmodel.h"
#include "vistrel/searchtool.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

using namespace vistrel;

namespace {

// A field of /proc/self/status in MB (VmRSS: now; VmHWM: the peak since the last reset).
double statusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts a new peak: the kernel sets VmHWM back to the present resident size.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Lets the tool's idle work run (deferred deletes, the trim it does once a page is shown).
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QTimer::singleShot(50, [] {});
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_ForumListingMemory(benchmark::State& state)
{
    const ServedForumListing listing(2 * 1024 * 1024);
    if (!listing.running()) {
        state.SkipWithError("the page could not be served");
        return;
    }
    SiteSettings settings;
    settings.dwbusBase = listing.dwbusBase();
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    SearchTool tool(settings, prompter, desktop);
    bool done = false;
    QObject::connect(&tool, &SearchTool::scraped, [&](SearchTool::Loader) { done = true; });

    double before = 0, peak = 0, after = 0;
    int rows = 0;
    for (auto _ : state) {
        settle();
        before = statusMb("VmRSS");
        resetPeak();
        done = false;
        tool.LoadForumPage(1);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
        peak = statusMb("VmHWM");
        after = statusMb("VmRSS");
        rows = tool.forumSkinList()->size();
    }
    state.counters["rss_before_mb"] = before;
    state.counters["peak_above_mb"] = peak - before;
    state.counters["kept_after_mb"] = after - before;
    state.counters["rows"] = rows;
}
// Each round is a page load as the player makes it: the first in the process, then the next pages.
BENCHMARK(BM_ForumListingMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    // As the search tool itself starts.
    qmk::keepLargeHeapBlocks();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
