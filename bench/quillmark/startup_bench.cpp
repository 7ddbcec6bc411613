// Start-up to the main window shown (offscreen) with 5,000 records: the window is built, the
// start-up sequence runs (game folder, list fill, settings, process check) and the window is
// exposed. The store opens and checks the record file (quick_check) and looks for unfinished
// changes in its journal. Goals: the first start in a process at most 0.1 s, a warm one 30 ms.
#include "bench/quillmark/librarybench.h"

#include "quillmark/library/startupsequence.h"
#include "quillmark/library/widgets/mainwindow.h"

using namespace qmk;
using namespace quillmark;

namespace {
struct Records5000
{
    BenchFolders folders;
    BenchPrompter prompter;
    BenchDesktop desktop;
    Records5000()
    {
        QStringList names;
        for (int i = 0; i < 5000; ++i)
            names << QStringLiteral("skin_%1.zip").arg(i);
        writeRecords(folders.runDir, folders.gameDir, names);
        const SettingsFile settings = SettingsFile::inRunDir(folders.runDir);
        ConfigSettings::GamePath.write(settings, folders.gameDir);
        ConfigSettings::FirstRun.write(settings, OnOff::of(false));
        ConfigSettings::OpenNotice.write(settings, OnOff::of(false));
    }
    // One start: window built, start-up sequence, window exposed, the list page painted.
    void start(benchmark::State& state)
    {
        auto app = folders.makeApp(prompter, desktop);
        MainWindow window(*app);
        StartupSequence sequence(*app, window, window.startupHooks());
        if (!sequence.run())
            state.SkipWithError("start-up ended the program");
        window.show();
        if (!waitExposed(&window))
            state.SkipWithError("window not exposed");
        window.showListPage();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(app->skins().rowCount());
    }
};

Records5000& records()
{
    static Records5000 r;
    return r;
}
} // namespace

// The first start in the process, as a player's start is: fonts, pictures and Qt's own first
// uses are paid here. Registered first so that nothing has warmed them. Goal: at most 0.1 s.
static void BM_FirstStartWith5000Records(benchmark::State& state)
{
    Records5000& r = records();
    for (auto _ : state)
        r.start(state);
    state.counters["records"] = 5000;
}
BENCHMARK(BM_FirstStartWith5000Records)->Unit(benchmark::kMillisecond)->Iterations(1);

// Later starts in the same process (warm). Goal: at most 30 ms.
static void BM_StartupWith5000Records(benchmark::State& state)
{
    Records5000& r = records();
    for (auto _ : state)
        r.start(state);
    state.counters["records"] = 5000;
}
BENCHMARK(BM_StartupWith5000Records)->Unit(benchmark::kMillisecond)->Iterations(5);

QMK_BENCH_MAIN()
