// Typing in the search box over 5,000 mounted skins on the list page of the main window: each
// keystroke filters the rows and the list repaints. A keystroke is measured from the text change
// to the events it caused being handled. Goal: at most 16 ms per keystroke.
#include "bench/quillmark/librarybench.h"

#include "quillmark/library/widgets/mainwindow.h"

#include <QLineEdit>
#include <QTreeView>

using namespace quillmark;

static void BM_SearchKeystrokeOver5000Rows(benchmark::State& state)
{
    BenchFolders folders;
    QStringList names;
    for (int i = 0; i < 5000; ++i)
        names << QStringLiteral("skin_%1_%2.zip")
                     .arg(i)
                     .arg(i % 7 == 0 ? QStringLiteral("ahri") : QStringLiteral("garen"));
    writeRecords(folders.runDir, folders.gameDir, names);
    BenchPrompter prompter;
    BenchDesktop desktop;
    auto app = folders.makeApp(prompter, desktop);
    app->store().load();
    MainWindow window(*app);
    window.show();
    window.showListPage();
    if (!waitExposed(&window))
        state.SkipWithError("window not exposed");
    QCoreApplication::processEvents();

    // Typing "skin_12" letter by letter and deleting it again, keystroke after keystroke.
    const QString word = QStringLiteral("skin_12");
    QStringList keystrokes;
    for (int n = 1; n <= word.size(); ++n)
        keystrokes << word.left(n);
    for (int n = word.size() - 1; n >= 0; --n)
        keystrokes << word.left(n);
    int k = 0;
    for (auto _ : state) {
        window.searchBox()->setText(keystrokes.at(k++ % keystrokes.size()));
        window.skinList()->viewport()->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.skinList()->model()->rowCount());
    }
    state.counters["rows"] = 5000;
}
BENCHMARK(BM_SearchKeystrokeOver5000Rows)->Unit(benchmark::kMillisecond)->Iterations(140);

QMK_BENCH_MAIN()
