/*
 * Builds the frameless main window from fixed coordinates and turns its clicks into jobs, dialogs
 * or signals. The constructor runs the builders in order, since the key and list-state setup need
 * the finished list. Mount, removal, toggle, clear and backup all pass through startJob, which
 * lets one job run at a time and hands it this window as the place to report to. The list view
 * sits on a filter over the application's model, so selected rows are mapped back before a job
 * gets them. Clicks on plain labels and on the list arrive through eventFilter, because those
 * widgets offer no suitable click signal.
 */
#include "quillmark/library/widgets/mainwindow.h"

#include "quillmark/kit/iconbuttonpainter.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/library/clearall.h"
#include "quillmark/library/entryedit.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/listbehaviour.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/mountrun.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinbackup.h"
#include "quillmark/library/skinfiltermodel.h"
#include "quillmark/library/skinremoval.h"
#include "quillmark/library/skintoggle.h"
#include "quillmark/library/widgets/archivelistviewer.h"
#include "quillmark/library/widgets/busyinputguard.h"
#include "quillmark/library/widgets/donationwindow.h"
#include "quillmark/library/widgets/entryeditordialog.h"
#include "quillmark/library/widgets/jobprogressstrip.h"
#include "quillmark/library/widgets/libraryart.h"
#include "quillmark/library/widgets/picturebutton.h"
#include "quillmark/library/widgets/placedcontrols.h"
#include "quillmark/library/widgets/sameherodelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QWindow>

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    // Plain tr() inside MainWindow would look its texts up under the class's own context, so
    // translated strings in this file go through Tx::tr to be found under "LibraryWindow".
    Q_DECLARE_TR_FUNCTIONS(LibraryWindow)
};
QString NoticeText()
{
    return Tx::tr("本软件仅提供挂载服务，不提供下载皮肤服务，请玩家自行下载皮肤zip文件进行挂载。\r\n");
}
const QColor StripColour(22, 58, 110);

// The cast is unchecked, so callers must first make sure from the event type that this is a mouse
// event.
bool isLeft(QEvent* event)
{
    return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}
} // namespace

using PlacedControls::button;
using PlacedControls::label;
using PlacedControls::link;
using PlacedControls::picture;

// The application object is held by reference and must outlive the window. The builders depend on
// each other: buildListPage sets m_list and m_filter, which buildKeys and followListState then
// use.
MainWindow::MainWindow(QuillMarkApp& app, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_app(app)
{
    setWindowTitle(LibraryTexts::Caption);
    setWindowIcon(QIcon(LibraryArt::programIcon(64)));
    setFont(LibraryArt::textFont(12));
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(246, 248, 251));
    setPalette(palette);
    resize(600, 537);
    m_guard = new BusyInputGuard(this);

    buildTitleStrip();
    m_pages = new QStackedWidget(this);
    m_pages->setGeometry(1, 35, 598, 469);
    auto* home = new QWidget;
    auto* list = new QWidget;
    home->setObjectName(QStringLiteral("0"));
    list->setObjectName(QStringLiteral("1"));
    // The order of adding gives the page index, which has to match the Page enum: home 0, list 1.
    // Both the page switches and eventFilter look pages up by that index.
    m_pages->addWidget(home);
    m_pages->addWidget(list);
    buildHomePage(home);
    buildListPage(list);
    buildRowPanel();
    buildKeys();
    followListState();
    // A left press that reaches a page itself, rather than a control that consumes it, closes the
    // floating row panel.
    for (QWidget* page : {home, list})
        page->installEventFilter(this);

    m_mount->setFocus();
    IconButtonPainter::apply(this);
    // The final height is 500, not the 537 set at the start. startJob places the progress strip
    // from height(), so a change here moves the strip too.
    setFixedSize(600, 500);
    showHomePage();
}

MainWindow::~MainWindow()
{
    // The guard may still be engaged if the window goes away during a job.
    m_guard->setEngaged(false);
    // The viewer is created without this window being passed to it, so it has to be closed here
    // explicitly.
    closeArchiveListViewer();
}

// The labels are children of the window and lie over the strip as siblings, not inside it. A press
// on one of them therefore never reaches the strip, and each has to be watched separately.
void MainWindow::buildTitleStrip()
{
    m_titleStrip = new QWidget(this);
    m_titleStrip->setGeometry(0, 0, 600, 34);
    m_titleStrip->setAutoFillBackground(true);
    QPalette strip = m_titleStrip->palette();
    strip.setColor(QPalette::Window, StripColour);
    strip.setColor(QPalette::WindowText, Qt::white);
    m_titleStrip->setPalette(strip);
    m_titleStrip->installEventFilter(this);

    m_icon = picture(this, {8, 8, 22, 22}, LibraryArt::programIcon(22));
    m_title = label(this, {32, 8}, QStringLiteral("QuillMark") + QuillMarkApp::VersionText);
    QFont titleFont = LibraryArt::textFont(14);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setPalette(strip);
    m_title->adjustSize();
    auto* donate = link(this, {400, 10}, Tx::tr("捐赠我们"), QColor(220, 232, 250));
    auto* contact = link(this, {452, 10}, Tx::tr("反馈QQ群"), QColor(220, 232, 250));
    m_menu = picture(this, {513, 10, 16, 16}, LibraryArt::menuImage());
    m_minimize = picture(this, {544, 8, 20, 20}, LibraryArt::minimizeImage());
    m_close = picture(this, {568, 8, 20, 20}, LibraryArt::closeImage());
    // QLabel has no clicked signal, so eventFilter supplies the click behaviour of these pictures.
    for (QLabel* l : {m_icon, m_title, m_menu, m_minimize, m_close})
        l->installEventFilter(this);
    for (QLabel* l : {m_menu, m_minimize, m_close})
        l->setCursor(Qt::PointingHandCursor);
    connect(donate, &QLabel::linkActivated, this, &MainWindow::showDonationWindow);
    connect(contact, &QLabel::linkActivated, this, &MainWindow::contactLinkActivated);
}

void MainWindow::buildHomePage(QWidget* page)
{
    picture(page, {71, 5, 458, 160}, LibraryArt::banner());
    auto* mount = new PictureButton(LibraryArt::mountButton(false), LibraryArt::mountButton(true), page);
    mount->setGeometry(111, 176, 170, 60);
    mount->setToolTip(Tx::tr("挂载皮肤"));
    auto* listButton = new PictureButton(LibraryArt::listButton(false), LibraryArt::listButton(true), page);
    listButton->setGeometry(320, 176, 170, 60);
    listButton->setToolTip(Tx::tr("皮肤列表"));
    // Kept so that the constructor can give this button the first focus once every page is built.
    m_mount = mount;
    connect(mount, &QAbstractButton::clicked, this, &MainWindow::startMountRun);
    connect(listButton, &QAbstractButton::clicked, this, &MainWindow::showListPage);

    label(page, {96, 256}, NoticeText());
    const struct
    {
        int y;
        // Holds the untranslated source text. QT_TRANSLATE_NOOP merely marks it for extraction;
        // the lookup happens in Tx::tr below.
        const char* text;
        HomeLink which;
    } links[] = {
        {280, QT_TRANSLATE_NOOP("LibraryWindow", "点击打开「QuillMark皮肤搜索小工具」"),
         HomeLink::SearchTool},
        {304, QT_TRANSLATE_NOOP("LibraryWindow", "点击打开「QuillMark地图语音管理器」"),
         HomeLink::MapVoiceManager},
        {328, QT_TRANSLATE_NOOP("LibraryWindow", "点击打开「QuillMark周免皮肤小助手」"),
         HomeLink::WeeklyAssistant},
    };
    for (const auto& l : links) {
        QLabel* item = link(page, {191, l.y}, Tx::tr(l.text));
        // The table is local to this method while the connection lives on, so the lambda captures
        // a copy of the value and not a reference to the entry.
        const HomeLink which = l.which;
        connect(item, &QLabel::linkActivated, this, [this, which] { emit homeLinkActivated(which); });
    }
    label(page, {432, 380}, Tx::tr("游戏启动快捷区"));
    // Wide enough for the longest entry in either language, above the help link.
    m_launcher = new QComboBox(page);
    m_launcher->setGeometry(304, 404, 164, 25);
    m_launcher->addItems(LauncherEntries());
    auto* launch = new PictureButton(LibraryArt::launchButton(false), LibraryArt::launchButton(true), page);
    launch->setGeometry(472, 404, 100, 25);
    // The index is read at the click, so a selection made later by the user or by the start-up
    // hook is the one sent.
    connect(launch, &QAbstractButton::clicked, this,
            [this] { emit launchRequested(m_launcher->currentIndex()); });
    // A starting text that stays until other code replaces it through versionLabel().
    m_version = label(page, {8, 429}, Tx::tr("版本提示标签"));
    QLabel* help = link(page, {215, 429}, Tx::tr("游戏提示缺失配置文件？"));
    connect(help, &QLabel::linkActivated, this, [this] { emit homeLinkActivated(HomeLink::Help); });
}

// The view works on m_filter, whose rows differ from those of the application's model as soon as a
// search hides some. Anything that takes a row from the view must map it back, as selectedRows
// does.
void MainWindow::buildListPage(QWidget* page)
{
    m_status = new QLabel(page);
    m_status->setGeometry(16, 8, 143, 21);
    // What the orange rows mean (their tooltips say it again).
    auto* legend = new QLabel(MountedSkinModel::sameHeroLegend(), page);
    legend->setObjectName(QStringLiteral("sameHeroLegend"));
    legend->setGeometry(162, 8, 190, 21);
    QPalette legendPalette = legend->palette();
    legendPalette.setColor(QPalette::WindowText, QColor(201, 87, 0));
    legend->setPalette(legendPalette);
    m_search = new QLineEdit(page);
    m_search->setGeometry(356, 4, 184, 22);
    m_search->setPlaceholderText(Tx::tr("搜索英雄名或文件名"));
    m_search->setClearButtonEnabled(true);
    // A new search can change which rows are shown and selected, so the panel opened for the old
    // selection is hidden first. m_filter is created further down, before any text can change.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        hideRowPanel(false);
        m_filter->setSearchText(text);
    });
    QLabel* back = link(page, {552, 3}, Tx::tr("返回"));
    connect(back, &QLabel::linkActivated, this, [this] {
        showHomePage();
        hideRowPanel(false);
    });

    m_list = new QTreeView(page);
    m_list->setGeometry(15, 29, 568, 376);
    m_filter = new SkinFilterModel(this);
    m_filter->setSourceModel(&m_app.skinModel());
    // Setting a model gives the view a new selection model. followListState connects to that one,
    // so setting another model later would silently cut the count label off.
    m_list->setModel(m_filter);
    m_list->setItemDelegate(new SameHeroDelegate(m_list));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setFont(LibraryArt::textFont(12));
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    // Without this, the style's minimum section size could widen columns that are meant to be
    // narrower.
    m_list->header()->setMinimumSectionSize(0);
    for (int c = 0; c < MountedSkinModel::ColumnCount; ++c)
        m_list->header()->resizeSection(c, MountedSkinModel::width(c));
    // The status words may be longer in the interface language: the time column gives them room.
    int statusWidth = MountedSkinModel::width(MountedSkinModel::StatusColumn);
    // Takes the widest translated status word plus 16 pixels, but never less than the column's
    // standard width.
    for (const QString& status : {MountRecord::StatusEnabled, MountRecord::StatusDisabled})
        statusWidth = qMax(statusWidth, m_list->fontMetrics().horizontalAdvance(QCoreApplication::translate(
                                            "MountRecord", status.toUtf8().constData())) +
                                            16);
    // What the status column gains, the time column loses, so the total width stays the same. With
    // a standard status width of 60 and a word of 70 pixels, the column becomes 86 and the time
    // column shrinks by 26. If the words fit, this is 0.
    const int extra = statusWidth - MountedSkinModel::width(MountedSkinModel::StatusColumn);
    m_list->header()->resizeSection(MountedSkinModel::StatusColumn, statusWidth);
    m_list->header()->resizeSection(MountedSkinModel::TimeColumn,
                                    MountedSkinModel::width(MountedSkinModel::TimeColumn) - extra);
    // Mouse events of an item view are delivered to its viewport, so a filter on the view itself
    // would miss them.
    m_list->viewport()->installEventFilter(this);

    m_hint = new QLabel(Tx::tr("空空如也，快去挂载皮肤吧"), page);
    m_hint->setGeometry(87, 173, 432, 48);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setAttribute(Qt::WA_TranslucentBackground);
    m_hint->setFont(LibraryArt::textFont(20));
    QPalette hintPalette = m_hint->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(150, 156, 168));
    m_hint->setPalette(hintPalette);
    m_hint->setCursor(Qt::PointingHandCursor);
    // The hint acts as a button: eventFilter answers a left click on it by going home and starting
    // a mount run.
    m_hint->installEventFilter(this);
    m_hint->hide();

    m_count = label(page, {16, 408}, Tx::tr("共0条，已选中0条"));
    // The text gets longer as the numbers grow, so the label is given room beyond its starting
    // text.
    m_count->resize(200, m_count->height());
    QLabel* viewer = link(page, {16, 432}, Tx::tr("查看ClientZips.txt"));
    connect(viewer, &QLabel::linkActivated, this, &MainWindow::openArchiveListViewer);

    using LibraryArt::ButtonIcon;
    QPushButton* repair =
        button(page, {229, 416, 110, 35}, Tx::tr("修复中心"), LibraryArt::buttonIcon(ButtonIcon::Repair));
    QPushButton* backup =
        button(page, {352, 416, 110, 35}, Tx::tr("一键备份"), LibraryArt::buttonIcon(ButtonIcon::Backup));
    QPushButton* clear =
        button(page, {474, 416, 110, 35}, Tx::tr("一键清除"), LibraryArt::buttonIcon(ButtonIcon::Clear));
    connect(repair, &QPushButton::clicked, this, [this] {
        hideRowPanel(false);
        emit repairCenterRequested();
    });
    connect(backup, &QPushButton::clicked, this, &MainWindow::startBackup);
    connect(clear, &QPushButton::clicked, this, &MainWindow::startClearAll);
}

// The panel is a child of the window, not of the list page, so it can float over everything and is
// positioned in window coordinates. Showing the home page does not hide it by itself; the "返回"
// link does that separately.
void MainWindow::buildRowPanel()
{
    m_panel = new QFrame(this);
    m_panel->setGeometry(0, 0, 80, 111);
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    m_panel->installEventFilter(this);
    const QStringList captions = {ListBehaviour::ToggleBoth(), Tx::tr("删除"), Tx::tr("编辑"),
                                  Tx::tr("预览")};
    // Four buttons at a pitch of 27 start at y 3, 30, 57 and 84. The last one ends at 109, just
    // inside the panel's height of 111.
    for (int i = 0; i < captions.size(); ++i)
        m_panelButtons << button(m_panel, {5, 3 + i * 27, 70, 25}, captions.at(i));
    // The indexes follow the order of the captions above, and rowPanelButton exposes the same
    // numbering. Button 0 gets its caption again at each right click that finds a selection.
    connect(m_panelButtons[0], &QPushButton::clicked, this, &MainWindow::startToggle);
    connect(m_panelButtons[1], &QPushButton::clicked, this, &MainWindow::startRemoval);
    connect(m_panelButtons[2], &QPushButton::clicked, this, &MainWindow::openEntryEditor);
    connect(m_panelButtons[3], &QPushButton::clicked, this, &MainWindow::previewRequested);
    m_panel->hide();
}

// The hooks capture this window, so they must not be called after it is destroyed.
StartupHooks MainWindow::startupHooks()
{
    StartupHooks hooks;
    hooks.showDonationWindow = [this] { showDonationWindow(); };
    hooks.selectLauncher = [this](int entry) {
        // A selection made by the program is not a user's choice: nothing is stored for it.
        const QSignalBlocker quiet(m_launcher);
        m_launcher->setCurrentIndex(entry);
    };
    return hooks;
}

// --- SkinListUi ---

void MainWindow::setBusy(bool busy)
{
    // Override cursors form a stack, so each set needs exactly one restore. Ignoring a repeated
    // state keeps the two paired.
    if (busy == m_busy)
        return;
    // The Delete key and the drag and drop handlers test this flag too, so new input paths should
    // do the same.
    m_busy = busy;
    if (busy) {
        // A job takes rows out one by one; a list that follows its current row would scroll to it
        // and lay itself out again after every row. The selection stays; only the view's cursor goes.
        m_list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_guard->setEngaged(true);
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        m_guard->setEngaged(false);
        QApplication::restoreOverrideCursor();
        // The work is over before the closing report opens: the strip goes with it.
        if (m_progress)
            m_progress->hide();
    }
}

void MainWindow::setStatusText(const QString& text)
{
    m_status->setText(text);
}

void MainWindow::setCountText(const QString& text)
{
    m_count->setText(text);
}

void MainWindow::setEmptyHintVisible(bool visible)
{
    // The list lies under the same area of the page, so a shown hint is also raised above it.
    m_hint->setVisible(visible);
    if (visible)
        m_hint->raise();
}

void MainWindow::hideRowPanel(bool disable)
{
    // With disable set, the panel also stays disabled after hiding, until listRightClicked enables
    // it for a new selection.
    m_panel->hide();
    if (disable)
        m_panel->setEnabled(false);
}

void MainWindow::showHomePage()
{
    m_pages->setCurrentIndex(HomePage);
}

void MainWindow::showListPage()
{
    m_pages->setCurrentIndex(ListPage);
}

void MainWindow::showToast(const QString& text)
{
    ShowToast(text);
}

void MainWindow::activateWindow()
{
    // The qualified call reaches Qt's own function; an unqualified one would call this override
    // again without end. Keyboard focus then goes to the window itself, not to a control.
    QWidget::activateWindow();
    setFocus();
}

int MainWindow::currentPage() const
{
    return m_pages->currentIndex();
}

// Returns row numbers of the application's model in ascending order, whatever the order in the
// view. If the two selected view rows map to 7 and 3, the result is 3, 7. It is empty when nothing
// is selected.
QList<int> MainWindow::selectedRows() const
{
    QList<int> rows;
    // The view shows the filtered rows; the flows work on the store's.
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows << m_filter->mapToSource(index).row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int MainWindow::currentRow() const
{
    // Derived from the selection and not from the view's cursor, which setBusy clears. A negative
    // value means there is no such row, as openEntryEditor expects.
    return ListBehaviour::currentRow(selectedRows());
}

// --- actions ---

void MainWindow::startJob(ListJob* job)
{
    // Takes ownership of the job. If another one is still running, the new job is deleted without
    // being started, so callers must not keep the pointer.
    if (m_job && m_job->isRunning()) {
        delete job;
        return;
    }
    // A QPointer, so it turns null by itself once the finished job is deleted and the check above
    // then lets the next one through.
    m_job = job;
    // Deletion is deferred to the event loop because the job is still executing its own code when
    // it emits finished.
    connect(job, &ListJob::finished, job, &QObject::deleteLater);
    // The strip is made for the first job and reused afterwards. In the 500-high window it covers
    // y 456 to 500 over the full width.
    if (!m_progress) {
        m_progress = new JobProgressStrip(this);
        m_progress->setGeometry(0, height() - 44, width(), 44);
        // Its cancel button stays usable while the rest of the window is busy.
        m_guard->setPassage(m_progress);
    }
    // Connected to the job before the start, so that nothing the job reports from within start()
    // is missed.
    m_progress->follow(job);
    job->start();
}

void MainWindow::startMountRun()
{
    startJob(new MountRun(m_app, *this, this));
}

void MainWindow::startRemoval()
{
    // The selection is read once, here, and handed over as a list. The job does not depend on what
    // the view has selected later on.
    startJob(new SkinRemoval(m_app, *this, selectedRows(), this));
}

void MainWindow::startToggle()
{
    startJob(new SkinToggle(m_app, *this, selectedRows(), this));
}

void MainWindow::startClearAll()
{
    startJob(new ClearAll(m_app, *this, this));
}

void MainWindow::startBackup()
{
    startJob(new SkinBackup(m_app, *this, this));
}

void MainWindow::openEntryEditor()
{
    // Read once, so that the permission check and the row to edit rest on the same selection.
    const QList<int> rows = selectedRows();
    if (!EntryEdit::mayOpen(m_app, rows))
        return;
    hideRowPanel(true);
    const int row = ListBehaviour::currentRow(rows);
    if (row < 0)
        return;
    EntryEditorDialog editor(m_app, row, this);
    // exec() blocks until the dialog closes, which is why the editor can live on the stack.
    editor.exec();
}

void MainWindow::openArchiveListViewer()
{
    hideRowPanel(false);
    if (!m_app.requireGameDir())
        return;
    // An earlier viewer is closed before its pointer is overwritten; afterwards nothing here could
    // reach it.
    closeArchiveListViewer();
    m_viewer = new ArchiveListViewer(m_app.gameDir());
    m_viewer->show();
}

void MainWindow::closeArchiveListViewer()
{
    // The QPointer is null if no viewer was opened or the last one has already been destroyed, and
    // the call then does nothing.
    if (m_viewer)
        m_viewer->close();
}

void MainWindow::showDonationWindow()
{
    DonationWindow donation(this);
    donation.exec();
}

void MainWindow::popupMenu()
{
    QMenu menu(this);
    const QStringList items = MenuItems();
    // The item's position becomes the MenuAction value: 0 is Preferences, 8 is Wardrobe. Adding or
    // moving an entry in MenuItems needs the same change in the enum.
    for (int i = 0; i < items.size(); ++i)
        menu.addAction(items[i], this, [this, i] { emit menuActionTriggered(static_cast<MenuAction>(i)); });
    // exec() wants a screen position, and x() and y() give one because this is a top-level window
    // without a frame. For a window at 100, 200 the menu opens at 610, 230, just below the menu
    // picture.
    menu.exec(QPoint(x() + width() - 90, y() + 30));
}

// --- list events ---

void MainWindow::updateCountFromSelection()
{
    // The total comes from the application's rows, not from the filter, so a search does not lower
    // it. With 5 skins, 2 of them shown and 1 selected, the label gets 5 and 1.
    setCountText(LibraryTexts::countText(m_app.skins().rowCount(), int(selectedRows().size())));
}

void MainWindow::listLeftClicked()
{
    m_panel->hide();
    updateCountFromSelection();
}

// Expects the list to have settled its selection already, which is why eventFilter queues this
// call. The position must be in window coordinates, as the panel is a child of the window.
void MainWindow::listRightClicked(const QPoint& pointer)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        m_panel->hide();
    } else {
        // The caption depends on the rows selected now, so it is set before the panel becomes
        // visible.
        m_panelButtons[0]->setText(ListBehaviour::toggleCaption(m_app.skins(), rows));
        m_panel->move(ListBehaviour::panelPosition(pointer));
        // Undoes an earlier hideRowPanel(true); otherwise the panel would appear with dead
        // buttons.
        m_panel->setEnabled(true);
        m_panel->show();
        m_panel->raise();
    }
    updateCountFromSelection();
}

void MainWindow::listDoubleClicked()
{
    ListBehaviour::revealCurrent(m_app, selectedRows());
}

// Returning true swallows the event, false lets the watched widget handle it as well. List events
// are dealt with first and always passed on; of the rest, left presses and left releases get
// special treatment.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // While busy, the guard has already kept input away from everything watched here.
    const QEvent::Type type = event->type();
    // Filters are installed while the constructor is still building, so events can arrive before
    // the list and the pages exist.
    if (!m_list || !m_pages)
        return QWidget::eventFilter(watched, event); // still being built
    if (watched == m_list->viewport()) {
        // The list settles its selection while it handles the release: a click on empty space, or
        // on one of several selected rows, changes it only then. So the click rules run right
        // after the list has handled the event, and a right click counts at its release.
        if (type == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                QMetaObject::invokeMethod(this, &MainWindow::listLeftClicked, Qt::QueuedConnection);
            } else if (mouse->button() == Qt::RightButton) {
                // Converted now, because the event object is gone by the time the queued call
                // runs.
                const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
                QMetaObject::invokeMethod(
                    this, [this, at] { listRightClicked(at); }, Qt::QueuedConnection);
            }
        } else if (type == QEvent::MouseButtonDblClick && isLeft(event)) {
            // Called directly: the release of the first click has already settled the selection.
            listDoubleClicked();
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress && isLeft(event)) {
        if (watched == m_titleStrip) {
            // The window has no frame to drag, so the platform is asked to move it. The handle is
            // null until the native window has been created.
            if (windowHandle())
                windowHandle()->startSystemMove();
            return true;
        }
        if (watched == m_icon || watched == m_title || watched == m_panel ||
            watched == m_pages->widget(HomePage) || watched == m_pages->widget(ListPage)) {
            // Returning false afterwards keeps the press working as usual for the widget under it.
            hideRowPanel(false);
            return false;
        }
    }
    if (type == QEvent::MouseButtonRelease && isLeft(event)) {
        if (watched == m_menu) {
            popupMenu();
            return true;
        }
        if (watched == m_minimize) {
            hideRowPanel(false);
            showMinimized();
            return true;
        }
        if (watched == m_close) {
            // Checked at each click, so a receiver connected or disconnected later counts. A
            // connected receiver takes over completely: the window then does not close itself.
            if (isSignalConnected(QMetaMethod::fromSignal(&MainWindow::closePictureClicked)))
                emit closePictureClicked();
            else
                close();
            return true;
        }
        if (watched == m_hint) {
            showHomePage();
            startMountRun();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ArchiveListViewer* MainWindow::archiveListViewer() const
{
    // Null before the first opening and again once the viewer has been destroyed.
    return m_viewer;
}

} // namespace quillmark
