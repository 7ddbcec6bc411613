/*
 * Runs the repair scan in short slices on the event loop and hands the other actions to
 * RepairTools or the services. scan() prepares the window and the hooks, next() works through rows
 * and queues itself until none is left, and finish() applies the result. Text from the scan
 * collects in two pending strings that flush() passes to the window. A non-null m_scan means a
 * scan is running, which blocks a second scan and the strong repair. onStore() supplies hooks that
 * turn the scan's steps into store calls between beginAction and endAction.
 */
#include "quillmark/maintenance/repaircenter.h"

#include "common/gamefolder/gamefolder.h"
#include "common/ui/desktop.h"
#include "common/ui/desktopfallback.h"
#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/storetexts.h"
#include "quillmark/maintenance/repaircenterui.h"
#include "quillmark/maintenance/repairtools.h"

#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <utility>

using namespace qmk;

namespace quillmark {

namespace {
const QString Caption = QStringLiteral("QuillMark");
}

RepairCenter::Services RepairCenter::onStore(MountedSkins& store, Prompter& prompter)
{
    Services s;
    // Rows the scan found without their archive; the store drops them (unlist and record) when
    // the scan ends, newest row first so the earlier numbers still hold.
    auto vanished = std::make_shared<QList<int>>();
    s.rows = [&store] {
        QList<RepairScan::Row> rows;
        for (const MountRecord& r : store.rows())
            rows.append({r.fileName, r.status, r.path});
        return rows;
    };
    // Returns 1 for success, as the scan expects: switching on depends on relist for the row found
    // by name, switching off does nothing and reports success.
    s.scanHooks.enableOperation = [&store](const QString& file, int on) {
        // Unlisting a vanished archive is part of dropping its row, below.
        return on ? (store.relist(store.rowOfFile(file)) ? 1 : 0) : 1;
    };
    s.scanHooks.openRecords = [&store, vanished] {
        vanished->clear();
        return store.beginAction(StoreTexts::ActionRepair) != 0;
    };
    // Record numbers count from 1 and store rows from 0. Records 2 and 5 are kept as rows 4, 1, so
    // dropping row 4 first leaves row 1 where it was.
    s.scanHooks.markDeleted = [vanished](int n) { vanished->prepend(n - 1); };
    s.scanHooks.purgeRecords = [&store, vanished] {
        for (int row : std::as_const(*vanished))
            store.drop(row);
        vanished->clear();
    };
    // The destructor can call this too, so the store and the prompter must both outlive the repair
    // center.
    s.scanHooks.closeRecords = [&store, &prompter] {
        // Archives the game loads that no row shows (left by a crash of an older version, or
        // listed by hand): offered to the list, so they can be seen, switched and removed.
        const QStringList unrecorded = store.unrecordedListed();
        if (!unrecorded.isEmpty() && prompter.askYesNo(Prompter::Icon::Question, LibraryTexts::Caption,
                                                       StoreTexts::AskAdopt().arg(unrecorded.join(
                                                           QCoreApplication::translate("StoreTexts", "、")))))
            for (const QString& name : unrecorded)
                store.adopt(name);
        // Ends the action only after the adoptions, so they belong to the same action as the
        // scan's changes.
        store.endAction();
    };
    s.clearRows = [&store] {
        store.forgetAll();
        store.endAction();
    };
    return s;
}

RepairCenter::RepairCenter(Services services, RepairCenterUi& ui, Prompter& prompter, Desktop& desktop,
                           QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_ui(ui), m_prompter(prompter), m_desktop(desktop)
{
}

// Only the closing hook runs here, not the purge, so rows already marked by an unfinished scan
// stay in the list.
RepairCenter::~RepairCenter()
{
    // A scan cut short by the window's end still leaves the record file closed.
    if (m_scan && m_services.scanHooks.closeRecords)
        m_services.scanHooks.closeRecords();
}

void RepairCenter::scan()
{
    // Slices return to the event loop, so a call can arrive during a scan. Replacing m_scan then
    // would lose the running scan without closing its records.
    if (m_scan)
        return;
    const QList<RepairScan::Row> rows = m_services.rows ? m_services.rows() : QList<RepairScan::Row>{};
    // Tested before the game folder: with no rows and no folder, the user gets the known-problems
    // page, not the folder error.
    if (rows.isEmpty()) {
        m_prompter.message(Prompter::Icon::Information, Caption, RepairScan::EmptyListMessage());
        m_ui.showPage(RepairCenterUi::KnownProblemsPage);
        return;
    }
    const QString gameDir = m_services.gameDir ? m_services.gameDir() : QString();
    if (gameDir.isEmpty()) {
        m_prompter.message(Prompter::Icon::Error, Caption, GameFolder::NoGameDirMessage());
        return;
    }
    m_ui.setRescanVisible(false);
    m_ui.clearDetail();
    m_ui.showPage(RepairCenterUi::ResultPage);
    m_ui.setBusy(true);
    // A copy, so that the two hooks set below stay out of m_services, whose closing hook the
    // destructor still needs.
    RepairScan::Hooks hooks = m_services.scanHooks;
    // Both land on the window once per slice: per row they would cost more than the scan.
    hooks.status = [this](const QString& text) { m_pendingStatus = text; };
    hooks.line = [this](const QString& text) { m_pendingLines += text; };
    m_scan = std::make_unique<RepairScan>(gameDir, std::move(hooks));
    m_scan->start(rows);
    // The zero timer lets the window paint the cleared result page before the first row. With this
    // as its context, a queued call is dropped if the repair center is destroyed.
    QTimer::singleShot(0, this, &RepairCenter::next);
}

void RepairCenter::next()
{
    if (!m_scan)
        return;
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    // The time is tested between rows, so a single slow row can run past SliceMs; it is never
    // interrupted.
    while (more && slice.elapsed() < SliceMs)
        more = m_scan->step();
    flush();
    if (more)
        QTimer::singleShot(0, this, &RepairCenter::next);
    else
        finish();
}

void RepairCenter::flush()
{
    // Only the newest status of a slice is shown, while the lines below were joined and lose
    // nothing. The exchange empties the buffer, so no text is sent twice.
    if (!m_pendingStatus.isEmpty())
        m_ui.setStatusText(std::exchange(m_pendingStatus, {}));
    if (!m_pendingLines.isEmpty())
        m_ui.appendDetail(std::exchange(m_pendingLines, {}));
}

void RepairCenter::finish()
{
    // m_scan stays set during this call, so a question asked while the records close cannot let
    // another scan start.
    const RepairScan::Result r = m_scan->finish();
    m_scan.reset();
    // The scan's closing lines were buffered by finish() after the last slice's flush, so they
    // need one more.
    flush();
    if (!r.deletions.isEmpty() && m_services.deleteRows)
        m_services.deleteRows(r.deletions);
    m_log = r.log;
    m_ui.setStatusText(r.statusText);
    m_ui.setBusy(false);
    m_ui.showToast(r.toast);
    m_ui.setExportVisible(true);
    m_ui.setRescanVisible(true);
    // Asks for the rows again, because the deletions above may have removed the last one.
    if (m_services.rows && m_services.rows().isEmpty() && m_services.listEmptied)
        m_services.listEmptied();
    emit scanFinished();
}

void RepairCenter::strongRepair()
{
    if (m_scan)
        return;
    const QString gameDir = m_services.gameDir ? m_services.gameDir() : QString();
    // An empty game folder is passed on as it is, since StrongRepair refuses it with its own
    // message. The callback runs only once the stock list is written, so a refusal or a failed
    // write leaves the rows alone.
    RepairTools::StrongRepair(gameDir, m_services.runDir, m_prompter, [this] {
        if (m_services.clearRows)
            m_services.clearRows();
        if (m_services.listEmptied)
            m_services.listEmptied();
    });
}

void RepairCenter::exportLog()
{
    // Empty text covers both a cancelled choice and a failed write that was already reported, so
    // neither shows the success toast.
    if (RepairTools::ExportLog(m_log, m_prompter).isEmpty())
        return;
    m_ui.showToast(RepairTools::ExportedToast());
}

void RepairCenter::openGameFolder()
{
    const QString gameDir = m_services.gameDir ? m_services.gameDir() : QString();
    if (gameDir.isEmpty()) {
        m_prompter.message(Prompter::Icon::Error, Caption, GameFolder::NoGameDirMessage());
        return;
    }
    DesktopFallback::openFolder(m_desktop, m_prompter, GameFolder::gameSubDir(gameDir));
}

void RepairCenter::openFeedback()
{
    if (m_services.openFeedback)
        m_services.openFeedback();
}

} // namespace quillmark
