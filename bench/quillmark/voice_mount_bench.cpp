// Voice-pack mount of a 300 MB ".sou" against "unzip -q" plus "cp -r" of the same folders, side by
// side in one run. Each iteration sets up a fresh game folder (outside the timing), mounts the
// pack with VoicePack::Mount, then unpacks the same pack with unzip and copies its four folders
// into a second fresh game folder with cp -r. The order alternates between iterations.
//
// Counters: mount_ms, unzip_cp_ms (means) and ratio = mount_ms / unzip_cp_ms. Goal: ratio <= 1.3.
// The pack and the folders are made under $QMK_BENCH_DIR (default: the system's temporary folder).

#include "quillmark/maintenance/voicepack.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <zip.h>

#include <benchmark/benchmark.h>

using namespace quillmark;

namespace {
constexpr int FilesPerFolder = 75; // 4 folders x 75 files x 1 MiB = 300 MiB
constexpr int FileBytes = 1 << 20;
const QStringList PackFolders{QStringLiteral("champions"), QStringLiteral("tutorial"),
                              QStringLiteral("Characters"), QStringLiteral("Shared")};

QString benchRoot()
{
    const QString dir = qEnvironmentVariable("QMK_BENCH_DIR");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

// Audio files do not compress; random bytes stand in for them.
bool writePack(const QString& path)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    QByteArray data(FileBytes, Qt::Uninitialized);
    bool ok = true;
    for (const QString& folder : PackFolders) {
        for (int i = 0; i < FilesPerFolder && ok; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(data.data()), FileBytes / 4);
            const QByteArray name = (folder + QStringLiteral("/vo%1.wem").arg(i)).toUtf8();
            zip_fileinfo info{};
            ok = zipOpenNewFileInZip64(zf, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, Z_BEST_SPEED, 1) == ZIP_OK &&
                 zipWriteInFileInZip(zf, data.constData(), unsigned(data.size())) == ZIP_OK &&
                 zipCloseFileInZip(zf) == ZIP_OK;
        }
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

void makeGame(const QString& game, const QString& run)
{
    QDir(game).removeRecursively();
    QDir(run).removeRecursively();
    QDir().mkpath(run);
    for (const VoicePack::Pair& p : VoicePack::Pairs(game, run)) {
        QDir().mkpath(p.gameFolder);
        QFile f(p.gameFolder + QStringLiteral("/original.wem"));
        f.open(QIODevice::WriteOnly);
        f.write("game");
    }
}

bool run(const QString& program, const QStringList& args)
{
    return QProcess::execute(program, args) == 0;
}

double mountOnce(const QString& root, const QString& pack)
{
    const QString game = root + QStringLiteral("/mount-game");
    const QString runDir = root + QStringLiteral("/mount-run");
    makeGame(game, runDir);
    QElapsedTimer t;
    t.start();
    const PackOutcome r = VoicePack::Mount(game, runDir, pack);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return r.ok ? ms : -1;
}

double unzipCopyOnce(const QString& root, const QString& pack)
{
    const QString game = root + QStringLiteral("/cp-game");
    const QString runDir = root + QStringLiteral("/cp-run");
    makeGame(game, runDir);
    const auto pairs = VoicePack::Pairs(game, runDir);
    QElapsedTimer t;
    t.start();
    bool ok = run(QStringLiteral("unzip"),
                  {QStringLiteral("-q"), pack, QStringLiteral("-d"), runDir + QStringLiteral("/SOU_1")});
    for (const VoicePack::Pair& p : pairs) {
        ok = ok && QDir().rename(p.gameFolder, p.backupFolder);
        ok = ok && run(QStringLiteral("cp"), {QStringLiteral("-r"), p.packFolder, p.gameFolder});
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return ok ? ms : -1;
}

void BM_VoiceMountVsUnzipCp(benchmark::State& state)
{
    QTemporaryDir root(benchRoot() + QStringLiteral("/qmk-voice-bench-XXXXXX"));
    const QString pack = root.filePath(QStringLiteral("bench.sou"));
    if (!writePack(pack)) {
        state.SkipWithError("could not write the 300 MB pack");
        return;
    }
    double mountTotal = 0;
    double copyTotal = 0;
    int n = 0;
    for (auto _ : state) {
        double m = 0;
        double c = 0;
        if (n % 2 == 0) {
            m = mountOnce(root.path(), pack);
            c = unzipCopyOnce(root.path(), pack);
        } else {
            c = unzipCopyOnce(root.path(), pack);
            m = mountOnce(root.path(), pack);
        }
        if (m < 0 || c < 0) {
            state.SkipWithError("a mount or the unzip/cp side failed");
            return;
        }
        state.SetIterationTime((m + c) / 1000.0);
        mountTotal += m;
        copyTotal += c;
        ++n;
    }
    state.counters["mount_ms"] = mountTotal / n;
    state.counters["unzip_cp_ms"] = copyTotal / n;
    state.counters["ratio"] = mountTotal / copyTotal;
    state.counters["pack_MiB"] = double(QFile(pack).size()) / (1 << 20);
}
BENCHMARK(BM_VoiceMountVsUnzipCp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
} // namespace

BENCHMARK_MAIN();
