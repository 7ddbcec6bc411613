// Load and scrape of a 2 MB forum listing page served by makerd on 127.0.0.1: fetch, charset
// decoding, HTML5 parse, document serialization, the forum pattern and filling the list model.
// Goal: a median of at most 60 ms per page.
#include "bench/vistrel/forumlisting.h"
#include "common/platform/heaptuning.h"
#include "tests/support/makerdserver.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"
#include "vistrel/document/documentserializer.h"
#include "vistrel/document/pagecharset.h"
#include "vistrel/rowlistmodel.h"
#include "vistrel/searchtool.h"
#include "vistrel/sitescrapes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace vistrel;

namespace {

// Measures one generated listing page along the whole path and in pieces. The fixture builds the
// page once, writes it where the dwbus address points and serves it. The first benchmark drives a
// SearchTool until its scraped signal, the second converts the same bytes in memory, the third
// only fetches, and the last times the steps one at a time, so a slow total can be traced to
// transfer or processing. The server is declared after the directory and is therefore destroyed
// before the files are removed.
struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<MakerdServer> server;
    QByteArray page;

    Fixture()
    {
        // forumListing() adds threads until the size is reached and then the closing tags, so the
        // page is slightly over 2 MB.
        page = forumListing(2 * 1024 * 1024);
        QDir(dir.path()).mkpath(QStringLiteral("dwbus"));
        QFile file(dir.filePath(QStringLiteral("dwbus/forum.php")));
        if (file.open(QIODevice::WriteOnly))
            file.write(page);
        file.close();
        server = std::make_unique<MakerdServer>(dir.path());
    }
};

// Built on the first call, inside a benchmark and so after main() has created the
// QCoreApplication; later benchmarks get the same page and server.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_LoadAndScrapeForumListing(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.server->running()) {
        state.SkipWithError("makerd did not start");
        return;
    }
    SiteSettings settings;
    settings.dwbusBase = f.server->baseUrl() + QStringLiteral("/dwbus/");
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    SearchTool tool(settings, prompter, desktop);
    bool done = false;
    QObject::connect(&tool, &SearchTool::scraped, [&](SearchTool::Loader) { done = true; });
    int rows = 0;
    for (auto _ : state) {
        // Cleared before the load starts: left true from the round before, it would end the wait
        // below at once.
        done = false;
        tool.LoadForumPage(1);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        rows = tool.forumSkinList()->size();
    }
    state.counters["rows"] = rows;
    state.counters["page_bytes"] = double(f.page.size());
}
// Nine repetitions of five loads each; only the aggregates are reported, among them the median
// that the goal refers to.
BENCHMARK(BM_LoadAndScrapeForumListing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same page without the network: decode, parse, serialize, match, fill the model.
void BM_ScrapeForumListingInMemory(benchmark::State& state)
{
    const QByteArray& page = fixture().page;
    RowListModel model(
        {QStringLiteral("序号"), QStringLiteral("皮肤"), QStringLiteral("链接1"), QStringLiteral("链接2")});
    for (auto _ : state) {
        // Each step takes the output of the one before: page bytes to UTF-8, UTF-8 to the
        // serialized document, document text to rows.
        const QString text = DocumentSerializer::serializeUtf8(PageCharset::toUtf8(page, QByteArray()));
        model.setRows(SiteScrapes::forumPage(text));
        benchmark::DoNotOptimize(model.size());
    }
    state.counters["rows"] = model.size();
}
BENCHMARK(BM_ScrapeForumListingInMemory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The transfer alone, as the loaders make it.
void BM_FetchForumListing(benchmark::State& state)
{
    Fixture& f = fixture();
    QNetworkAccessManager network;
    const QUrl url(f.server->baseUrl() + QStringLiteral("/dwbus/forum.php"));
    qsizetype size = 0;
    for (auto _ : state) {
        QNetworkReply* reply = network.get(QNetworkRequest(url));
        // get() only starts the transfer; processing events moves it on, and the reply is checked
        // after each batch.
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        size = reply->readAll().size();
        reply->deleteLater();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_FetchForumListing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The phases one by one, to see where the time goes.
void BM_Phase(benchmark::State& state)
{
    const QByteArray& page = fixture().page;
    // Prepared outside the timed loop, so the serialize phase is not charged for decoding, nor the
    // match phase for either.
    const QByteArray decoded = PageCharset::toUtf8(page, QByteArray());
    const QString text = DocumentSerializer::serializeUtf8(decoded);
    for (auto _ : state) {
        // range(0) is the phase number from DenseRange(0, 2), so the run shown with 1 is the
        // serialize step. Filling the model is in none of the phases.
        switch (state.range(0)) {
        case 0:
            benchmark::DoNotOptimize(PageCharset::toUtf8(page, QByteArray()).size());
            break;
        case 1:
            benchmark::DoNotOptimize(DocumentSerializer::serializeUtf8(decoded).size());
            break;
        case 2:
            benchmark::DoNotOptimize(SiteScrapes::forumPage(text).size());
            break;
        }
    }
}
BENCHMARK(BM_Phase)->ArgName("decode0_serialize1_match2")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // As the search tool itself starts.
    qmk::keepLargeHeapBlocks();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
