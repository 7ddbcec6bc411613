/*
 * Builds the main window and turns the signals of the app's flows into what it shows. A successful
 * start-up run ends in startupSucceeded, which fills the icons and shows the window; a hero click
 * then fills the cards, and a double-click or menu choice on a card leads through applySlot to the
 * apply flow. The page is disabled when a download starts and enabled again shortly after the
 * apply finishes. The chosen hero, menu slot and marker slot are read from the app's session
 * rather than kept here. Leaving goes through endProgram, which during an apply only cancels and
 * waits for applyFinished.
 */
#include "tidemere/widgets/mainwindow.h"

#include "common/ui/prompter.h"
#include "tidemere/admingate.h"
#include "tidemere/tidemereapp.h"
#include "tidemere/tidemerenames.h"
#include "tidemere/usedskinactions.h"
#include "tidemere/weeklyintent.h"
#include "tidemere/weeklyskinapply.h"
#include "tidemere/widgets/adminwindow.h"
#include "tidemere/widgets/connectionnotice.h"
#include "tidemere/widgets/downloadwindow.h"
#include "tidemere/widgets/picturebox.h"
#include "tidemere/widgets/statuswindow.h"
#include "tidemere/widgets/tidemerestyle.h"
#include "tidemere/widgets/usedskinswindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

using namespace qmk;

namespace tidemere {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    // Gives Tx a static tr() under the same context that the header's close texts pass to
    // translate().
    Q_DECLARE_TR_FUNCTIONS(TidemereWindow)
};
const QString BackgroundPicture = QStringLiteral(":/tidemere/background.jpg");
// A function, so tr() runs at the call; a namespace-scope constant would be translated during
// static initialisation, before a translator can be installed.
QString UsageNotes()
{
    return Tx::tr(
        "使用注意：\r\n1、点击英雄头像，双击皮肤图片即可自动下载并使用；\r\n2、使用过程中请保持网络畅通，"
        "否则无法正常使用；\r\n3、使用时请勿同时手动挂载其他皮肤，否则将出现无法预知的错误。");
}
// Left edges in pixels. Icons are 50 wide at a step of 72, which leaves 22 between them; cards are
// 138 wide at a step of 152, which leaves 14.
constexpr std::array<int, 10> IconX = {48, 120, 192, 264, 336, 408, 480, 552, 624, 696};
constexpr std::array<int, 5> CardX = {24, 176, 328, 480, 632};
constexpr std::array<int, 5> MarkerX = {64, 216, 368, 528, 672};
} // namespace

MainWindow::MainWindow(TidemereApp& app) : m_app(app), m_page(new QWidget(this))
{
    setWindowTitle(QStringLiteral("TideMere-QuillMark"));
    setFixedSize(800, 520);
    // The style sheet below finds the labels through this name, so the two must change together.
    m_page->setObjectName(QStringLiteral("page"));
    // rect() is already 0, 0, 800, 520 here because setFixedSize came first; the page takes its
    // size from it once.
    m_page->setGeometry(rect());
    // Light text over the dark built-in picture and the splash art. Only the window's own labels:
    // the message boxes and dialogs it owns keep their dark text on a light face.
    setStyleSheet(QStringLiteral("QWidget#page > QLabel { color: rgb(230, 230, 230); }"));
    buildControls();

    StartupSequence& sequence = m_app.sequence();
    sequence.setAdminGateOpener([this](std::function<void(bool)> done) { openAdminWindow(std::move(done)); });
    connect(&sequence, &StartupSequence::statusChanged, this, [this](const QString& status) {
        // Null once start-up has succeeded and the status window is deleted; a later status is
        // then dropped.
        if (m_status)
            m_status->setStatus(status);
    });
    connect(&sequence, &StartupSequence::succeeded, this, &MainWindow::startupSucceeded);
    connect(&sequence, &StartupSequence::endProgram, this, &MainWindow::endProgram);

    ConnectionMonitor& monitor = m_app.monitor();
    connect(&monitor, &ConnectionMonitor::statusChanged, this, &MainWindow::setConnectionStatus);
    connect(&monitor, &ConnectionMonitor::showNotice, this, &MainWindow::showNotice);
    connect(&monitor, &ConnectionMonitor::closeNotice, this, &MainWindow::closeNotice);

    WeeklySkinApply& apply = m_app.apply();
    connect(&apply, &WeeklySkinApply::downloadStarted, this, &MainWindow::applyStarted);
    connect(&apply, &WeeklySkinApply::downloadEnded, this, [this] { delete m_download; });
    connect(&apply, &WeeklySkinApply::markersChanged, this, &MainWindow::showUsedMarker);
    // The header does not declare WeeklySkinApply, so the outcome crosses as an int and
    // applyFinished casts it back.
    connect(&apply, &WeeklySkinApply::finished, this,
            [this](WeeklySkinApply::Outcome outcome) { applyFinished(int(outcome)); });
}

MainWindow::~MainWindow()
{
    delete m_download;
    // The notice has no parent widget, so Qt would not delete it along with this window.
    delete m_notice;
}

// Places everything at fixed pixels on the page. The arrays count from 0 while heroes and card
// slots count from 1, so the lambdas pass i + 1 and k + 1.
void MainWindow::buildControls()
{
    QWidget* page = m_page;
    // Wide enough for the notes in either language before the server column.
    TidemereStyle::label(page, UsageNotes(), 24, 8, 552, 72)->setWordWrap(true);

    auto* usedLink = new PictureBox(page);
    usedLink->setScaledContents(false);
    usedLink->setText(Tx::tr("查看已使用的皮肤"));
    // Set before sizeHint(), which measures the text in the label's current font.
    usedLink->setFont(TidemereStyle::labelFont());
    // Each link as wide as its text in the interface language.
    usedLink->setGeometry(24, 83, qMax(120, usedLink->sizeHint().width()), 16);
    usedLink->setHandCursor();
    connect(usedLink, &PictureBox::leftReleased, this, &MainWindow::openUsedSkins);

    auto* reloadLink = new PictureBox(page);
    reloadLink->setScaledContents(false);
    reloadLink->setText(Tx::tr("重新加载配置文件"));
    reloadLink->setFont(TidemereStyle::labelFont());
    // right() is the last pixel inside the first link: at the minimum width that is 24 + 120 - 1 =
    // 143, so this link starts at 152, 8 pixels after the first ends.
    reloadLink->setGeometry(usedLink->geometry().right() + 9, 83, qMax(120, reloadLink->sizeHint().width()),
                            16);
    reloadLink->setHandCursor();
    connect(reloadLink, &PictureBox::leftReleased, this, &MainWindow::runStartupSequence);

    // The host name is display text only.
    TidemereStyle::label(page, Tx::tr("服务器：") + m_app.makerBase().host() + Tx::tr("\r\n状态："), 584, 24,
                         200, 40);
    m_connection = TidemereStyle::label(page, QString(), 626, 44, 160, 24);
    m_connection->setObjectName(QStringLiteral("connection"));

    for (int i = 0; i < 10; ++i) {
        auto* icon = new PictureBox(page);
        icon->setObjectName(QStringLiteral("hero%1").arg(i + 1));
        icon->setGeometry(IconX[i], 424, 50, 50);
        icon->setHandCursor();
        connect(icon, &PictureBox::leftReleased, this, [this, i] { chooseHero(i + 1); });
        m_icons[i] = icon;
    }
    TidemereStyle::label(page, Tx::tr("本\r\n周\r\n周\r\n免"), 16, 416, 16, 72);

    for (int k = 0; k < 5; ++k) {
        auto* card = new PictureBox(page);
        card->setObjectName(QStringLiteral("card%1").arg(k + 1));
        card->setGeometry(CardX[k], 128, 138, 250);
        card->setHandCursor();
        // Cards and markers stay hidden until chooseHero finds something to show in them.
        card->hide();
        connect(card, &PictureBox::leftReleased, this, [this, k] { cardReleased(k + 1); });
        // Qt reports the first click's release before the double-click, so cardReleased has
        // already put up the splash art when the question opens.
        connect(card, &PictureBox::doubleClicked, this, [this, k] { cardDoubleClicked(k + 1); });
        connect(card, &PictureBox::rightReleased, this,
                [this, k](const QPoint& pos) { cardRightReleased(k + 1, pos); });
        m_cards[k] = card;
        QLabel* marker = TidemereStyle::label(page, Tx::tr("使用中"), MarkerX[k], 380, 56, 16);
        marker->setObjectName(QStringLiteral("marker%1").arg(k + 1));
        // A style sheet set on the label itself wins over the window's rule for the page's labels,
        // so the yellow holds.
        marker->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0);"));
        marker->hide();
        m_markers[k] = marker;
    }

    m_useMenu = new QMenu(this);
    connect(m_useMenu->addAction(Tx::tr("使用此皮肤")), &QAction::triggered, this,
            &MainWindow::useMenuChosen);
    m_deleteMenu = new QMenu(this);
    connect(m_deleteMenu->addAction(Tx::tr("删除此皮肤")), &QAction::triggered, this,
            &MainWindow::deleteMenuChosen);
}

void MainWindow::runStartupSequence()
{
    // The reload link also leads here. A second run during a sequence or an apply would hide the
    // window and replace the status window in mid-use.
    if (m_app.sequence().running() || m_app.applying())
        return;
    hide();
    delete m_status;
    m_status = new StatusWindow(this);
    // Shown before run(), because the steps report through it and the password dialog takes it as
    // its parent.
    m_status->show();
    m_app.sequence().run();
}

void MainWindow::startupSucceeded(const QString& gameDir)
{
    // Stored first: the delete menu and the used-skins window read the game folder from the
    // session.
    m_app.session().setGameDir(gameDir);
    // An apply that a crash cut short is taken back before anything else touches the game.
    if (const QStringList putRight = WeeklyIntent::recover(m_app.session().runDir(), gameDir, m_app.engine());
        !putRight.isEmpty())
        m_app.prompter().message(Prompter::Icon::Information, TidemereNames::Caption,
                                 WeeklyIntent::RecoveredText().arg(putRight.join(Tx::tr("、"))));
    setBackgroundFile(BackgroundPicture);
    // A reload starts from an empty table, so the new week's heroes are the ones shown.
    m_app.session().loadRotation();
    // The icon paths come from the session, so this has to follow loadRotation().
    loadHeroIcons();
    hideCards();
    hideMarkers();
    delete m_status;
    // runStartupSequence() hid the window, so a reload passes here too and centres it again.
    if (!isVisible())
        placeOnScreen();
    show();
    setConnectionStatus(true, ConnectionMonitor::ConnectedText());
    // Each successful reload comes through here, but the monitor is started only on the first.
    if (!m_monitorStarted) {
        m_monitorStarted = true;
        m_app.monitor().start(ConnectionMonitor::DefaultIntervalMs);
    }
}

void MainWindow::openAdminWindow(std::function<void(bool)> done)
{
    // The window needs the gate at construction, so the gate is made first and given to the window
    // afterwards. WA_DeleteOnClose then frees both when the dialog closes.
    auto* gate = new AdminGate(m_app.passwordDocument(), m_app.adminPasswordSuffix(), m_app.prompter());
    auto* window = new AdminWindow(*gate, m_status ? static_cast<QWidget*>(m_status.data()) : this);
    gate->setParent(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Connected before the dialog opens. finished comes for a rejected dialog too, so cancelling
    // reports false to the waiting sequence instead of leaving it without an answer.
    connect(window, &QDialog::finished, this, [done](int result) { done(result == QDialog::Accepted); });
    window->open();
    gate->start();
}

void MainWindow::endProgram()
{
    if (m_app.applying()) {
        // The download is cancelled first; the program ends once the apply flow has cleaned up
        // (applyFinished comes back here).
        m_endAfterApply = true;
        m_app.cancelDownload();
        return;
    }
    // From here on closeEvent accepts a close without asking again.
    m_ending = true;
    m_app.monitor().stop();
    // exit() only tells the event loop to stop and then returns, so code after a call to
    // endProgram() still runs.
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
    // While a notice exists, further requests keep it rather than stack a second one.
    if (m_notice)
        return;
    // Without a parent, so that a disabled main window (during a download) leaves it usable.
    m_notice = new ConnectionNotice(nullptr);
    connect(m_notice, &ConnectionNotice::endProgramRequested, this, &MainWindow::endProgram);
    // open() returns at once, so the monitor keeps running and closeNotice can take the notice
    // away later.
    m_notice->open();
}

void MainWindow::closeNotice()
{
    delete m_notice;
}

void MainWindow::loadHeroIcons()
{
    // A missing path or unreadable file blanks the icon, so a reload leaves no picture from the
    // previous table behind.
    for (int i = 1; i <= 10; ++i)
        m_icons[i - 1]->setPictureFile(m_app.session().heroIconPath(i));
}

void MainWindow::chooseHero(int i)
{
    hideCards();
    setBackgroundFile(BackgroundPicture);
    WeeklySession& session = m_app.session();
    // Must come before the queries below: they name only a slot and rely on the session knowing
    // the hero.
    session.chooseHero(i);
    for (int k = 1; k <= 5; ++k) {
        if (!session.cardVisible(k))
            continue;
        m_cards[k - 1]->setPictureFile(session.cardPicturePath(k));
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
    // All markers were hidden first, so at most one is lit. Slot 3 lights m_markers[2]; a slot
    // outside 1 to 5 lights none.
    const int slot = m_app.session().markerSlot();
    if (slot >= 1 && slot <= 5)
        m_markers[slot - 1]->show();
}

void MainWindow::cardReleased(int k)
{
    setBackgroundFile(m_app.session().splashPicturePath(k));
}

void MainWindow::placeOnScreen()
{
    // Centred in the screen's free area, and wholly inside it with room for the title bar that
    // a window manager adds above the window.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int titleRoom = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QPoint centred = area.center() - QPoint(width() / 2, height() / 2);
    // right() and bottom() are the last pixels inside the area, hence the + 1. In an area of 1920
    // x 1040 at 0, 0 the window goes to 559, 259. If the area is too low for it, the outer qMax
    // wins: the title bar stays reachable and the bottom edge runs off the screen.
    move(qMax(area.left(), qMin(centred.x(), area.right() + 1 - width())),
         qMax(area.top() + titleRoom, qMin(centred.y(), area.bottom() + 1 - height())));
}

bool MainWindow::markerShown(int k) const
{
    // isHidden() tells the marker's own state; isVisible() would also be false whenever the window
    // itself is hidden.
    return k >= 1 && k <= 5 && !m_markers[k - 1]->isHidden();
}

void MainWindow::cardDoubleClicked(int k)
{
    // The question and the menu follow the "使用中" marker the player sees on the card.
    const QString question = markerShown(k) ? Tx::tr("你已使用了此皮肤，是否重新下载使用？")
                                            : Tx::tr("请确认是否下载并使用此皮肤。");
    if (m_app.prompter().askYesNo(Prompter::Icon::Question, TidemereNames::Caption, question))
        applySlot(k);
}

void MainWindow::cardRightReleased(int k, const QPoint& pos)
{
    // A marked card offers deletion only. No slot is stored for it, since deleteMenuChosen works
    // on the session's current hero.
    if (markerShown(k)) {
        m_deleteMenu->popup(pos);
        return;
    }
    // popup() returns before the player chooses, so the slot waits in the session until
    // useMenuChosen reads it.
    m_app.session().setMenuSlot(k);
    m_useMenu->popup(pos);
}

void MainWindow::useMenuChosen()
{
    if (m_app.prompter().askYesNo(Prompter::Icon::Question, TidemereNames::Caption,
                                  Tx::tr("请确认是否下载并使用此皮肤。")))
        applySlot(m_app.session().menuSlot());
}

void MainWindow::deleteMenuChosen()
{
    UsedSkinActions actions(m_app.runDir(), m_app.session().gameDir(), m_app.engine(), m_app.prompter());
    actions.setRemovedHook([this] { hideMarkers(); });
    // Only a missing engine ends the program; after any other result the window stays in use.
    if (actions.removeHero(m_app.session().currentHero()) == UsedSkinActions::DeleteResult::EngineMissing)
        endProgram();
}

void MainWindow::applySlot(int k)
{
    // Checked here for both callers, as the menu's slot comes back from the session.
    if (k >= 1 && k <= 5)
        m_app.apply().start(k);
}

void MainWindow::applyStarted()
{
    m_page->setEnabled(false);
    // Each download gets a new window. Its connections to the downloader vanish when downloadEnded
    // deletes it, so a later apply does not receive the progress twice.
    m_download = new DownloadWindow(this);
    ResumableDownloader& downloader = m_app.downloader();
    connect(m_download, &DownloadWindow::quitClicked, &downloader, &ResumableDownloader::cancel);
    connect(&downloader, &ResumableDownloader::outputsChanged, m_download, &DownloadWindow::display);
    m_download->centreOnOwner();
    m_download->show();
}

void MainWindow::applyFinished(int outcome)
{
    // A pending end is honoured whatever the outcome was. The second endProgram() call reaches the
    // exit only if applying() is already false when finished is emitted; otherwise it would set
    // the flag and wait again.
    if (m_endAfterApply || WeeklySkinApply::Outcome(outcome) == WeeklySkinApply::Outcome::EngineMissing) {
        m_endAfterApply = false;
        endProgram();
        return;
    }
    // A refused apply neither raises the window nor touches the page's enabled state.
    if (WeeklySkinApply::Outcome(outcome) == WeeklySkinApply::Outcome::Refused)
        return;
    bringToFront();
}

void MainWindow::bringToFront()
{
    // Topmost for the pause, then an ordinary window with its controls enabled again. The flag
    // goes to the native window, so the window is neither hidden nor re-created.
    QWindow* window = windowHandle();
    // Null until the native window has been created; the pause and the enabling of the page below
    // happen all the same.
    if (window)
        window->setFlag(Qt::WindowStaysOnTopHint, true);
    raise();
    activateWindow();
    // The page stays disabled through the pause, so clicks on it cannot start another apply. With
    // this as context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(FrontPauseMs, this, [this] {
        if (QWindow* w = windowHandle())
            w->setFlag(Qt::WindowStaysOnTopHint, false);
        m_page->setEnabled(true);
    });
}

void MainWindow::openUsedSkins()
{
    UsedSkinsWindow window(m_app.runDir(), m_app.session().gameDir(), m_app.engine(), m_app.prompter(), this);
    connect(&window, &UsedSkinsWindow::recordRemoved, this, &MainWindow::hideMarkers);
    // The dialog lives on the stack and is captured by reference; that holds because the
    // connection ends with the dialog. reject() makes exec() below return.
    connect(&window, &UsedSkinsWindow::engineMissing, this, [this, &window] {
        window.reject();
        endProgram();
    });
    window.exec();
}

void MainWindow::setBackgroundFile(const QString& path)
{
    // An empty path and an unreadable file both give a null pixmap, which paintEvent skips.
    m_background = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The page covers the whole window, but a plain child QWidget paints no background, so the
    // picture shows through. Drawing into rect() stretches it to the window's size.
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    // Refused up front: the paths below either keep the window or leave through endProgram(),
    // which stops the event loop instead of closing the window.
    event->ignore();
    Prompter& prompter = m_app.prompter();
    if (m_app.applying()) {
        // During an apply endProgram() works by cancelling the download. With none running there
        // is nothing to cancel, so the player is only asked to wait.
        if (!m_app.downloader().running()) {
            prompter.message(Prompter::Icon::Information, TidemereNames::Caption, CloseDuringApplyText());
            return;
        }
        // endProgram() looks at applying() again, so an apply that finished while the question was
        // open leads straight to the exit.
        if (prompter.askYesNo(Prompter::Icon::Question, TidemereNames::Caption,
                              CloseDuringDownloadQuestion()))
            endProgram();
        return;
    }
    if (prompter.askYesNo(Prompter::Icon::Question, TidemereNames::Caption, CloseQuestion()))
        endProgram();
}

} // namespace tidemere
