// A mount run of 20 skin archives of 50 MB each through the real engine, against `cp` of the same
// files into a folder on the same file system, side by side. Every archive goes through the store's
// change journal (an intent before the engine call, closed with the record after). Goal: the mount
// run at most 1.1 times `cp`.
#include "librarybench.h"

#include "library/mountrun.h"
#include "library/skinlistui.h"
#include "platform/fileops.h"

#include <QProcess>
#include <QRandomGenerator>
#include <zip.h>

namespace {
constexpr int Archives = 20;
constexpr qint64 ArchiveBytes = 50LL * 1024 * 1024;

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

// 20 archives, each one stored (uncompressed) entry of random bytes under a hero folder.
struct Sources
{
    QTemporaryDir dir;
    QStringList paths;
    Sources()
    {
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        for (int i = 0; i < Archives; ++i) {
            const QString path = dir.filePath(QStringLiteral("skin_%1.zip").arg(i));
            zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, "DATA/Characters/Ahri/Skins/Skin01/ahri.dds", &info, nullptr, 0,
                                  nullptr, 0, nullptr, 0, 0, 1);
            for (qint64 written = 0; written < ArchiveBytes - 4096; written += block.size()) {
                QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()),
                                                      block.size() / 4);
                zipWriteInFileInZip(zip, block.constData(),
                                    unsigned(qMin<qint64>(block.size(), ArchiveBytes - 4096 - written)));
            }
            zipCloseFileInZip(zip);
            zipClose(zip, nullptr);
            paths << path;
        }
        // The gigabyte just written would otherwise still be going out to the disk during the
        // first benchmark and count against whichever runs first.
        QProcess::execute(QStringLiteral("sync"), {});
    }
};

Sources& sources()
{
    static Sources s;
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
