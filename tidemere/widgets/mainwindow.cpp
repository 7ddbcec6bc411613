#include "mainwindow.h"

#include "admingate.h"
#include "adminwindow.h"
#include "connectionmonitor.h"
#include "connectionnotice.h"
#include "download/resumabledownloader.h"
#include "downloadwindow.h"
#include "picturebox.h"
#include "settings/makerconfig.h"
#include "startupsequence.h"
#include "statuswindow.h"
#include "tidemerenames.h"
#include "tidemerestyle.h"
#include "usedskinactions.h"
#include "usedskinswindow.h"
#include "weeklyskinapply.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace {
const QString BackgroundPicture = QStringLiteral(":/tidemere/background.jpg");
const QString UsageNotes = QStringLiteral(
    "使用注意：\r\n1、点击英雄头像，双击皮肤图片即可自动下载并使用；\r\n2、使用过程中请保持网络畅通，"
    "否则无法正常使用；\r\n3、使用时请勿同时手动挂载其他皮肤，否则将出现无法预知的错误。");
constexpr std::array<int, 10> IconX = {48, 120, 192, 264, 336, 408, 480, 552, 624, 696};
constexpr std::array<int, 5> CardX = {24, 176, 328, 480, 632};
constexpr std::array<int, 5> MarkerX = {64, 216, 368, 528, 672};
} // namespace

MainWindow::MainWindow(const QString& runDir)
    : m_runDir(runDir), m_makerBase(MakerConfig(runDir).makerBaseUrl()), m_prompter(this), m_engine(runDir),
      m_session(runDir)
{
    setWindowTitle(QStringLiteral("TideMere-QuillMark"));
    setFixedSize(800, 520);
    // Light text over the dark built-in picture and the splash art. Only the window's own labels:
    // the message boxes and dialogs it owns keep their dark text on a light face.
    setStyleSheet(QStringLiteral("MainWindow > QLabel { color: rgb(230, 230, 230); }"));
    m_downloader = new ResumableDownloader(this);
    m_apply = new WeeklySkinApply(m_session, m_makerBase, m_engine, m_prompter, *m_downloader, this);
    m_sequence = new StartupSequence(runDir, m_makerBase, m_prompter, this);
    m_monitor =
        new ConnectionMonitor(StartupSequence::documentUrl(m_makerBase, TidemereNames::TestDocument), this);
    buildControls();

    m_sequence->setAdminGateOpener(
        [this](std::function<void(bool)> done) { openAdminWindow(std::move(done)); });
    connect(m_sequence, &StartupSequence::statusChanged, this, [this](const QString& status) {
        if (m_status)
            m_status->setStatus(status);
    });
    connect(m_sequence, &StartupSequence::succeeded, this, &MainWindow::startupSucceeded);
    connect(m_sequence, &StartupSequence::endProgram, this, &MainWindow::endProgram);

    connect(m_monitor, &ConnectionMonitor::statusChanged, this, &MainWindow::setConnectionStatus);
    connect(m_monitor, &ConnectionMonitor::showNotice, this, &MainWindow::showNotice);
    connect(m_monitor, &ConnectionMonitor::closeNotice, this, &MainWindow::closeNotice);

    connect(m_apply, &WeeklySkinApply::downloadStarted, this, [this] {
        setEnabled(false);
        // Without a parent: the main window is disabled meanwhile, and would disable it too.
        m_download = new DownloadWindow(nullptr);
        connect(m_download, &DownloadWindow::quitClicked, m_downloader, &ResumableDownloader::cancel);
        connect(m_downloader, &ResumableDownloader::outputsChanged, m_download, &DownloadWindow::display);
        m_download->show();
    });
    connect(m_apply, &WeeklySkinApply::downloadEnded, this, [this] { delete m_download; });
    connect(m_apply, &WeeklySkinApply::markersChanged, this, &MainWindow::showUsedMarker);
    connect(m_apply, &WeeklySkinApply::finished, this,
            [this](WeeklySkinApply::Outcome outcome) { applyFinished(int(outcome)); });
}

MainWindow::~MainWindow()
{
    delete m_download;
    delete m_notice;
}

void MainWindow::buildControls()
{
    TidemereStyle::label(this, UsageNotes, 24, 8, 368, 72)->setWordWrap(true);

    auto* usedLink = new PictureBox(this);
    usedLink->setScaledContents(false);
    usedLink->setText(QStringLiteral("查看已使用的皮肤"));
    usedLink->setFont(TidemereStyle::labelFont());
    usedLink->setGeometry(24, 83, 120, 16);
    usedLink->setHandCursor();
    connect(usedLink, &PictureBox::leftReleased, this, &MainWindow::openUsedSkins);

    auto* reloadLink = new PictureBox(this);
    reloadLink->setScaledContents(false);
    reloadLink->setText(QStringLiteral("重新加载配置文件"));
    reloadLink->setFont(TidemereStyle::labelFont());
    reloadLink->setGeometry(152, 83, 120, 16);
    reloadLink->setHandCursor();
    connect(reloadLink, &PictureBox::leftReleased, this, &MainWindow::runStartupSequence);

    // The host name is display text only.
    TidemereStyle::label(this, QStringLiteral("服务器：") + m_makerBase.host() + QStringLiteral("\r\n状态："),
                         584, 24, 200, 40);
    m_connection = TidemereStyle::label(this, QString(), 626, 44, 64, 24);

    for (int i = 0; i < 10; ++i) {
        auto* icon = new PictureBox(this);
        icon->setGeometry(IconX[i], 424, 50, 50);
        icon->setHandCursor();
        connect(icon, &PictureBox::leftReleased, this, [this, i] { chooseHero(i + 1); });
        m_icons[i] = icon;
    }
    TidemereStyle::label(this, QStringLiteral("本\r\n周\r\n周\r\n免"), 16, 416, 16, 72);

    for (int k = 0; k < 5; ++k) {
        auto* card = new PictureBox(this);
        card->setGeometry(CardX[k], 128, 138, 250);
        card->setHandCursor();
        card->hide();
        connect(card, &PictureBox::leftReleased, this, [this, k] { cardReleased(k + 1); });
        connect(card, &PictureBox::doubleClicked, this, [this, k] { cardDoubleClicked(k + 1); });
        connect(card, &PictureBox::rightReleased, this,
                [this, k](const QPoint& pos) { cardRightReleased(k + 1, pos); });
        m_cards[k] = card;
        QLabel* marker = TidemereStyle::label(this, QStringLiteral("使用中"), MarkerX[k], 380, 56, 16);
        marker->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0);"));
        marker->hide();
        m_markers[k] = marker;
    }

    m_useMenu = new QMenu(this);
    connect(m_useMenu->addAction(QStringLiteral("使用此皮肤")), &QAction::triggered, this,
            &MainWindow::useMenuChosen);
    m_deleteMenu = new QMenu(this);
    connect(m_deleteMenu->addAction(QStringLiteral("删除此皮肤")), &QAction::triggered, this,
            &MainWindow::deleteMenuChosen);
}

void MainWindow::runStartupSequence()
{
    if (m_sequence->running() || m_apply->running())
        return;
    hide();
    delete m_status;
    m_status = new StatusWindow(this);
    m_status->show();
    m_sequence->run();
}

void MainWindow::startupSucceeded(const QString& gameDir)
{
    m_session.setGameDir(gameDir);
    setBackgroundFile(BackgroundPicture);
    // A reload starts from an empty table, so the new week's heroes are the ones shown.
    m_session.loadRotation();
    loadHeroIcons();
    hideCards();
    hideMarkers();
    delete m_status;
    show();
    setConnectionStatus(true, ConnectionMonitor::ConnectedText);
    if (!m_monitorStarted) {
        m_monitorStarted = true;
        m_monitor->start(ConnectionMonitor::DefaultIntervalMs);
    }
}

void MainWindow::openAdminWindow(std::function<void(bool)> done)
{
    const QString suffix =
        MakerConfig(m_runDir).value(TidemereNames::MakerSection, TidemereNames::AdminPasswordSuffixKey);
    auto* gate = new AdminGate(StartupSequence::documentUrl(m_makerBase, TidemereNames::PasswordDocument),
                               suffix, m_prompter);
    auto* window = new AdminWindow(*gate, m_status ? static_cast<QWidget*>(m_status.data()) : this);
    gate->setParent(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QDialog::finished, this, [done](int result) { done(result == QDialog::Accepted); });
    window->open();
    gate->start();
}

void MainWindow::endProgram()
{
    m_ending = true;
    m_monitor->stop();
    QCoreApplication::exit(0);
}

void MainWindow::setConnectionStatus(bool connected, const QString& text)
{
    m_connection->setText(text);
    m_connection->setStyleSheet(connected ? QStringLiteral("color: rgb(255, 255, 0);")
                                          : QStringLiteral("color: rgb(255, 0, 0);"));
}

void MainWindow::showNotice()
{
    if (m_notice)
        return;
    // Without a parent, so that a disabled main window (during a download) leaves it usable.
    m_notice = new ConnectionNotice(nullptr);
    connect(m_notice, &ConnectionNotice::endProgramRequested, this, &MainWindow::endProgram);
    m_notice->open();
}

void MainWindow::closeNotice()
{
    delete m_notice;
}

void MainWindow::loadHeroIcons()
{
    for (int i = 1; i <= 10; ++i)
        m_icons[i - 1]->setPictureFile(m_session.heroIconPath(i));
}

void MainWindow::chooseHero(int i)
{
    hideCards();
    setBackgroundFile(BackgroundPicture);
    m_session.chooseHero(i);
    for (int k = 1; k <= 5; ++k) {
        if (!m_session.cardVisible(k))
            continue;
        m_cards[k - 1]->setPictureFile(m_session.cardPicturePath(k));
        m_cards[k - 1]->show();
    }
    showUsedMarker();
}

void MainWindow::hideCards()
{
    for (PictureBox* card : m_cards)
        card->hide();
}

void MainWindow::hideMarkers()
{
    for (QLabel* marker : m_markers)
        marker->hide();
}

void MainWindow::showUsedMarker()
{
    hideMarkers();
    const int slot = m_session.markerSlot();
    if (slot >= 1 && slot <= 5)
        m_markers[slot - 1]->show();
}

void MainWindow::cardReleased(int k)
{
    setBackgroundFile(m_session.splashPicturePath(k));
}

void MainWindow::cardDoubleClicked(int k)
{
    const QString question = m_markers[k - 1]->isVisible()
                                 ? QStringLiteral("你已使用了此皮肤，是否重新下载使用？")
                                 : QStringLiteral("请确认是否下载并使用此皮肤。");
    if (m_prompter.askYesNo(Prompter::Icon::Question, TidemereNames::Caption, question))
        applySlot(k);
}

void MainWindow::cardRightReleased(int k, const QPoint& pos)
{
    if (m_markers[k - 1]->isVisible()) {
        m_deleteMenu->popup(pos);
        return;
    }
    m_session.setMenuSlot(k);
    m_useMenu->popup(pos);
}

void MainWindow::useMenuChosen()
{
    if (m_prompter.askYesNo(Prompter::Icon::Question, TidemereNames::Caption,
                            QStringLiteral("请确认是否下载并使用此皮肤。")))
        applySlot(m_session.menuSlot());
}

void MainWindow::deleteMenuChosen()
{
    UsedSkinActions actions(m_runDir, m_session.gameDir(), m_engine, m_prompter);
    actions.setRemovedHook([this] { hideMarkers(); });
    if (actions.removeHero(m_session.currentHero()) == UsedSkinActions::DeleteResult::EngineMissing)
        endProgram();
}

void MainWindow::applySlot(int k)
{
    if (k >= 1 && k <= 5)
        m_apply->start(k);
}

void MainWindow::applyFinished(int outcome)
{
    if (WeeklySkinApply::Outcome(outcome) == WeeklySkinApply::Outcome::EngineMissing) {
        endProgram();
        return;
    }
    if (WeeklySkinApply::Outcome(outcome) == WeeklySkinApply::Outcome::Refused)
        return;
    bringToFront();
    setEnabled(true);
}

void MainWindow::bringToFront()
{
    // Topmost for half a second, then an ordinary window again, without waiting here.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
    activateWindow();
    QTimer::singleShot(500, this, [this] {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    });
}

void MainWindow::openUsedSkins()
{
    UsedSkinsWindow window(m_runDir, m_session.gameDir(), m_engine, m_prompter, this);
    connect(&window, &UsedSkinsWindow::recordRemoved, this, &MainWindow::hideMarkers);
    connect(&window, &UsedSkinsWindow::engineMissing, this, [this, &window] {
        window.reject();
        endProgram();
    });
    window.exec();
}

void MainWindow::setBackgroundFile(const QString& path)
{
    m_background = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    if (!m_prompter.askYesNo(Prompter::Icon::Question, TidemereNames::Caption,
                             QStringLiteral("请确认是否关闭？"))) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}
