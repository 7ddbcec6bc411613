// The check before launch with 5,000 records, all enabled and listed (what it costs a launch
// when all is well), and with the list rewritten by a patch (every record then looked up in the
// Game folder). Goal: at most 50 ms.
#include "bench/quillmark/librarybench.h"

#include "common/text/gbk.h"
#include "quillmark/library/launchcheck.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/patchwatchdog.h"

using namespace quillmark;

static void BM_LaunchCheck5000(benchmark::State& state)
{
    constexpr int Records = 5000;
    const bool patched = state.range(0) != 0;
    BenchPrompter prompter;
    BenchDesktop desktop;
    BenchFolders folders;
    QStringList names;
    for (int n = 0; n < Records; ++n)
        names << QStringLiteral("skin_%1.zip").arg(n);
    writeRecords(folders.runDir, folders.gameDir, names);
    {
        // Each record its own hero, as in a real list.
        quillmark::MountRecordFile file(quillmark::MountRecordFile::pathIn(folders.runDir));
        file.open();
        for (int n = 1; n <= Records; ++n) {
            file.goTo(n);
            file.setField(quillmark::MountRecordFile::HeroName, QStringLiteral("英雄%1").arg(n));
        }
    }
    QString list = qmk::GameFolder::readListText(folders.gameDir);
    for (const QString& name : names) {
        QFile(qmk::GameFolder::archivePath(folders.gameDir, name)).open(QIODevice::WriteOnly);
        list += name + QStringLiteral("\r\n");
    }
    if (!patched)
        qmk::Gbk::writeFileAtomic(qmk::GameFolder::listPath(folders.gameDir), list);
    auto app = folders.makeApp(prompter, desktop);
    app->store().load();
    PatchWatchdog dog(app->store(), [&folders] { return folders.gameDir; });
    for (auto _ : state) {
        const LaunchCheck::Findings f = LaunchCheck::find(app->store().rows(), dog);
        if (int(f.unlisted.size()) != (patched ? Records : 0))
            state.SkipWithError("unexpected findings");
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_LaunchCheck5000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QMK_BENCH_MAIN()
