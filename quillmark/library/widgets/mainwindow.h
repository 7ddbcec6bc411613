#pragma once

#include "quillmark/library/skinlistui.h"
#include "quillmark/library/startupsequence.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace quillmark {

class ArchiveListViewer;
class BusyInputGuard;
class JobProgressStrip;
class ListJob;
class SkinFilterModel;
class QuillMarkApp;

// The main window: a borderless 600 by 500 window with its own title strip and two pages, the
// home page and the list page with the mounted-skin list and the row-action panel floating over
// it. It renders the list flows' results and forwards clicks to them.
//
// Controls whose behaviour lives elsewhere (launcher, home-page links, main menu, close picture,
// contact link, repair center, preview) raise the signals below; with nothing connected, the
// close picture closes the window and the others do nothing.
class MainWindow final : public QWidget, public SkinListUi
{
    Q_OBJECT
public:
    enum Page { HomePage = 0, ListPage = 1 };
    enum class HomeLink { SearchTool, MapVoiceManager, WeeklyAssistant, Help };
    // The main menu's actions, in the order of MenuItems.
    enum class MenuAction {
        Preferences,
        CheckUpdate,
        Feedback,
        ResetNotice,
        Tutorial,
        About,
        History,
        SkinSets,
        Wardrobe
    };
    static QStringList MenuItems()
    {
        return {QCoreApplication::translate("LibraryWindow", "偏好设置"),
                QCoreApplication::translate("LibraryWindow", "检查更新"),
                QCoreApplication::translate("LibraryWindow", "反馈信息"),
                QCoreApplication::translate("LibraryWindow", "查看弹窗"),
                QCoreApplication::translate("LibraryWindow", "使用教程"),
                QCoreApplication::translate("LibraryWindow", "关于QuillMark"),
                QCoreApplication::translate("LibraryWindow", "历史记录"),
                QCoreApplication::translate("LibraryWindow", "皮肤方案"),
                QCoreApplication::translate("LibraryWindow", "英雄衣橱")};
    }
    static QStringList LauncherEntries()
    {
        return {QCoreApplication::translate("LibraryWindow", "英雄联盟"),
                QCoreApplication::translate("LibraryWindow", "腾讯游戏平台"),
                QCoreApplication::translate("LibraryWindow", "多玩盒子")};
    }

    explicit MainWindow(QuillMarkApp& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up steps this window provides: the donation window and the launcher selection.
    // The other hooks are left empty for their owners to fill.
    StartupHooks startupHooks();

    // SkinListUi
    void setBusy(bool busy) override;
    void setStatusText(const QString& text) override;
    void setCountText(const QString& text) override;
    void setEmptyHintVisible(bool visible) override;
    void hideRowPanel(bool disable) override;
    void showHomePage() override;
    void showListPage() override;
    void showToast(const QString& text) override;
    void activateWindow() override;

    bool isBusy() const { return m_busy; }
    int currentPage() const;
    QList<int> selectedRows() const;
    int currentRow() const;

    // Actions, as the controls start them.
    void startMountRun();
    // A mount run over files dropped on the window (or given otherwise), without the file dialog.
    void mountDropped(const QStringList& paths);
    // Files dropped on the window: skins (".zip") are mounted; map and voice packs dropped on
    // their own go out through packFilesDropped; other files are named in a message and left.
    void takeDropped(const QStringList& paths);
    void startRemoval();
    void startToggle();
    void startClearAll();
    void startBackup();
    void openEntryEditor();
    void openArchiveListViewer();
    void closeArchiveListViewer();
    ArchiveListViewer* archiveListViewer() const;
    void showDonationWindow();

    // List events (the view's mouse handling calls them; tests may too). Positions are in this
    // window's coordinates.
    void listLeftClicked();
    void listRightClicked(const QPoint& pointer);
    void listDoubleClicked();

    // Controls other parts of the program drive.
    QComboBox* launcherCombo() const { return m_launcher; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* closePicture() const { return m_close; }
    QLabel* countLabel() const { return m_count; }
    QLabel* statusLabel() const { return m_status; }
    QLabel* emptyHint() const { return m_hint; }
    QFrame* rowPanel() const { return m_panel; }
    QPushButton* rowPanelButton(int index) const { return m_panelButtons.value(index); }
    QTreeView* skinList() const { return m_list; }
    QWidget* mountButton() const { return m_mount; }
    JobProgressStrip* progressStrip() const { return m_progress; }
    QLineEdit* searchBox() const { return m_search; }
    SkinFilterModel* filterModel() const { return m_filter; }

signals:
    void launchRequested(int entry);
    void homeLinkActivated(MainWindow::HomeLink link);
    void menuActionTriggered(MainWindow::MenuAction action);
    void closePictureClicked();
    void contactLinkActivated();
    void repairCenterRequested();
    void previewRequested();
    // ".map" / ".sou" files dropped on the window, for the pack manager.
    void packFilesDropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildTitleStrip();
    void buildHomePage(QWidget* page);
    void buildListPage(QWidget* page);
    void buildRowPanel();
    void buildKeys();
    void followListState();
    void startJob(ListJob* job);
    void updateCountFromSelection();
    void popupMenu();

    QuillMarkApp& m_app;
    QWidget* m_titleStrip = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_menu = nullptr;
    QLabel* m_minimize = nullptr;
    QLabel* m_close = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_mount = nullptr;
    QComboBox* m_launcher = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_hint = nullptr;
    QTreeView* m_list = nullptr;
    QFrame* m_panel = nullptr;
    QList<QPushButton*> m_panelButtons;
    QPointer<ListJob> m_job;
    JobProgressStrip* m_progress = nullptr;
    SkinFilterModel* m_filter = nullptr;
    QLineEdit* m_search = nullptr;
    QPointer<ArchiveListViewer> m_viewer;
    BusyInputGuard* m_guard = nullptr;
    bool m_busy = false;
};

} // namespace quillmark
