// A mount run of 20 skin archives of 50 MB each through the real engine, against `cp` of the same
// files into a folder on the same file system, side by side. Every archive goes through the store's
// change journal (an intent before the engine call, closed with the record after). Goal: the mount
// run at most 1.1 times `cp`.
#include "bench/quillmark/librarybench.h"

#include "quillmark/library/mountrun.h"
#include "quillmark/library/skinlistui.h"
#include "common/platform/fileops.h"

#include <QProcess>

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

// The engine's share: the same 20 StartupMount calls with no scratch folder, list or records.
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

BENCHMARK(BM_MountRun20x50MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Engine20Mounts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpSameFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

QMK_BENCH_MAIN()
