// Removal of 1,000 selected rows through the real engine, with the main window's list showing
// them selected (the removal also rewrites the game's archive list, once per slice, and drops the
// records). Goal: at most 0.5 s.
#include "bench/quillmark/librarybench.h"

#include "common/text/gbk.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/library/skinremoval.h"
#include "quillmark/library/widgets/mainwindow.h"

#include <QTreeView>

using namespace qmk;
using namespace quillmark;

// Puts `count` small archives into the game folder and lists them after the stock names, as a
// run of mounts would leave them. Returns their file names.
static QStringList placeListedArchives(const QString& gameDir, int count)
{
    QStringList names;
    QString list = QString::fromLatin1(GameFolder::StockClientZips());
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("skin_%1.zip").arg(i);
        names << name;
        list += name + QStringLiteral("\r\n");
        QFile archive(GameFolder::archivePath(gameDir, name));
        archive.open(QIODevice::WriteOnly);
        archive.write(QByteArray(4096, 'z'));
    }
    Gbk::writeFileAtomic(GameFolder::listPath(gameDir), list);
    return names;
}

static void BM_Remove1000SelectedRows(benchmark::State& state)
{
    const int rows = 1000;
    BenchPrompter prompter;
    BenchDesktop desktop;
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolders folders;
        const QStringList names = placeListedArchives(folders.gameDir, rows);
        writeRecords(folders.runDir, folders.gameDir, names);
        auto app = folders.makeApp(prompter, desktop);
        app->engine().load();
        app->store().load();
        MainWindow window(*app);
        window.showListPage();
        window.show();
        waitExposed(&window);
        // As the user leaves it: a click on the first row, then every row selected.
        window.skinList()->setCurrentIndex(window.skinList()->model()->index(0, 0));
        window.skinList()->selectAll();
        const QList<int> selected = window.selectedRows();
        if (selected.size() != rows)
            state.SkipWithError("not every row selected");
        SkinRemoval job(*app, window, selected);
        state.ResumeTiming();

        runJobToEnd(job);

        state.PauseTiming();
        if (app->skins().rowCount() != 0)
            state.SkipWithError("rows left after removal");
        CloseToast();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
// The engine's share: the same 1,000 archives unmounted with no records or window, with one
// UninstallSkins call (one list rewrite; the removal makes one call per slice), and, for
// comparison, with one UninstallSkin call per archive (a list rewrite and flush each).
static void engineUninstalls(benchmark::State& state, bool batched)
{
    const int rows = 1000;
    BenchPrompter prompter;
    BenchDesktop desktop;
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolders folders;
        const QStringList names = placeListedArchives(folders.gameDir, rows);
        auto app = folders.makeApp(prompter, desktop);
        app->engine().load();
        state.ResumeTiming();
        if (batched) {
            app->engine().uninstallSkins(folders.gameDir, names);
        } else {
            for (const QString& name : names)
                app->engine().uninstallSkin(folders.gameDir, name);
        }
    }
}
static void BM_Engine1000UninstallsBatched(benchmark::State& state)
{
    engineUninstalls(state, true);
}
static void BM_Engine1000UninstallsOneByOne(benchmark::State& state)
{
    engineUninstalls(state, false);
}
BENCHMARK(BM_Engine1000UninstallsBatched)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Engine1000UninstallsOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_Remove1000SelectedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

QMK_BENCH_MAIN()
