#pragma once

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QMenu;

namespace tidemere {

class ConnectionNotice;
class DownloadWindow;
class PictureBox;
class StatusWindow;
class TidemereApp;

// "TideMere-QuillMark": the week's heroes and their skin cards. It renders the session of the
// app it is given and forwards clicks to the app's flows: the start-up sequence, the apply flow
// and the used-skin actions.
//
// While a skin is applied its controls are disabled (the title bar stays, so the download window
// it owns and the boxes it opens stay usable). Closing it then asks whether to cancel the
// download and quit; the program never ends with a download's files left behind.
class MainWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(TidemereApp& app);
    ~MainWindow() override;

    // The pause after an apply before the controls are enabled again (the window stays on top
    // meanwhile).
    static constexpr int FrontPauseMs = 500;
    inline static QString CloseQuestion()
    {
        return QCoreApplication::translate("TidemereWindow", "请确认是否关闭？");
    }
    inline static QString CloseDuringDownloadQuestion()
    {
        return QCoreApplication::translate("TidemereWindow", "正在下载皮肤，是否取消下载并关闭？");
    }
    inline static QString CloseDuringApplyText()
    {
        return QCoreApplication::translate("TidemereWindow", "正在使用皮肤，请等待完成后再关闭。");
    }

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
    // Before the first show: the whole window (and its title bar) on the screen, centred.
    void placeOnScreen();
    // Whether card k (1 to 5) shows its "使用中" marker.
    bool markerShown(int k) const;
    void cardDoubleClicked(int k);
    void cardRightReleased(int k, const QPoint& pos);
    void useMenuChosen();
    void deleteMenuChosen();
    void applySlot(int k);
    void applyStarted();
    void applyFinished(int outcome);
    void bringToFront();
    void openUsedSkins();
    void setBackgroundFile(const QString& path);

    TidemereApp& m_app;
    // Every control sits on this page, so that disabling it leaves the window itself usable.
    QWidget* m_page;
    QPointer<StatusWindow> m_status;
    QPointer<ConnectionNotice> m_notice;
    QPointer<DownloadWindow> m_download;
    bool m_monitorStarted = false;
    bool m_ending = false;
    bool m_endAfterApply = false;

    QPixmap m_background;
    QLabel* m_connection = nullptr;
    std::array<PictureBox*, 10> m_icons{};
    std::array<PictureBox*, 5> m_cards{};
    std::array<QLabel*, 5> m_markers{};
    QMenu* m_useMenu = nullptr;
    QMenu* m_deleteMenu = nullptr;
};

} // namespace tidemere
