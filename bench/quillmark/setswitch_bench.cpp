// Switching a skin set of 200 skins with the real engine and store: every mounted skin changes
// state (all off to all on, then back), one change of the store each time. Goal: at most 100 ms
// per switch. Measures whatever path SetSwitch::applyToggles takes to the engine.
#include "bench/quillmark/librarybench.h"

#include "quillmark/library/mountedskins.h"
#include "quillmark/library/sets/setswitch.h"

using namespace quillmark;

static void BM_SwitchSetOf200(benchmark::State& state)
{
    constexpr int Skins = 200;
    BenchPrompter prompter;
    BenchDesktop desktop;
    BenchFolders folders;
    auto app = folders.makeApp(prompter, desktop);
    app->store().load();
    QTemporaryDir sources;
    QStringList paths;
    SkinSet all{QStringLiteral("all"), {}};
    for (int n = 0; n < Skins; ++n) {
        const QString name = QStringLiteral("skin_%1.zip").arg(n);
        const QString path = sources.filePath(name);
        zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
        zip_fileinfo info{};
        const QByteArray entry = "DATA/Characters/Hero" + QByteArray::number(n) + "/Skins/Base/skin.dds";
        zipOpenNewFileInZip64(zip, entry.constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1);
        zipWriteInFileInZip(zip, name.toUtf8().constData(), unsigned(name.toUtf8().size()));
        zipCloseFileInZip(zip);
        zipClose(zip, nullptr);
        paths << path;
        all.skins << SkinSetEntry{name, {}, -1, {}};
    }
    MountedSkins::PendingMounts mounts;
    if (app->store().mountAll(paths, mounts) != Skins)
        state.SkipWithError("mount failed");
    app->store().endAction();
    const SkinSet none{QStringLiteral("none"), {}};
    SetSwitch(app->store(), none).run();
    bool on = true;
    for (auto _ : state) {
        const SetSwitch::Result r = SetSwitch(app->store(), on ? all : none).run();
        if (r.enabled.size() + r.disabled.size() != Skins)
            state.SkipWithError("not every skin switched");
        on = !on;
    }
    state.counters["skins"] = Skins;
}
BENCHMARK(BM_SwitchSetOf200)->Unit(benchmark::kMillisecond)->Iterations(10);

QMK_BENCH_MAIN()
