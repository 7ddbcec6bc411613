// The hero wardrobe opened over 1,000 skins of 160 heroes, each with a preview picture: from
// the window's construction to its first paint. Goal: at most 100 ms (pictures arrive later,
// from a worker thread).
#include "bench/quillmark/librarybench.h"

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/widgets/wardrobewindow.h"

#include <QImage>
#include <QPaintEvent>

using namespace quillmark;

namespace {
class FirstPaint final : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Once set, the flag stays set through later events. Returning false lets the window still
        // receive its paint.
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

static void BM_WardrobeFirstPaint1000(benchmark::State& state)
{
    constexpr int Skins = 1000;
    BenchPrompter prompter;
    BenchDesktop desktop;
    BenchFolders folders;
    QStringList names;
    for (int n = 0; n < Skins; ++n)
        names << QStringLiteral("skin_%1.zip").arg(n);
    writeRecords(folders.runDir, folders.gameDir, names);
    {
        // The inner scope ends this object's life before the store loads the same records.
        quillmark::MountRecordFile file(quillmark::MountRecordFile::pathIn(folders.runDir));
        file.open();
        // Record numbers start at 1 here while names start at 0, so record 1 is skin_0.zip.
        for (int n = 1; n <= Skins; ++n) {
            file.goTo(n);
            // The remainder gives 160 names, 0 to 159. As 1,000 is 6 x 160 + 40, heroes 1 to 40
            // get seven skins and the others six.
            file.setField(quillmark::MountRecordFile::HeroName, QStringLiteral("英雄%1").arg(n % 160));
        }
    }
    QImage picture(225, 416, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (const QString& name : names) {
        const QString folder = QDir(folders.runDir).filePath(QStringLiteral("AvatarSkins/") + name);
        QDir().mkpath(folder);
        // For skin_0.zip this writes AvatarSkins/skin_0.zip/skin_0.zip2.png.
        picture.save(QDir(folder).filePath(name + QStringLiteral("2.png")));
    }
    auto app = folders.makeApp(prompter, desktop);
    app->store().load();
    for (auto _ : state) {
        QElapsedTimer clock;
        // Started before the constructor so that building the window counts.
        clock.start();
        WardrobeWindow window(app->store(), folders.runDir, prompter);
        FirstPaint paint;
        window.installEventFilter(&paint);
        window.show();
        // Events are handled here until the paint arrives; the five-second limit keeps a window
        // that never paints from hanging the run.
        while (!paint.painted && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Manual time is given in seconds: 25,000,000 ns becomes 0.025.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!paint.painted)
            state.SkipWithError("never painted");
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WardrobeFirstPaint1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

QMK_BENCH_MAIN()
