// A child process for the crash test: runs one real change through the store and the real engine
// and kills itself right after its k-th file-system step (k = 0: never), as a kill -9 (POSIX) or
// an ended task (Windows) would: no destructor runs, nothing is flushed.
//
//   qm_store_crash_child ENGINE_LIBRARY RUN_DIR GAME_DIR K OPERATION [ARG...]
//   OPERATION: mount FILE... | mount-each FILE... | remove NAME... | remove-each NAME... | toggle NAME... |
//              clear | voice SOU_FILE | map MAP_FILE |
//              recover (the start-up recovery, its steps counted) | undo (of the newest change)
// Prints the number of steps it went through when it was not killed.
#include "common/engine/enginebinding.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/maintenance/mappack.h"
#include "quillmark/maintenance/voicepack.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {
[[noreturn]] void dieNow()
{
#ifdef _WIN32
    // A failure status (STATUS_CONTROL_C_EXIT), which the parent's QProcess reports as a crash.
    TerminateProcess(GetCurrentProcess(), 0xC000013A);
#else
    std::raise(SIGKILL);
#endif
    std::_Exit(137);
}
} // namespace

using namespace qmk;
using namespace quillmark;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() < 6)
        return 2;
    EngineBinding engine = EngineBinding::fromLibraryPath(a[1]);
    if (!engine.load())
        return 2;
    const QString runDir = a[2];
    const QString gameDir = a[3];
    const int killAt = a[4].toInt();
    const QString operation = a[5];
    const QStringList args = a.mid(6);

    MountedSkins store(runDir, engine, [gameDir] { return gameDir; });
    store.load();
    int steps = 0;
    store.setStepHook([&] {
        if (++steps == killAt)
            dieNow();
    });
    if (operation == QLatin1String("recover") || operation == QLatin1String("undo")) {
        if (operation == QLatin1String("recover"))
            store.recover();
        else
            store.undo(store.journal().batches(1).value(0).id);
        std::printf("%d\n", steps);
        return 0;
    }

    store.beginAction(operation);
    if (operation == QLatin1String("mount")) {
        // As the window mounts a slice of archives: one engine call for all of them.
        MountedSkins::PendingMounts mounts;
        store.mountAll(args, mounts);
    } else if (operation == QLatin1String("mount-each")) {
        for (const QString& file : args)
            store.mount(file);
    } else if (operation == QLatin1String("remove")) {
        // As the window removes selected rows: one change for all of them.
        QList<int> rows;
        for (const QString& name : args)
            rows << store.rowOfFile(name);
        store.removeRows(rows);
    } else if (operation == QLatin1String("remove-each")) {
        for (const QString& name : args)
            store.remove(store.rowOfFile(name));
    } else if (operation == QLatin1String("toggle")) {
        for (const QString& name : args) {
            const int row = store.rowOfFile(name);
            store.setEnabled(row, store.at(row).status == MountRecord::StatusDisabled);
        }
    } else if (operation == QLatin1String("clear")) {
        QList<int> rows;
        for (int r = 0; r < store.count(); ++r)
            rows << r;
        store.removeRows(rows);
    } else if (operation == QLatin1String("voice") && !args.isEmpty()) {
        const qint64 intent = store.beginPack(MountedSkins::voicePackIntent(VoicePack::NameOf(args[0])),
                                              VoicePack::Status(runDir) != VoicePack::NotMounted);
        // Each reported phase of the pack is one more file-system step.
        const PackOutcome outcome = VoicePack::Mount(gameDir, runDir, args[0], [&](int) {
            if (++steps == killAt)
                dieNow();
        });
        store.endPack(intent, outcome.ok);
    } else if (operation == QLatin1String("map") && !args.isEmpty()) {
        const qint64 intent = store.beginPack(MountedSkins::mapPackIntent(QFileInfo(args[0]).fileName()),
                                              MapPack::Status(runDir) != MapPack::NotMounted);
        const PackOutcome outcome = MapPack::Mount(
            gameDir, runDir, args[0],
            [&](const QString& file, int on) { return engine.enableOperation(gameDir, file, on); }, {},
            [&] {
                if (++steps == killAt)
                    dieNow();
            });
        store.endPack(intent, outcome.ok);
    } else {
        return 2;
    }
    store.endAction();
    std::printf("%d\n", steps);
    return 0;
}
