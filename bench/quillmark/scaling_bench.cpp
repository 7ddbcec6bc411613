// How the list's work grows with the list: the same work at 1,000, 5,000 and 20,000 rows, through
// the real engine and record file, with the main window showing the list as a player has it. The
// work is fixed (1,000 archives mounted, 1,000 scattered rows removed) or is the list itself
// (clear-all, repair scan, `qmk list`). Goal: each 20,000 figure at most 4.5 times its 5,000 one
// (linear growth gives 4 for the list-sized work and about 1 for the fixed work).
#include "bench/quillmark/librarybench.h"

#include "common/text/gbk.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/library/clearall.h"
#include "quillmark/library/mountrun.h"
#include "quillmark/library/skinremoval.h"
#include "quillmark/library/widgets/mainwindow.h"
#include "quillmark/maintenance/repaircenter.h"
#include "quillmark/maintenance/widgets/repaircenterwindow.h"

#include <QEventLoop>
#include <QTreeView>
#include <algorithm>

using namespace qmk;
using namespace quillmark;

namespace {
constexpr int Work = 1000;

// `count` small archives in Game, listed after the stock names and recorded enabled, as mounts
// would leave them; each hero has a handful of skins, one of them enabled per hero is not assumed.
QStringList placeRows(const BenchFolders& folders, int count)
{
    QStringList names;
    QString list = QString::fromLatin1(GameFolder::StockClientZips());
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("row_%1.zip").arg(i);
        names << name;
        list += name + QStringLiteral("\r\n");
        QFile archive(GameFolder::archivePath(folders.gameDir, name));
        archive.open(QIODevice::WriteOnly);
        archive.write(QByteArray(512, 'z'));
    }
    Gbk::writeFileAtomic(GameFolder::listPath(folders.gameDir), list);
    writeRecords(folders.runDir, folders.gameDir, names);
    return names;
}

// Work small skin archives, each one entry under a hero's folder (ten heroes).
struct SmallArchives
{
    QTemporaryDir dir;
    QStringList paths;
    SmallArchives()
    {
        static const char* heroes[] = {"Ahri", "Annie", "Ashe",  "Garen", "Jinx",
                                       "Lux",  "Teemo", "Yasuo", "Zed",   "Sona"};
        const QByteArray body(2048, 's');
        for (int i = 0; i < Work; ++i) {
            const QString path = dir.filePath(QStringLiteral("new_%1.zip").arg(i));
            zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
            zip_fileinfo info{};
            const QByteArray entry =
                QByteArray("DATA/Characters/") + heroes[i % 10] + "/Skins/Skin01/skin.dds";
            zipOpenNewFileInZip64(zip, entry.constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1);
            zipWriteInFileInZip(zip, body.constData(), unsigned(body.size()));
            zipCloseFileInZip(zip);
            zipClose(zip, nullptr);
            paths << path;
        }
    }
};

SmallArchives& smallArchives()
{
    static SmallArchives s;
    return s;
}

// A program as a player leaves it: the store loaded, the main window showing the list.
struct Shown
{
    BenchPrompter prompter;
    BenchDesktop desktop;
    BenchFolders folders;
    std::unique_ptr<QuillMarkApp> app;
    std::unique_ptr<MainWindow> window;

    explicit Shown(int rows)
    {
        placeRows(folders, rows);
        app = folders.makeApp(prompter, desktop);
        app->engine().load();
        app->store().load();
        window = std::make_unique<MainWindow>(*app);
        window->showListPage();
        window->show();
        waitExposed(window.get());
    }
};

void BM_MountRun1000Into(benchmark::State& state)
{
    const int rows = int(state.range(0));
    smallArchives();
    for (auto _ : state) {
        state.PauseTiming();
        Shown shown(rows);
        MountRun job(*shown.app, *shown.window, smallArchives().paths);
        state.ResumeTiming();
        runJobToEnd(job);
        state.PauseTiming();
        if (shown.app->skins().rowCount() != rows + Work)
            state.SkipWithError("an archive was not mounted");
        CloseToast();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// The engine's own calls of that mount run, and nothing else: the same archives into the same
// list through one startupMounts(). BM_MountRun1000Into minus this is what the store, the records,
// the model and the window add (goal: at most 100 ms at 20,000 rows).
void BM_EngineMounts1000Into(benchmark::State& state)
{
    const int rows = int(state.range(0));
    smallArchives();
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolders folders;
        placeRows(folders, rows);
        EngineBinding engine = EngineBinding::fromLibraryPath(builtEngineLibrary());
        if (!engine.load()) {
            state.SkipWithError("the engine did not load");
            return;
        }
        state.ResumeTiming();
        const QList<EngineBinding::Mounted> answers =
            engine.startupMounts(folders.gameDir, smallArchives().paths);
        state.PauseTiming();
        if (std::count_if(answers.begin(), answers.end(), [](const auto& a) { return a.result == 1; }) !=
            Work)
            state.SkipWithError("an archive was not mounted");
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_Remove1000ScatteredOf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QList<int> chosen;
    for (int i = 0; i < Work; ++i)
        chosen << i * (rows / Work);
    for (auto _ : state) {
        state.PauseTiming();
        Shown shown(rows);
        SkinRemoval job(*shown.app, *shown.window, chosen);
        state.ResumeTiming();
        runJobToEnd(job);
        state.PauseTiming();
        if (shown.app->skins().rowCount() != rows - Work)
            state.SkipWithError("a row was not removed");
        CloseToast();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_ClearAllOf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Shown shown(rows);
        ClearAll job(*shown.app, *shown.window);
        state.ResumeTiming();
        runJobToEnd(job);
        state.PauseTiming();
        if (shown.app->skins().rowCount() != 0)
            state.SkipWithError("rows left after clear-all");
        CloseToast();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// The repair center's scan over the store, wired as the window wires it, its log shown.
void BM_RepairScanShownOf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Shown shown(rows);
    RepairCenterWindow::Services services;
    static_cast<RepairCenter::Services&>(services) =
        RepairCenter::onStore(shown.app->store(), shown.prompter);
    services.runDir = shown.folders.runDir;
    services.gameDir = [&] { return shown.folders.gameDir; };
    RepairCenterWindow window(services, shown.prompter, shown.desktop);
    window.show();
    for (auto _ : state) {
        QEventLoop done;
        QObject::connect(&window.flow(), &RepairCenter::scanFinished, &done, &QEventLoop::quit);
        window.flow().scan();
        done.exec();
        if (!window.detailText().endsWith(QStringLiteral("扫描修复完成，未扫描到任何问题")))
            state.SkipWithError("the scan did not finish cleanly");
    }
    state.counters["rows"] = rows;
}

// The whole `qmk list` process, its output read and dropped.
void BM_QmkListOf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    BenchFolders folders;
    placeRows(folders, rows);
    const QString qmk = QFileInfo(builtEngineLibrary()).dir().filePath(QStringLiteral("qmk"));
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(qmk, {QStringLiteral("--run-dir"), folders.runDir, QStringLiteral("--game-dir"),
                            folders.gameDir, QStringLiteral("list")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            state.SkipWithError("qmk list failed");
    }
    state.counters["rows"] = rows;
}
} // namespace

BENCHMARK(BM_MountRun1000Into)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_EngineMounts1000Into)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Remove1000ScatteredOf)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ClearAllOf)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RepairScanShownOf)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_QmkListOf)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

QMK_BENCH_MAIN()
