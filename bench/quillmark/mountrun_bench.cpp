// A mount run of 20 skin archives of 50 MB each through the real engine, against `cp` of the same
// files into a folder on the same file system, side by side. Every archive goes through the store's
// change journal (the intents of a slice before the engine's call for it, closed with the records
// after); the engine places a slice's archives and rewrites the game's list once for them. Goal: the mount
// run at most 1.1 times `cp`, as BM_MountRunBesideCp measures it (the runs in turns); the other
// three run one after the other and show the engine's share.
#include "bench/quillmark/librarybench.h"

#include "common/platform/fileops.h"
#include "quillmark/library/mountrun.h"
#include "quillmark/library/skinlistui.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <functional>
#include <vector>

using namespace qmk;
using namespace quillmark;

namespace {
constexpr int Archives = BigArchives::Count;
constexpr qint64 ArchiveBytes = BigArchives::Bytes;

class QuietUi final : public SkinListUi
{
public:
    void setBusy(bool) override {}
    void setStatusText(const QString&) override {}
    void setCountText(const QString&) override {}
    void setEmptyHintVisible(bool) override {}
    void hideRowPanel(bool) override {}
    void showHomePage() override {}
    void showListPage() override {}
    void showToast(const QString&) override {}
};

BigArchives& sources()
{
    static BigArchives s;
    return s;
}
} // namespace

static void BM_MountRun20x50MB(benchmark::State& state)
{
    BenchPrompter prompter;
    BenchDesktop desktop;
    prompter.files = sources().paths;
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolders folders;
        auto app = folders.makeApp(prompter, desktop);
        app->engine().load();
        QuietUi ui;
        MountRun job(*app, ui);
        state.ResumeTiming();

        runJobToEnd(job);

        state.PauseTiming();
        if (app->skins().rowCount() != Archives)
            state.SkipWithError("not every archive was mounted");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * Archives * ArchiveBytes);
}

static void BM_CpSameFiles(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolders folders;
        const QString target = GameFolder::gameSubDir(folders.gameDir);
        QStringList arguments = sources().paths;
        arguments << target;
        state.ResumeTiming();

        if (QProcess::execute(QStringLiteral("cp"), arguments) != 0)
            state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * Archives * ArchiveBytes);
}

// The engine's share, one archive at a time: 20 StartupMount calls with no scratch folder, list
// or records, each rewriting the game's list.
// These three run one after the other, each into a RunDir with no record file yet.
static void BM_Engine20Mounts(benchmark::State& state)
{
    BenchPrompter prompter;
    BenchDesktop desktop;
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolders folders;
        auto app = folders.makeApp(prompter, desktop);
        app->engine().load();
        state.ResumeTiming();
        for (const QString& path : sources().paths)
            if (app->engine().startupMount(folders.gameDir, path) != 1)
                state.SkipWithError("engine refused an archive");
    }
    state.SetBytesProcessed(state.iterations() * Archives * ArchiveBytes);
}

namespace {
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One mount run of all the archives into fresh folders, in milliseconds from the job's start to
// its end; making and deleting the folders is not counted. Negative when an archive was refused.
// The record file exists and the store is loaded, as in a program started by a player who has
// mounted before (the very first run also creates the file: BM_MountRun20x50MB counts that).
double timedMountRun(BenchPrompter& prompter, BenchDesktop& desktop)
{
    BenchFolders folders;
    writeRecords(folders.runDir, folders.gameDir, {});
    auto app = folders.makeApp(prompter, desktop);
    app->store().load();
    app->engine().load();
    QuietUi ui;
    MountRun job(*app, ui);
    QElapsedTimer clock;
    clock.start();
    runJobToEnd(job);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return app->skins().rowCount() == Archives ? ms : -1;
}

// The engine alone, timed the same way: all the archives in one StartupMounts call (the mount run
// makes one call per slice).
double timedEngine(BenchPrompter& prompter, BenchDesktop& desktop)
{
    BenchFolders folders;
    auto app = folders.makeApp(prompter, desktop);
    app->engine().load();
    QElapsedTimer clock;
    clock.start();
    const QList<EngineBinding::Mounted> mounted =
        app->engine().startupMounts(folders.gameDir, sources().paths);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return std::all_of(mounted.begin(), mounted.end(), [](const auto& m) { return m.result == 1; }) ? ms : -1;
}

// `cp` of the same archives into a fresh Game folder, timed the same way.
double timedCp()
{
    BenchFolders folders;
    QStringList arguments = sources().paths;
    arguments << GameFolder::gameSubDir(folders.gameDir);
    QElapsedTimer clock;
    clock.start();
    const bool ok = QProcess::execute(QStringLiteral("cp"), arguments) == 0;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return ok ? ms : -1;
}
} // namespace

// The goal's own measure: mount runs and `cp` (and the engine's calls alone, for its share) taken
// in turns, so that all meet the same state of the machine (other work, the disk's write-back),
// with the order turning from round to round. One untimed round comes first. Reported: the median
// of each and the median of the mount run's ratio to `cp` over the rounds (goal: at most 1.1);
// the benchmark's time is the mount run's median.
static void BM_MountRunBesideCp(benchmark::State& state)
{
    constexpr int Rounds = 9;
    BenchPrompter prompter;
    BenchDesktop desktop;
    prompter.files = sources().paths;
    const std::function<double()> runs[] = {[&] { return timedMountRun(prompter, desktop); },
                                            [] { return timedCp(); },
                                            [&] { return timedEngine(prompter, desktop); }};
    for (auto _ : state) {
        for (const auto& run : runs)
            run();
        std::vector<double> times[3];
        std::vector<double> ratio;
        for (int round = 0; round < Rounds; ++round) {
            double t[3];
            for (int k = 0; k < 3; ++k) {
                const int which = (round + k) % 3;
                t[which] = runs[which]();
                if (t[which] < 0) {
                    state.SkipWithError("an archive was refused, or cp failed");
                    return;
                }
                times[which].push_back(t[which]);
            }
            ratio.push_back(t[0] / t[1]);
        }
        state.SetIterationTime(median(times[0]) / 1000);
        state.counters["mount_ms"] = median(times[0]);
        state.counters["cp_ms"] = median(times[1]);
        state.counters["engine_ms"] = median(times[2]);
        state.counters["ratio"] = median(ratio);
    }
}

BENCHMARK(BM_MountRunBesideCp)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_MountRun20x50MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Engine20Mounts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpSameFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

QMK_BENCH_MAIN()
