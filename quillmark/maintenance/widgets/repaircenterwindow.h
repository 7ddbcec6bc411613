#pragma once

#include "quillmark/maintenance/repaircenter.h"
#include "quillmark/maintenance/repaircenterui.h"

#include <QDialog>
#include <functional>

namespace qmk {
class ClickLabel;
class Desktop;
class Prompter;
} // namespace qmk
class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace quillmark {

// "修复中心": the start page with the one-click scan, the result page with the detail log, and the
// known-problems page with the strong repair. The window lays out its pages, forwards clicks to
// RepairCenter and renders what it is told.
class RepairCenterWindow final : public QDialog, private RepairCenterUi
{
    Q_OBJECT
public:
    // The flow's services, and the toast for what the flow shows.
    struct Services : RepairCenter::Services
    {
        std::function<void(const QString&)> toast;
    };

    RepairCenterWindow(Services services, qmk::Prompter& prompter, qmk::Desktop& desktop,
                       QWidget* parent = nullptr);

    RepairCenter& flow() { return m_flow; }
    QStackedWidget* pages() const { return m_pages; }
    QString detailText() const;
    QLabel* statusLabel() const { return m_status; }
    qmk::ClickLabel* exportLink() const { return m_export; }
    qmk::ClickLabel* rescanLink() const { return m_rescan; }

    // A close during a scan takes effect when the scan has ended, so the records are closed.
    void reject() override;

private:
    // RepairCenterUi
    void showPage(Page page) override;
    void setStatusText(const QString& text) override;
    void clearDetail() override;
    void appendDetail(const QString& text) override;
    void setRescanVisible(bool visible) override;
    void setExportVisible(bool visible) override;
    void setBusy(bool busy) override;
    void showToast(const QString& text) override;

    std::function<void(const QString&)> m_toast;
    QStackedWidget* m_pages;
    QLabel* m_status;
    qmk::ClickLabel* m_rescan;
    qmk::ClickLabel* m_export;
    QPlainTextEdit* m_detail;
    RepairCenter m_flow;
    bool m_closeAfterScan = false;
};

} // namespace quillmark
