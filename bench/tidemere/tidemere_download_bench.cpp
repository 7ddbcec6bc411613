// The weekly assistant's resumable downloader against curl, on one 200 MB archive served by
// makerd on 127.0.0.1, and the downloader's peak memory above the program's idle size.
//
//   build/bench/tidemere_download_bench [--benchmark_repetitions=3]
//
// Counters: MB_per_s for each side; speed_vs_curl of the alternating run (the goal: at least
// 0.95); peak_above_idle_MB is VmHWM after the downloads minus VmRSS before the first one (curl
// runs in its own process and does not count; the goal: at most 16).
#include "tests/support/makerdserver.h"
#include "tidemere/download/resumabledownloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace tidemere;

namespace {
// Times downloads of one generated archive from a local server, through an in-process
// ResumableDownloader driven by an event loop and through a separate curl process. The archive,
// the server, its URL and the idle memory figure sit in one Setup that the three benchmarks share.
// The alternating benchmark is registered first, so in a full run it reads the idle size before
// anything has been downloaded. Each completed round deletes the file it fetched, and a failed
// round ends its benchmark with an error instead of a figure.
constexpr qint64 ArchiveBytes = 200ll * 1024 * 1024;

// Members are destroyed in reverse order, so the server goes before the root directory it serves
// is removed. An idleKb of 0 means the idle size has not been read yet.
struct Setup
{
    QTemporaryDir root;
    QTemporaryDir tmp;
    std::unique_ptr<MakerdServer> server;
    QUrl url;
    qint64 idleKb = 0;
};

// The field is given with its colon. From a line such as "VmRSS:   20480 kB" the name is cut off,
// the rest is trimmed and split at the space, and 20480 is returned. A file that cannot be opened
// or a missing field gives 0.
qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The lambda fills the static once, and it lives until the process exits. The first call needs the
// QCoreApplication from main(), because applicationDirPath() supplies the makerd path when
// QMK_MAKERD is unset or empty.
Setup& setup()
{
    static Setup s = [] {
        Setup s;
        if (qEnvironmentVariableIsEmpty("QMK_MAKERD"))
            qputenv(
                "QMK_MAKERD",
                (QCoreApplication::applicationDirPath() + QStringLiteral("/../RunDir/makerd")).toLocal8Bit());
        QDir(s.root.path()).mkpath(QStringLiteral("downfiles"));
        QFile file(s.root.filePath(QStringLiteral("downfiles/Bench_1.zip")));
        file.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        // The product alone repeats every 256 bytes; the shifted term changes the pattern every
        // 512, so block[0] is 0 and block[512] is 1. Writing this 1 MB block 200 times gives
        // exactly ArchiveBytes.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char((i * 131) ^ (i >> 9));
        for (qint64 written = 0; written < ArchiveBytes; written += block.size())
            file.write(block);
        file.close();
        s.server = std::make_unique<MakerdServer>(s.root.path());
        s.url = s.server->url(QStringLiteral("/downfiles/Bench_1.zip"));
        qputenv("tmp", s.tmp.path().toLocal8Bit());
        return s;
    }();
    return s;
}

void BM_ResumableDownload(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.server->running()) {
        state.SkipWithError("makerd did not start");
        return;
    }
    if (s.idleKb == 0)
        s.idleKb = statusKb("VmRSS:");
    ResumableDownloader downloader;
    qint64 bytes = 0;
    for (auto _ : state) {
        QEventLoop loop;
        ResumableDownloader::Result result;
        // Connected before start() so that the signal cannot be missed. The lambda holds
        // references to this round's loop and result, which the downloader outlives, hence the
        // disconnect below.
        auto c = QObject::connect(&downloader, &ResumableDownloader::finished,
                                  [&](const ResumableDownloader::Result& r) {
                                      result = r;
                                      loop.quit();
                                  });
        downloader.start(s.url, true, 0);
        loop.exec();
        QObject::disconnect(c);
        if (result.outcome != ResumableDownloader::Outcome::Finished || result.size != ArchiveBytes) {
            state.SkipWithError("download did not finish whole");
            return;
        }
        bytes += result.size;
        QFile::remove(result.filePath);
    }
    state.SetBytesProcessed(bytes);
    // kIsRate divides by the elapsed time, which is wall time because of UseRealTime(): 600 MB
    // over three rounds in 2 s would show as 300.
    state.counters["MB_per_s"] =
        benchmark::Counter(double(bytes) / (1024 * 1024), benchmark::Counter::kIsRate);
    // VmHWM is the peak of the whole process so far, so downloads made by an earlier benchmark
    // count too.
    state.counters["peak_above_idle_MB"] = double(statusKb("VmHWM:") - s.idleKb) / 1024.0;
}

void BM_CurlDownload(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.server->running()) {
        state.SkipWithError("makerd did not start");
        return;
    }
    const QString out = QDir(s.tmp.path()).filePath(QStringLiteral("curl.out"));
    qint64 bytes = 0;
    for (auto _ : state) {
        QProcess curl;
        curl.start(QStringLiteral("curl"),
                   {QStringLiteral("-s"), QStringLiteral("-o"), out, s.url.toString()});
        // Waits ten minutes at most; waitForFinished() is also false when curl could not be
        // started.
        if (!curl.waitForFinished(600000) || curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            return;
        }
        bytes += QFileInfo(out).size();
        QFile::remove(out);
    }
    state.SetBytesProcessed(bytes);
    state.counters["MB_per_s"] =
        benchmark::Counter(double(bytes) / (1024 * 1024), benchmark::Counter::kIsRate);
}

// One download each way, alternating, so that both sides see the same load on a shared machine.
// speed_vs_curl: the median curl time over the median downloader time (above 1: faster than curl).
void BM_AlternatingWithCurl(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.server->running()) {
        state.SkipWithError("makerd did not start");
        return;
    }
    if (s.idleKb == 0)
        s.idleKb = statusKb("VmRSS:");
    ResumableDownloader downloader;
    const QString out = QDir(s.tmp.path()).filePath(QStringLiteral("curl.out"));
    QList<qint64> ours;
    QList<qint64> curls;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        ResumableDownloader::Result result;
        auto c = QObject::connect(&downloader, &ResumableDownloader::finished,
                                  [&](const ResumableDownloader::Result& r) {
                                      result = r;
                                      loop.quit();
                                  });
        downloader.start(s.url, true, 0);
        loop.exec();
        QObject::disconnect(c);
        // The span covers the signal wiring and the event loop but stops before the file is
        // deleted. The curl span likewise includes starting the process and leaves the deletion
        // out.
        ours << clock.nsecsElapsed();
        if (result.outcome != ResumableDownloader::Outcome::Finished || result.size != ArchiveBytes) {
            state.SkipWithError("download did not finish whole");
            return;
        }
        QFile::remove(result.filePath);

        clock.restart();
        QProcess curl;
        curl.start(QStringLiteral("curl"),
                   {QStringLiteral("-s"), QStringLiteral("-o"), out, s.url.toString()});
        if (!curl.waitForFinished(600000) || curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            return;
        }
        curls << clock.nsecsElapsed();
        QFile::remove(out);
    }
    // Takes its list by value, so sorting leaves the caller's list alone. Seven rounds give index
    // 3, the middle one; a failed round returns earlier, so the list is never empty here.
    auto median = [](QList<qint64> v) {
        std::sort(v.begin(), v.end());
        return double(v.at(v.size() / 2));
    };
    state.counters["ours_ms"] = median(ours) / 1e6;
    state.counters["curl_ms"] = median(curls) / 1e6;
    // Medians of 500 ms for the downloader and 450 ms for curl would give 0.9.
    state.counters["speed_vs_curl"] = median(curls) / median(ours);
    state.counters["peak_above_idle_MB"] = double(statusKb("VmHWM:") - s.idleKb) / 1024.0;
}

// Wall time: the downloader works on the event loop, not on the benchmark's CPU clock.
BENCHMARK(BM_AlternatingWithCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_ResumableDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
