#pragma once

#include "engine/enginebinding.h"
#include "weeklysession.h"
#include "widgets/qtprompter.h"

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <array>

class AdminGate;
class ConnectionMonitor;
class ConnectionNotice;
class DownloadWindow;
class PictureBox;
class QLabel;
class QMenu;
class ResumableDownloader;
class StartupSequence;
class StatusWindow;
class WeeklySkinApply;

// "TideMere-QuillMark": the week's heroes and their skin cards. It renders the session and
// forwards clicks to the flows of the core: the start-up sequence, the apply flow and the
// used-skin actions.
class MainWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(const QString& runDir);
    ~MainWindow() override;

    // RunStartupSequence: hides this window, shows the status window and runs the checks. Ends
    // the program on any failure; shows this window filled on success.
    void runStartupSequence();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void startupSucceeded(const QString& gameDir);
    void openAdminWindow(std::function<void(bool)> done);
    void endProgram();
    void setConnectionStatus(bool connected, const QString& text);
    void showNotice();
    void closeNotice();

    void loadHeroIcons();
    void chooseHero(int i);
    void hideCards();
    void showUsedMarker();
    void hideMarkers();
    void cardReleased(int k);
    void cardDoubleClicked(int k);
    void cardRightReleased(int k, const QPoint& pos);
    void useMenuChosen();
    void deleteMenuChosen();
    void applySlot(int k);
    void applyFinished(int outcome);
    void bringToFront();
    void openUsedSkins();
    void setBackgroundFile(const QString& path);

    QString m_runDir;
    QUrl m_makerBase;
    QtPrompter m_prompter;
    EngineBinding m_engine;
    WeeklySession m_session;
    ResumableDownloader* m_downloader;
    WeeklySkinApply* m_apply;
    StartupSequence* m_sequence;
    ConnectionMonitor* m_monitor;
    QPointer<StatusWindow> m_status;
    QPointer<ConnectionNotice> m_notice;
    QPointer<DownloadWindow> m_download;
    bool m_monitorStarted = false;
    bool m_ending = false;

    QPixmap m_background;
    QLabel* m_connection = nullptr;
    std::array<PictureBox*, 10> m_icons{};
    std::array<PictureBox*, 5> m_cards{};
    std::array<QLabel*, 5> m_markers{};
    QMenu* m_useMenu = nullptr;
    QMenu* m_deleteMenu = nullptr;
};
