// Repair scan of 5,000 rows whose archives are all present and listed, with the real record file
// opened and closed around it as the repair center does. Goal: at most 1 s per scan.

#include "gamefolder/gamefolder.h"
#include "library/mountrecordfile.h"
#include "maintenance/repairscan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
constexpr int Rows = 5000;

void BM_RepairScanAllPresent(benchmark::State& state)
{
    QTemporaryDir game;
    QTemporaryDir run;
    QDir(game.path()).mkpath(QStringLiteral("Game"));
    QList<RepairScan::Row> rows;
    QByteArray list = GameFolder::StockClientZips();
    MountRecordFile records(MountRecordFile::pathIn(run.path()));
    records.create();
    records.open();
    for (int i = 0; i < Rows; ++i) {
        const QString name = QStringLiteral("Skin%1.zip").arg(i);
        const QString path = GameFolder::archivePath(game.path(), name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("PK");
        f.close();
        list += name.toLatin1() + "\r\n";
        rows.append({name, QStringLiteral("启用"), path});
        records.appendBlank();
        records.setField(MountRecordFile::FileName, name);
        records.setField(MountRecordFile::Status, QStringLiteral("启用"));
        records.setField(MountRecordFile::Path, path);
    }
    records.close();
    QFile listFile(GameFolder::listPath(game.path()));
    listFile.open(QIODevice::WriteOnly);
    listFile.write(list);
    listFile.close();

    RepairScan::Hooks hooks;
    hooks.enableOperation = [](const QString&, int) { return 1; };
    hooks.openRecords = [&] { return records.open(); };
    hooks.markDeleted = [&](int n) {
        if (records.goTo(n))
            records.markDeleted();
    };
    hooks.purgeRecords = [&] { records.purge(); };
    hooks.closeRecords = [&] { records.close(); };
    const RepairScan scan(game.path(), hooks);
    for (auto _ : state) {
        const RepairScan::Result r = scan.Run(rows);
        if (r.foundProblems)
            state.SkipWithError("the scan found problems in a healthy list");
        benchmark::DoNotOptimize(r.log.size());
    }
    state.counters["rows"] = Rows;
}
BENCHMARK(BM_RepairScanAllPresent)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
