// The largest gap between two repaints of the search tool's window while a 2 MB forum listing
// loads, is scraped and fills the list. A 5 ms timer asks the window to repaint, as an animation
// would; every paint of the window is timed, from the click that starts the load to the first
// paint after the list has its rows. Goal: at most 50 ms.
#include "bench/vistrel/forumlisting.h"
#include "common/platform/heaptuning.h"
#include "tests/support/makerdserver.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"
#include "vistrel/rowlistmodel.h"
#include "vistrel/searchtool.h"
#include "vistrel/widgets/mainwindow.h"
#include "vistrel/widgets/reportlist.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace vistrel;

namespace {

// Times the paints of one widget.
class PaintClock final : public QObject
{
public:
    explicit PaintClock(QWidget* watched) : m_watched(watched) { watched->installEventFilter(this); }

    void restart()
    {
        m_clock.start();
        m_last = 0;
        m_largestGap = 0;
        m_paints = 0;
    }
    qint64 paints() const { return m_paints; }
    double largestGapMs() const { return double(m_largestGap) / 1e6; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == m_watched && event->type() == QEvent::Paint) {
            const qint64 now = m_clock.nsecsElapsed();
            m_largestGap = std::max(m_largestGap, now - m_last);
            m_last = now;
            ++m_paints;
        }
        return false;
    }

private:
    QWidget* m_watched;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_largestGap = 0;
    qint64 m_paints = 0;
};

void BM_RepaintGapWhileAListingLoads(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("dwbus"));
    QFile file(dir.filePath(QStringLiteral("dwbus/forum.php")));
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the page");
        return;
    }
    const QByteArray page = forumListing(2 * 1024 * 1024);
    file.write(page);
    file.close();
    MakerdServer server(dir.path());
    if (!server.running()) {
        state.SkipWithError("makerd did not start");
        return;
    }

    SiteSettings settings;
    settings.dwbusBase = server.baseUrl() + QStringLiteral("/dwbus/");
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    SearchTool tool(settings, prompter, desktop);
    MainWindow window(tool, prompter);
    window.show();
    window.tabs()->setCurrentIndex(SearchTool::DwbusTab);
    PaintClock clock(&window);
    QTimer animation;
    QObject::connect(&animation, &QTimer::timeout, &window, [&] { window.update(); });
    animation.start(5);

    bool scraped = false;
    QObject::connect(&tool, &SearchTool::scraped, [&](SearchTool::Loader) { scraped = true; });
    // The first load (from the tab change) warms the caches; it is not timed.
    while (!scraped)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    std::vector<double> gaps;
    for (auto _ : state) {
        scraped = false;
        tool.forumSkinList()->clear();
        QCoreApplication::processEvents();
        clock.restart();
        tool.nextPage();
        while (!scraped)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Up to the first paint that shows the rows.
        const qint64 paints = clock.paints();
        while (clock.paints() == paints)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gaps.push_back(clock.largestGapMs());
    }
    std::sort(gaps.begin(), gaps.end());
    state.counters["gap_median_ms"] = gaps.empty() ? 0 : gaps[gaps.size() / 2];
    state.counters["gap_max_ms"] = gaps.empty() ? 0 : gaps.back();
    state.counters["rows"] = tool.forumSkinList()->size();
}
BENCHMARK(BM_RepaintGapWhileAListingLoads)->Unit(benchmark::kMillisecond)->Iterations(15);

// The same window and animation for 500 ms with nothing loading: the gaps that the machine itself
// causes (a busy machine delays the window thread whatever it does).
void BM_RepaintGapIdle(benchmark::State& state)
{
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    SearchTool tool(SiteSettings{}, prompter, desktop);
    MainWindow window(tool, prompter);
    window.show();
    PaintClock clock(&window);
    QTimer animation;
    QObject::connect(&animation, &QTimer::timeout, &window, [&] { window.update(); });
    animation.start(5);
    std::vector<double> gaps;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        clock.restart();
        QElapsedTimer spell;
        spell.start();
        while (spell.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gaps.push_back(clock.largestGapMs());
    }
    std::sort(gaps.begin(), gaps.end());
    state.counters["gap_median_ms"] = gaps.empty() ? 0 : gaps[gaps.size() / 2];
    state.counters["gap_max_ms"] = gaps.empty() ? 0 : gaps.back();
}
BENCHMARK(BM_RepaintGapIdle)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    // As the search tool itself starts.
    qmk::keepLargeHeapBlocks();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
