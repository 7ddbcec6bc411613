/*
 * Lays out a fixed-size modal dialog with three tabs (maps, voices, notice) and hands clicks,
 * double clicks and dropped files to m_flow. m_flow answers through the private PackManagerUi
 * overrides, which only change labels, buttons, the progress bar, the clipboard or the toast.
 * Those overrides use the control pointers directly, so the constructor calls m_flow.open() only
 * after every control exists. Both ways of closing the dialog ask m_flow.mayClose() first.
 */
#include "quillmark/maintenance/widgets/packmanagerwindow.h"
#include "quillmark/kit/droppedfiles.h"

#include "quillmark/maintenance/mappack.h"
#include "quillmark/maintenance/voicepack.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWindow>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(PackManagerWindow)
};

// The stored "not mounted" value in the interface language.
QString statusText(const QString& stored)
{
    // The stored Chinese text is itself the lookup key, in the "PackStatus" context under which
    // VoicePack::NotMounted is marked for translation. With no translation loaded, Qt returns the
    // key unchanged.
    return QCoreApplication::translate("PackStatus", stored.toUtf8().constData());
}
QTreeWidget* packList(const QString& kind, const QList<PackCatalog::Entry>& entries, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setGeometry(8, 8, 496, 130);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({kind, Tx::tr("下载地址")});
    list->header()->resizeSection(0, 150);
    // Rows keep the order of `entries`, because the double-click handlers send a row's index back
    // to m_flow. Sorting or filtering this list would open the wrong page.
    for (const PackCatalog::Entry& e : entries)
        list->addTopLevelItem(new QTreeWidgetItem({e.name, e.url}));
    return list;
}

QLabel* hint(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(8, 142, 496, 36);
    l->setWordWrap(true);
    return l;
}
} // namespace

// The toast is moved out first, then the PackManager::Services part of `services` is moved into
// m_flow. m_flow receives *this here, while the control pointers are still unset.
PackManagerWindow::PackManagerWindow(Services services, Prompter& prompter, Desktop& desktop, QWidget* parent)
    : QDialog(parent), m_toast(std::move(services.toast)),
      m_flow(std::move(static_cast<PackManager::Services&>(services)), *this, prompter, desktop)
{
    setWindowTitle(Tx::tr("地图语音管理器"));
    setFixedSize(520, 330);
    setModal(true);
    setAcceptDrops(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(0, 0, 520, 270);

    // Created without a parent: addTab() below hands the page to the tab widget, which then owns
    // it and the controls on it. The other two pages work the same way.
    auto* mapTab = new QWidget;
    m_mapList = packList(Tx::tr("地图"), m_flow.maps(), mapTab);
    hint(Tx::tr("不提供下载，双击即可打开下载地址，下载完成后，点击「挂载地图」按钮即可。"), mapTab);
    m_mapStatus = new QLabel(mapTab);
    m_mapStatus->setGeometry(8, 190, 300, 21);
    m_mountMap = new QPushButton(Tx::tr("挂载地图"), mapTab);
    m_mountMap->setGeometry(316, 186, 90, 27);
    m_clearMap = new QPushButton(Tx::tr("清除地图"), mapTab);
    m_clearMap->setGeometry(414, 186, 90, 27);
    m_tabs->addTab(mapTab, Tx::tr("挂载地图"));

    auto* voiceTab = new QWidget;
    m_voiceList = packList(Tx::tr("语音"), m_flow.voices(), voiceTab);
    hint(Tx::tr("不提供下载，双击即可打开下载地址，下载完成后，点击「挂载语音」按钮即可。"), voiceTab);
    m_voiceStatus = new QLabel(voiceTab);
    m_voiceStatus->setGeometry(8, 190, 300, 21);
    m_mountVoice = new QPushButton(Tx::tr("挂载语音"), voiceTab);
    m_mountVoice->setGeometry(316, 186, 90, 27);
    m_clearVoice = new QPushButton(Tx::tr("清除语音"), voiceTab);
    m_clearVoice->setGeometry(414, 186, 90, 27);
    m_tabs->addTab(voiceTab, Tx::tr("挂载语音"));

    auto* noticeTab = new QWidget;
    auto* title = new QLabel(Tx::tr("地图语音管理器"), noticeTab);
    title->setGeometry(8, 8, 496, 24);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    auto* notice = new QLabel(
        Tx::tr("使用本工具之前请确认是否挂载过类似的地图或语音，若挂载过请恢复到原装，否则可能会出现一些"
               "无法预知的错误。\n另外，在挂载过程中请勿乱点，容易卡死导致挂载失败从而有可能导致游戏"
               "崩溃。"),
        noticeTab);
    notice->setGeometry(8, 40, 496, 180);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_tabs->addTab(noticeTab, Tx::tr("使用须知"));

    m_progress = new QProgressBar(this);
    m_progress->setGeometry(8, 278, 504, 16);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_status->setGeometry(8, 302, 504, 20);

    connect(m_mountMap, &QPushButton::clicked, &m_flow, &PackManager::mountMap);
    connect(m_clearMap, &QPushButton::clicked, &m_flow, &PackManager::clearMap);
    connect(m_mountVoice, &QPushButton::clicked, &m_flow, &PackManager::mountVoice);
    connect(m_clearVoice, &QPushButton::clicked, &m_flow, &PackManager::clearVoice);
    // Opens a page only when the current row is also selected. Its index among the top-level items
    // equals the entry's index in m_flow.maps().
    connect(m_mapList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_mapList->currentItem() && m_mapList->currentItem()->isSelected())
            m_flow.openMapPage(m_mapList->indexOfTopLevelItem(m_mapList->currentItem()));
    });
    connect(m_voiceList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_voiceList->currentItem() && m_voiceList->currentItem()->isSelected())
            m_flow.openVoicePage(m_voiceList->indexOfTopLevelItem(m_voiceList->currentItem()));
    });
    // The bar shows on tab 1, the voice page, and is hidden on the other two. The number depends
    // on the order of the addTab() calls above, as do the indexes in dropEvent().
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { m_progress->setVisible(tab == 1); });

    // Comes after the controls and connections are set up, since the flow may call the overrides
    // from here on.
    m_flow.open();
    m_tabs->setCurrentIndex(2);
    m_progress->setVisible(false);
}

// m_flow is the last member declared, so it is destroyed first, while m_toast and the child
// widgets still exist.
PackManagerWindow::~PackManagerWindow() = default;

void PackManagerWindow::reject()
{
    // The Escape key also arrives here. When mayClose() says no, nothing happens and exec() keeps
    // running.
    if (m_flow.mayClose())
        QDialog::reject();
}

void PackManagerWindow::closeEvent(QCloseEvent* event)
{
    // When closing is allowed, the base handler calls reject() on a visible dialog, so mayClose()
    // is asked a second time on this path.
    if (m_flow.mayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void PackManagerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // What is being dragged is examined only here; dragMoveEvent() then just checks again that no
    // action has started.
    if (!m_flow.busy() && !PackManager::droppedPack(droppedFiles(event->mimeData())).isEmpty())
        event->acceptProposedAction();
}

void PackManagerWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_flow.busy())
        event->acceptProposedAction();
}

void PackManagerWindow::dropEvent(QDropEvent* event)
{
    // The paths are copied out now because the mime data belongs to the drag and may be gone when
    // the queued call below runs.
    const QStringList paths = droppedFiles(event->mimeData());
    const QString pack = PackManager::droppedPack(paths);
    if (pack.isEmpty())
        return;
    event->acceptProposedAction();
    // The suffix is compared in lower case: "a.MAP" gives "map" and shows tab 0, while "a.sou"
    // shows tab 1.
    m_tabs->setCurrentIndex(QFileInfo(pack).suffix().toLower() == QLatin1String("map") ? 0 : 1);
    // The offer asks a question: let the drag finish first.
    QMetaObject::invokeMethod(
        this, [this, paths] { m_flow.offerDropped(paths); }, Qt::QueuedConnection);
}

void PackManagerWindow::setStatusText(const QString& text)
{
    m_status->setText(text);
}

void PackManagerWindow::setMapStatus(const QString& text)
{
    // Only the stored "not mounted" value is translated; any other text is a pack's name and is
    // shown as it stands.
    m_mapStatus->setText(text == MapPack::NotMounted ? statusText(text) : text);
}

void PackManagerWindow::setVoiceStatus(const QString& text)
{
    m_voiceStatus->setText(text == VoicePack::NotMounted ? statusText(text) : text);
}

void PackManagerWindow::setMapButtonsEnabled(bool enabled)
{
    m_mountMap->setEnabled(enabled);
    m_clearMap->setEnabled(enabled);
}

void PackManagerWindow::setMountVoiceEnabled(bool enabled)
{
    // Only the mount button changes; the clear button beside it keeps its state.
    m_mountVoice->setEnabled(enabled);
}

void PackManagerWindow::setBusy(bool busy)
{
    // Disabling the dialog disables everything in it. Enabling it again does not revive a button
    // that was switched off by itself through setMapButtonsEnabled() or setMountVoiceEnabled().
    setEnabled(!busy);
}

void PackManagerWindow::setOnTop(bool onTop)
{
    // On the native window: changing the widget's own flags hides and re-shows it, and hiding a
    // dialog ends its exec(), which would close the window in the middle of the job.
    if (QWindow* window = windowHandle(); window && isVisible())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void PackManagerWindow::setProgress(int percent)
{
    // QProgressBar ignores a value outside the 0..100 range set in the constructor, leaving the
    // bar where it was.
    m_progress->setValue(percent);
}

void PackManagerWindow::copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void PackManagerWindow::showToast(const QString& text)
{
    // The toast is optional, and calling an empty std::function would throw.
    if (m_toast)
        m_toast(text);
}

} // namespace quillmark
