// The main window during a mount run of 20 archives of 50 MB through the real engine, dropped on
// the window as a user would: a precise 4 ms timer asks the window to repaint (the toast and the
// progress strip animate at 16 ms; the finer tick lets the figure go below that), and the
// benchmark records the largest gap between two paints of the window, to a tenth of a
// millisecond, from the drop until the run's report. Goal: at most 16 ms.
#include "bench/quillmark/librarybench.h"

#include "quillmark/library/widgets/mainwindow.h"

#include <QPaintEvent>
#include <QTimer>
#include <cmath>

using namespace quillmark;

namespace {
// Records when the watched window paints.
class PaintClock final : public QObject
{
public:
    QElapsedTimer clock;
    qint64 last = -1; // nanoseconds
    qint64 largestGap = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                largestGap = qMax(largestGap, now - last);
            last = now;
        }
        return false;
    }
};
} // namespace

static void BM_RepaintGapDuringMountRun(benchmark::State& state)
{
    static BigArchives archives;
    BenchPrompter prompter;
    BenchDesktop desktop;
    qint64 worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolders folders;
        auto app = folders.makeApp(prompter, desktop);
        MainWindow window(*app);
        window.show();
        if (!waitExposed(&window))
            state.SkipWithError("window not exposed");
        PaintClock paints;
        window.installEventFilter(&paints);
        QTimer animation;
        animation.setTimerType(Qt::PreciseTimer);
        QObject::connect(&animation, &QTimer::timeout, &window, [&window] { window.update(); });
        animation.start(4);
        state.ResumeTiming();

        paints.clock.start();
        window.mountDropped(archives.paths);
        QElapsedTimer limit;
        limit.start();
        while (window.isBusy() && limit.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

        state.PauseTiming();
        animation.stop();
        if (app->skins().rowCount() != BigArchives::Count)
            state.SkipWithError("not every archive was mounted");
        worst = qMax(worst, paints.largestGap);
        state.ResumeTiming();
    }
    state.counters["largest_repaint_gap_ms"] = std::round(double(worst) / 1e5) / 10;
}
BENCHMARK(BM_RepaintGapDuringMountRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

QMK_BENCH_MAIN()
