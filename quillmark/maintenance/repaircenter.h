#pragma once

#include "quillmark/maintenance/repairscan.h"

#include <QObject>
#include <functional>
#include <memory>

namespace qmk {
class Desktop;
class Prompter;
} // namespace qmk

namespace quillmark {

class MountedSkins;
class RepairCenterUi;

// The repair center's actions: the one-click scan with its detail log, the strong repair, the
// export of the log and the known-problems links. Decides what to ask, what to run and what to
// show; the window lays out its pages, forwards clicks here and renders through RepairCenterUi.
//
// The scan runs a slice of rows per turn of the event loop (at most SliceMs each), and the lines
// it writes reach the detail box after every slice, so the log fills while the scan runs.
class RepairCenter final : public QObject
{
    Q_OBJECT
public:
    // What the flow needs of the main program. Every hook is called on the user-interface thread.
    struct Services
    {
        QString runDir;
        std::function<QString()> gameDir;
        std::function<QList<RepairScan::Row>()> rows;      // the mounted-skin list as it stands
        RepairScan::Hooks scanHooks;                       // engine and record file
        std::function<void(const QList<int>&)> deleteRows; // list rows, in the given order
        std::function<void()> clearRows;                   // the strong repair empties the list
        std::function<void()> listEmptied;                 // show the main window's empty-list hint
        std::function<void()> openFeedback;                // the menu's "反馈信息"
    };

    // The services on the mounted-skin store, which owns the records: the rows it lists, the
    // scan's engine and record hooks, and the strong repair's emptying of the list (in one journal
    // action with the scan's). Archives the game lists that no row records are offered to the list
    // when the scan closes the records (`prompter` asks). The caller adds the game folder, the
    // main window's updates (deleteRows, listEmptied) and the feedback link. `store` outlives the
    // services.
    static Services onStore(MountedSkins& store, qmk::Prompter& prompter);

    static constexpr int SliceMs = 30;

    RepairCenter(Services services, RepairCenterUi& ui, qmk::Prompter& prompter, qmk::Desktop& desktop,
                 QObject* parent = nullptr);
    ~RepairCenter() override;

    void scan();
    void strongRepair();
    void exportLog();
    void openGameFolder();
    void openFeedback();

    bool scanning() const { return m_scan != nullptr; }
    // The detail log of the last finished scan (what the export writes).
    QString log() const { return m_log; }

signals:
    // A scan has ended and its result is shown.
    void scanFinished();

private:
    void next();
    void flush();
    void finish();

    Services m_services;
    RepairCenterUi& m_ui;
    qmk::Prompter& m_prompter;
    qmk::Desktop& m_desktop;
    std::unique_ptr<RepairScan> m_scan;
    QString m_pendingLines;
    QString m_pendingStatus;
    QString m_log;
};

} // namespace quillmark
