// A child process for the first-use test: opens RunDir's record file the way one program does,
// starting the moment a "go" file appears, so that two children create the file together.
//
//   qm_record_create_child ROLE RUN_DIR GO_FILE
//   ROLE: store  the window's and qmk's route: load the list, then begin an action (which makes
//                the file when there is none)
//         file   the weekly assistant's route: create when missing, open, journal tables, one record
// Prints "ready" once set up, then on success "ok" and the load's outcome; exits 1 on failure.
#include "common/engine/enginebinding.h"
#include "common/records/changejournal.h"
#include "common/records/mountrecordfile.h"
#include "quillmark/library/mountedskins.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <cstdio>

using namespace qmk;
using namespace quillmark;

namespace {
bool weeklyRoute(const QString& runDir)
{
    MountRecordFile file(MountRecordFile::pathIn(runDir));
    if (!file.exists() && !file.create())
        return false;
    if (!file.open())
        return false;
    ChangeJournal journal(file.handle());
    if (!journal.ensureTables())
        return false;
    MountRecord r;
    r.fileName = QStringLiteral("weekly.zip");
    return file.appendRecord(r);
}

bool storeRoute(const QString& runDir)
{
    EngineBinding engine(runDir); // never loaded: nothing here calls the engine
    MountedSkins store(runDir, engine, [] { return QString(); });
    using Outcome = MountedSkins::LoadReport::Outcome;
    const MountedSkins::LoadReport report = store.load();
    std::printf("%d\n", int(report.outcome));
    if (report.outcome != Outcome::Missing && report.outcome != Outcome::Loaded)
        return false;
    if (store.beginAction(QStringLiteral("test")) == 0)
        return false;
    store.endAction();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() != 4)
        return 2;
    const QString role = a[1];
    const QString runDir = a[2];
    std::puts("ready");
    std::fflush(stdout);
    const QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(a[3])) {
        if (deadline.hasExpired())
            return 2;
        QThread::usleep(200);
    }
    const bool ok = role == QLatin1String("store") ? storeRoute(runDir) : weeklyRoute(runDir);
    std::puts(ok ? "ok" : "failed");
    return ok ? 0 : 1;
}
