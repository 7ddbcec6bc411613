// Repair scan of 5,000 rows whose archives are all present and listed, with the real record file
// opened and closed around it as the repair center does: the bare scan, and the scan as the
// repair center window runs it, its detail log filling while it goes (offscreen). Goal: at most
// 0.2 s per scan shown in the window.

#include "common/gamefolder/gamefolder.h"
#include "common/records/mountrecordfile.h"
#include "common/ui/desktop.h"
#include "common/ui/prompter.h"
#include "quillmark/maintenance/repairscan.h"
#include "quillmark/maintenance/widgets/repaircenterwindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qmk;
using namespace quillmark;

namespace {
// Sizes the fixture and feeds the reported counter, so the two cannot disagree.
constexpr int Rows = 5000;

// Answers at once with no or nothing, so a dialog can never stop the timed loop to wait for a
// user.
class NoPrompter final : public Prompter
{
public:
    void message(Icon, const QString&, const QString&) override {}
    bool askYesNo(Icon, const QString&, const QString&) override { return false; }
    QStringList pickFiles(const QString&, const QString&) override { return {}; }
    QString pickFolder(const QString&) override { return {}; }
    QString pickSaveFile(const QString&, const QString&, const QString&) override { return {}; }
};

class NoDesktop final : public Desktop
{
public:
    bool openUrl(const QUrl&) override { return false; }
    bool openFolder(const QString&) override { return false; }
    bool revealFile(const QString&) override { return false; }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
};

// A healthy game folder of Rows listed archives and a record file of the same rows.
struct Healthy
{
    // Declared before records, whose initializer calls run.path(); members are built in
    // declaration order, so moving records above run would read an unbuilt folder object.
    QTemporaryDir game;
    QTemporaryDir run;
    QList<RepairScan::Row> rows;
    MountRecordFile records{MountRecordFile::pathIn(run.path())};
    // The hooks set in the constructor capture this, and copies of them still point here, so the
    // fixture must stay in place and outlive every scan that uses them.
    RepairScan::Hooks hooks;

    Healthy();
};

Healthy::Healthy()
{
    // QFile::open does not create missing folders, so this comes before the archives are written.
    QDir(game.path()).mkpath(QStringLiteral("Game"));
    QByteArray list = GameFolder::StockClientZips();
    records.create();
    records.open();
    for (int i = 0; i < Rows; ++i) {
        const QString name = QStringLiteral("Skin%1.zip").arg(i);
        const QString path = GameFolder::archivePath(game.path(), name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // Two bytes make the archive present on disk; it is not a complete zip.
        f.write("PK");
        f.close();
        list += name.toLatin1() + "\r\n";
        rows.append({name, QStringLiteral("启用"), path});
        // setField takes no record number, so the blank record has to be appended first for the
        // three fields to land in it.
        records.appendBlank();
        records.setField(MountRecordFile::FileName, name);
        records.setField(MountRecordFile::Status, QStringLiteral("启用"));
        records.setField(MountRecordFile::Path, path);
    }
    // Closed here because openRecords opens this same object again for the scan.
    records.close();
    QFile listFile(GameFolder::listPath(game.path()));
    listFile.open(QIODevice::WriteOnly);
    listFile.write(list);
    listFile.close();

    hooks.enableOperation = [](const QString&, int) { return 1; };
    hooks.openRecords = [this] { return records.open(); };
    hooks.markDeleted = [this](int n) {
        // markDeleted takes no number either; without this check a failed goTo could mark
        // whichever record was current.
        if (records.goTo(n))
            records.markDeleted();
    };
    hooks.purgeRecords = [this] { records.purge(); };
    hooks.closeRecords = [this] { records.close(); };
}

void BM_RepairScanAllPresent(benchmark::State& state)
{
    Healthy h;
    const auto& rows = h.rows;
    // Fixture and scan object are built before the loop, so the time covers run() alone.
    RepairScan scan(h.game.path(), h.hooks);
    for (auto _ : state) {
        const RepairScan::Result r = scan.run(rows);
        if (r.foundProblems)
            state.SkipWithError("the scan found problems in a healthy list");
        benchmark::DoNotOptimize(r.log.size());
    }
    state.counters["rows"] = Rows;
}
BENCHMARK(BM_RepairScanAllPresent)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RepairCenterScanShown(benchmark::State& state)
{
    Healthy h;
    NoPrompter prompter;
    NoDesktop desktop;
    RepairCenterWindow::Services s;
    s.runDir = h.run.path();
    s.gameDir = [&] { return h.game.path(); };
    s.rows = [&] { return h.rows; };
    s.scanHooks = h.hooks;
    RepairCenterWindow window(s, prompter, desktop);
    window.show();
    for (auto _ : state) {
        // A new loop for each pass: when it is destroyed its connection goes too, so earlier
        // passes leave no handlers behind.
        QEventLoop done;
        // Connected before scan() so the signal cannot be missed. quit() only ends a loop that is
        // already running, so scanFinished has to arrive after exec() starts.
        QObject::connect(&window.flow(), &RepairCenter::scanFinished, &done, &QEventLoop::quit);
        window.flow().scan();
        done.exec();
        // The outcome is read from the end of the log, so this text must match the window's
        // closing line exactly.
        if (!window.detailText().endsWith(QStringLiteral("扫描修复完成，未扫描到任何问题")))
            state.SkipWithError("the scan did not finish cleanly");
    }
    state.counters["rows"] = Rows;
}
BENCHMARK(BM_RepairCenterScanShown)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
    // Widgets need a QApplication first; it also takes Qt's own options out of argv before the
    // benchmark library parses the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
