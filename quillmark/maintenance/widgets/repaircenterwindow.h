#pragma once

#include "maintenance/repairscan.h"

#include <QDialog>
#include <functional>

class Desktop;
class Prompter;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class ClickLabel;

// "修复中心": the one-click scan with its detail log, the known-problems page with the strong
// repair, and the export of the log. The window renders; RepairScan and RepairTools decide.
class RepairCenterWindow final : public QDialog
{
    Q_OBJECT
public:
    // What the window needs of the main program. Every hook is called on the user-interface thread.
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
        std::function<void(const QString&)> toast;
    };

    RepairCenterWindow(Services services, Prompter& prompter, Desktop& desktop, QWidget* parent = nullptr);

    void scan();
    void strongRepair();
    void exportLog();
    void openGameFolder();

    QStackedWidget* pages() const { return m_pages; }
    QString detailText() const;
    QLabel* statusLabel() const { return m_status; }
    ClickLabel* exportLink() const { return m_export; }

private:
    Services m_services;
    Prompter& m_prompter;
    Desktop& m_desktop;
    QStackedWidget* m_pages;
    QLabel* m_status;
    ClickLabel* m_rescan;
    ClickLabel* m_export;
    QPlainTextEdit* m_detail;
    QString m_log;
};
