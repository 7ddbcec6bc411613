#include "quillmark/library/listjob.h"

#include "common/platform/fileops.h"
#include "quillmark/library/mountfailure.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/removalfailure.h"
#include "quillmark/library/skinlistui.h"
#include "quillmark/library/storetexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <utility>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(ListJob)
};
} // namespace

using namespace qmk;

namespace quillmark {

ListJob::ListJob(QuillMarkApp& app, SkinListUi& ui, QObject* parent) : QObject(parent), m_app(app), m_ui(ui)
{
}

ListJob::~ListJob()
{
    m_worker.stop();
}

void ListJob::announce(const QString& name)
{
    emit progress(m_done + 1, total(), name);
}

void ListJob::announce(int number, const QString& name)
{
    emit progress(number, total(), name);
}

void ListJob::runElsewhere(std::function<void()> work, std::function<void()> done)
{
    m_waiting = true;
    // The result comes back as a queued call on this job's thread; a job deleted meanwhile
    // waited for the work in its destructor, and the queued call then goes nowhere.
    m_worker.post([this, work = std::move(work), done = std::move(done)] {
        work();
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                m_waiting = false;
                done();
                if (m_waiting)
                    return; // `done` chained more work for the same item
                ++m_done;
                QTimer::singleShot(0, this, &ListJob::next);
            },
            Qt::QueuedConnection);
    });
}

void ListJob::mountElsewhere(const QStringList& paths,
                             std::function<void(int index, int row, const QString& reason)> each)
{
    auto mounts = std::make_shared<MountedSkins::PendingMounts>();
    if (!m_app.store().prepareMounts(paths, *mounts)) {
        for (int i = 0; i < paths.size(); ++i)
            each(i, -1, m_app.store().error());
        return;
    }
    // One scratch folder for all the mounts of the job: the engine does not use it, so making
    // and removing it around every call would only cost two folder operations per archive.
    if (!m_scratchMade)
        m_scratchMade = QDir().mkpath(m_app.scratchFolder());
    auto reasons = std::make_shared<QStringList>(paths.size());
    runElsewhere(
        [mounts, reasons] {
            mounts->work();
            // The engine answers only yes or no; the archive and the game folder tell why not.
            for (int i = 0; i < mounts->changes.size(); ++i) {
                const MountedSkins::PendingChange& change = mounts->changes[i];
                if (change.result == 1)
                    continue;
                (*reasons)[i] = MountFailure::beforeMount(change.intent.held);
                if ((*reasons)[i].isEmpty())
                    (*reasons)[i] = MountFailure::afterRefusal(change.gameDir, change.intent.held);
            }
        },
        [this, mounts, reasons, each = std::move(each)] {
            const bool recorded = m_app.store().finishMounts(*mounts);
            for (int i = 0; i < mounts->changes.size(); ++i) {
                if (recorded && mounts->rows[i] >= 0)
                    each(i, mounts->rows[i], {});
                else
                    each(i, -1, reasons->at(i).isEmpty() ? m_app.store().error() : reasons->at(i));
            }
        });
}

void ListJob::removeElsewhere(int row, std::function<void(bool ok, const QString& why)> done)
{
    // Why the store refused: its own words, else that the record file cannot be written.
    const auto storeReason = [this] {
        return m_app.store().error().isEmpty() ? StoreTexts::NotWritable() : m_app.store().error();
    };
    auto change = std::make_shared<MountedSkins::PendingChange>();
    if (!m_app.store().prepareRemove(row, *change)) {
        done(false, storeReason());
        return;
    }
    runElsewhere([change] { change->work(); },
                 [this, change, storeReason, done = std::move(done)] {
                     if (m_app.store().finish(*change)) {
                         done(true, {});
                         return;
                     }
                     if (change->result != 0) {
                         done(false, storeReason());
                         return;
                     }
                     if (!change->refusal.isEmpty()) {
                         done(false, change->refusal);
                         return;
                     }
                     done(false,
                          RemovalFailure::afterRefusal(*change->engine, change->gameDir, change->intent.file,
                                                       change->intent.targetExisted));
                 });
}

bool ListJob::startRemoval(const QList<int>& rows, MountedSkins::Removal mode)
{
    auto removal = std::make_shared<MountedSkins::PendingRemoval>();
    if (!m_app.store().prepareRemoval(rows, *removal, mode))
        return false;
    m_removal = removal;
    return true;
}

bool ListJob::removeSlice(std::function<void(const QString&, bool, const QString&)> each)
{
    if (!m_removal || !m_removal->workLeft())
        return false;
    const int from = m_removal->worked;
    announce(from + 1, m_removal->changes[from].intent.file);
    runElsewhere([this, removal = m_removal] { removal->work(SliceMs, &m_cancel); },
                 [this, removal = m_removal, from, each = std::move(each)] {
                     const bool recorded = m_app.store().finishRemoval(*removal);
                     const QString storeReason = recorded                          ? QString()
                                                 : m_app.store().error().isEmpty() ? StoreTexts::NotWritable()
                                                                                   : m_app.store().error();
                     for (int c = from; c < removal->worked; ++c) {
                         const MountedSkins::PendingChange& change = removal->changes[c];
                         if (removal->removed[c]) {
                             each(change.intent.file, true, {});
                             continue;
                         }
                         // The engine removed it but the record file could not say so; else the
                         // engine refused, and the folder and the engine tell why.
                         each(change.intent.file, false,
                              change.result != 0 ? storeReason
                              : !change.refusal.isEmpty()
                                  ? change.refusal
                                  : RemovalFailure::afterRefusal(*change.engine, change.gameDir,
                                                                 change.intent.file,
                                                                 change.intent.targetExisted));
                     }
                 });
    return true;
}

bool ListJob::removeSliceTallied()
{
    return removeSlice([this](const QString& fileName, bool ok, const QString& why) {
        if (ok) {
            m_tally.successList += fileName + QStringLiteral("\r\n");
            ++m_tally.succeeded;
        } else {
            m_tally.failureList += MountFailure::line(fileName, why) + QStringLiteral("\r\n");
            ++m_tally.failed;
        }
    });
}

QString ListJob::removalNotReached() const
{
    QString list;
    if (m_removal)
        for (int c = m_removal->worked; c < m_removal->changes.size(); ++c)
            list += m_removal->changes[c].intent.file + QStringLiteral("\r\n");
    return list;
}

QString ListJob::notDoneText(const QString& list)
{
    if (list.isEmpty())
        return {};
    return Tx::tr("\r\n操作已取消，以下项目未处理：\r\n") + list;
}

void ListJob::start()
{
    if (m_running)
        return;
    m_running = true;
    if (!begin()) {
        m_running = false;
        emit finished();
        return;
    }
    m_ui.setBusy(true);
    QTimer::singleShot(0, this, &ListJob::next);
}

void ListJob::next()
{
    // Items run until a time slice is used up, then a zero timer lets every pending event (paint,
    // timers, the toast) through before the next one. Long items (a mount) run one per turn; short
    // ones (a removal) share a turn, so the list is not redrawn a thousand times.
    QElapsedTimer slice;
    slice.start();
    do {
        if (m_cancel) {
            m_cancelled = true;
            finish();
            return;
        }
        if (!step()) {
            finish();
            return;
        }
        if (m_waiting)
            return; // the worker's reply goes on
        ++m_done;
    } while (slice.elapsed() < SliceMs);
    QTimer::singleShot(0, this, &ListJob::next);
}

void ListJob::finish()
{
    if (m_scratchMade)
        FileOps::removeFolder(m_app.scratchFolder());
    m_scratchMade = false;
    m_ui.setBusy(false);
    end();
    // After end(), which still names the rows a cancel left unreached.
    if (m_removal)
        m_app.store().cancelRemoval(*m_removal);
    m_running = false;
    emit finished();
}

void runJobToEnd(ListJob& job)
{
    QEventLoop loop;
    QObject::connect(&job, &ListJob::finished, &loop, &QEventLoop::quit);
    job.start();
    if (job.isRunning())
        loop.exec();
}

QList<int> ListJob::existingRowsInOrder(QList<int> rows) const
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int count = m_app.skins().rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int r) { return r < 0 || r >= count; }),
               rows.end());
    return rows;
}

} // namespace quillmark
