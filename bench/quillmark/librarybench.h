#pragma once

// Shared set-up of the skin-library benchmarks: an offscreen QApplication, a temporary RunDir and
// game folder, the real engine library from the built RunDir, and quiet user-facing services.

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/platform/runfiles.h"
#include "common/records/mountrecordfile.h"
#include "common/settings/configsettings.h"
#include "common/ui/desktop.h"
#include "common/ui/prompter.h"
#include "quillmark/library/quillmarkapp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>
#include <zip.h>

// Answers every question with yes and picks the files it was given.
class BenchPrompter final : public qmk::Prompter
{
public:
    // Set by the benchmark before a mount run asks for files; left empty, the answer is an empty
    // list.
    QStringList files;
    void message(Icon, const QString&, const QString&) override {}
    bool askYesNo(Icon, const QString&, const QString&) override { return true; }
    QStringList pickFiles(const QString&, const QString&) override { return files; }
    QString pickFolder(const QString&) override { return {}; }
};

// Reports success for every request and opens nothing. startDetached leaves the process id it was
// given a pointer to unwritten.
class BenchDesktop final : public qmk::Desktop
{
public:
    bool openUrl(const QUrl&) override { return true; }
    bool openFolder(const QString&) override { return true; }
    bool revealFile(const QString&) override { return true; }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return true; }
};

// The engine library of the built RunDir (build/RunDir beside build/bench).
inline QString builtEngineLibrary()
{
    // An unset and an empty variable both lead to the default, which needs the application object
    // to exist, since the program's folder is taken from it.
    const QString fromEnv = qEnvironmentVariable("QMK_RUNDIR");
    const QString runDir =
        fromEnv.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../RunDir"))
                          : fromEnv;
    return QDir(runDir).filePath(qmk::RunFiles::engineLibrary());
}

struct BenchFolders
{
    // Must stay the first member: the two paths below are initialised from it. Its destructor
    // deletes the whole tree, so an application made on these folders should go first, as it does
    // when declared after them.
    QTemporaryDir tmp;
    QString runDir = tmp.filePath(QStringLiteral("run"));
    QString gameDir = tmp.filePath(QStringLiteral("game"));

    BenchFolders()
    {
        QDir().mkpath(runDir);
        QDir().mkpath(qmk::GameFolder::gameSubDir(gameDir));
        // Opening for writing is enough to create the marker as an empty file; it closes when the
        // constructor ends.
        QFile marker(QDir(gameDir).filePath(qmk::GameFolder::MarkerFile));
        marker.open(QIODevice::WriteOnly);
        qmk::GameFolder::writeStockList(gameDir);
    }

    // Loads neither the store nor the engine: each benchmark calls load() for the parts it uses,
    // outside or inside its timing as it needs. Keep the prompter and desktop alive as long as the
    // application.
    std::unique_ptr<quillmark::QuillMarkApp> makeApp(qmk::Prompter& prompter, qmk::Desktop& desktop) const
    {
        auto app = std::make_unique<quillmark::QuillMarkApp>(
            runDir,
            std::unique_ptr<qmk::EngineBinding>(
                new qmk::EngineBinding(qmk::EngineBinding::fromLibraryPath(builtEngineLibrary()))),
            prompter, desktop);
        app->setGameDir(gameDir);
        return app;
    }
};

// The 20 archives of 50 MB of the mount benchmarks, each one stored (uncompressed) entry of random bytes
// under a hero folder.
struct BigArchives
{
    static constexpr int Count = 20;
    // Upper bound for one archive's size; the data stops 4096 bytes short to leave room for the
    // ZIP headers.
    static constexpr qint64 Bytes = 50LL * 1024 * 1024;
    QTemporaryDir dir;
    QStringList paths;
    BigArchives()
    {
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        for (int i = 0; i < Count; ++i) {
            const QString path = dir.filePath(QStringLiteral("skin_%1.zip").arg(i));
            zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
            zip_fileinfo info{};
            // Method 0 and level 0 store the data as it is; the last argument asks for ZIP64 size
            // fields.
            zipOpenNewFileInZip64(zip, "DATA/Characters/Ahri/Skins/Skin01/ahri.dds", &info, nullptr, 0,
                                  nullptr, 0, nullptr, 0, 0, 1);
            // The data is 52,424,704 bytes: 49 full blocks of 1 MiB, then a last one that qMin
            // cuts to 1,044,480. Each block is refilled, so no two repeat.
            for (qint64 written = 0; written < Bytes - 4096; written += block.size()) {
                QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()),
                                                      block.size() / 4);
                zipWriteInFileInZip(zip, block.constData(),
                                    unsigned(qMin<qint64>(block.size(), Bytes - 4096 - written)));
            }
            zipCloseFileInZip(zip);
            zipClose(zip, nullptr);
            paths << path;
        }
        // The gigabyte just written would otherwise still be going out to the disk during the
        // first benchmark and count against whichever runs first.
        QProcess::execute(QStringLiteral("sync"), {});
    }
};

// Lets events run until the window is exposed (at most 5 s).
inline bool waitExposed(QWidget* widget)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        // The handle is null until the native window exists, so it is tested first. The expose
        // event arrives only while events are processed, hence the short turns of up to 10 ms
        // below.
        if (widget->windowHandle() && widget->windowHandle()->isExposed())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return false;
}

// Records for `names`, written through the record file's own operations.
inline void writeRecords(const QString& runDir, const QString& gameDir, const QStringList& names)
{
    // Adds to a file that already exists. With no names it just leaves an empty record file, which
    // timedMountRun uses. The archives themselves and the game's list are not touched, so a caller
    // that needs them makes them.
    quillmark::MountRecordFile file(quillmark::MountRecordFile::pathIn(runDir));
    if (!file.exists())
        file.create();
    file.open();
    for (const QString& name : names) {
        // setField takes no record number and works on the current record, so the blank one has to
        // be appended first.
        file.appendBlank();
        file.setField(quillmark::MountRecordFile::HeroName, QStringLiteral("九尾妖狐"));
        file.setField(quillmark::MountRecordFile::FileName, name);
        file.setField(quillmark::MountRecordFile::MountTime, QStringLiteral("2016年4月5日17时20分6秒"));
        file.setField(quillmark::MountRecordFile::Status, quillmark::MountRecord::StatusEnabled);
        file.setField(quillmark::MountRecordFile::Path, qmk::GameFolder::archivePath(gameDir, name));
    }
    file.close();
}

// The platform variable must be set before QApplication is constructed, which reads it; a value
// already set is kept, so the windows can be shown on a real display. QApplication takes its own
// options out of argv before the benchmark library parses the rest.
#define QMK_BENCH_MAIN()                                                                                     \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication application(argc, argv);                                                                \
        benchmark::Initialize(&argc, argv);                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
