#include "maintenance/widgets/packmanagerwindow.h"

#include "gamefolder/gamefolder.h"
#include "library/mountedskins.h"
#include "maintenance/mappack.h"
#include "maintenance/packjob.h"
#include "maintenance/voicepack.h"
#include "settings/makerconfig.h"
#include "ui/desktop.h"
#include "ui/prompter.h"

#include <QClipboard>
#include <QFileInfo>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

namespace {
const QString Caption = QStringLiteral("QuillMark");

QTreeWidget* packList(const QString& kind, const QList<PackCatalog::Entry>& entries, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setGeometry(8, 8, 300, 120);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({kind, QStringLiteral("下载地址")});
    list->header()->resizeSection(0, 120);
    for (const PackCatalog::Entry& e : entries)
        list->addTopLevelItem(new QTreeWidgetItem({e.name, e.url}));
    return list;
}

QLabel* hint(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(8, 132, 300, 36);
    l->setWordWrap(true);
    return l;
}
} // namespace

PackManagerWindow::PackManagerWindow(Services services, Prompter& prompter, Desktop& desktop, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_prompter(prompter), m_desktop(desktop),
      m_job(new PackJob(this))
{
    setWindowTitle(QStringLiteral("地图语音管理器"));
    setFixedSize(325, 300);
    setModal(true);
    const MakerConfig maker(m_services.runDir);
    m_maps = PackCatalog::Maps(maker);
    m_voices = PackCatalog::Voices(maker);

    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(0, 0, 325, 250);

    auto* mapTab = new QWidget;
    m_mapList = packList(QStringLiteral("地图"), m_maps, mapTab);
    hint(QStringLiteral("不提供下载，双击即可打开下载地址，下载完成后，点击「挂载地图」按钮即可。"), mapTab);
    m_mapStatus = new QLabel(mapTab);
    m_mapStatus->setGeometry(8, 176, 140, 21);
    m_mountMap = new QPushButton(QStringLiteral("挂载地图"), mapTab);
    m_mountMap->setGeometry(150, 172, 75, 27);
    m_clearMap = new QPushButton(QStringLiteral("清除地图"), mapTab);
    m_clearMap->setGeometry(232, 172, 75, 27);
    m_tabs->addTab(mapTab, QStringLiteral("挂载地图"));

    auto* voiceTab = new QWidget;
    m_voiceList = packList(QStringLiteral("语音"), m_voices, voiceTab);
    hint(QStringLiteral("不提供下载，双击即可打开下载地址，下载完成后，点击「挂载语音」按钮即可。"),
         voiceTab);
    m_voiceStatus = new QLabel(voiceTab);
    m_voiceStatus->setGeometry(8, 176, 140, 21);
    m_mountVoice = new QPushButton(QStringLiteral("挂载语音"), voiceTab);
    m_mountVoice->setGeometry(150, 172, 75, 27);
    m_clearVoice = new QPushButton(QStringLiteral("清除语音"), voiceTab);
    m_clearVoice->setGeometry(232, 172, 75, 27);
    m_tabs->addTab(voiceTab, QStringLiteral("挂载语音"));

    auto* noticeTab = new QWidget;
    auto* title = new QLabel(QStringLiteral("地图语音管理器"), noticeTab);
    title->setGeometry(8, 8, 300, 24);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    auto* notice = new QLabel(
        QStringLiteral(
            "使用本工具之前请确认是否挂载过类似的地图或语音，若挂载过请恢复到原装，否则可能会出现一些"
            "无法预知的错误。\n另外，在挂载过程中请勿乱点，容易卡死导致挂载失败从而有可能导致游戏"
            "崩溃。"),
        noticeTab);
    notice->setGeometry(8, 40, 300, 160);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_tabs->addTab(noticeTab, QStringLiteral("使用须知"));

    m_progress = new QProgressBar(this);
    m_progress->setGeometry(8, 256, 309, 16);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_status->setGeometry(8, 276, 309, 20);

    connect(m_mountMap, &QPushButton::clicked, this, &PackManagerWindow::mountMap);
    connect(m_clearMap, &QPushButton::clicked, this, &PackManagerWindow::clearMap);
    connect(m_mountVoice, &QPushButton::clicked, this, &PackManagerWindow::mountVoice);
    connect(m_clearVoice, &QPushButton::clicked, this, &PackManagerWindow::clearVoice);
    connect(m_mapList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_mapList->currentItem() && m_mapList->currentItem()->isSelected())
            openMapPage(m_mapList->indexOfTopLevelItem(m_mapList->currentItem()));
    });
    connect(m_voiceList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_voiceList->currentItem() && m_voiceList->currentItem()->isSelected())
            openVoicePage(m_voiceList->indexOfTopLevelItem(m_voiceList->currentItem()));
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { m_progress->setVisible(tab == 1); });
    connect(m_job, &PackJob::progress, m_progress, &QProgressBar::setValue);

    m_mapStatus->setText(MapPack::Status(m_services.runDir));
    m_voiceStatus->setText(VoicePack::Status(m_services.runDir));
    // One voice pack at a time: it must be cleared before another is mounted.
    m_mountVoice->setEnabled(m_voiceStatus->text() == VoicePack::NotMounted);
    m_tabs->setCurrentIndex(2);
    m_progress->setVisible(false);
}

PackManagerWindow::~PackManagerWindow()
{
    m_job->wait();
}

void PackManagerWindow::reject()
{
    if (m_job->running())
        return;
    QDialog::reject();
}

void PackManagerWindow::ShowOpeningMessage(Prompter& prompter)
{
    prompter.message(Prompter::Icon::Information, Caption, OpeningMessage);
}

void PackManagerWindow::pause(int ms)
{
    // Keeps the window painting and its events flowing, so the status text shows first.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void PackManagerWindow::setBusy(bool busy, bool onTop)
{
    setEnabled(!busy);
    // On the native window: changing the widget's own flags hides and re-shows it, and hiding a
    // dialog ends its exec(), which would close the window in the middle of the job.
    if (QWindow* window = windowHandle(); window && isVisible())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void PackManagerWindow::fail(const QString& error)
{
    m_prompter.message(Prompter::Icon::Error, Caption, error);
}

void PackManagerWindow::openMapPage(int row)
{
    if (row < 0 || row >= m_maps.size())
        return;
    m_desktop.openUrl(QUrl(m_maps[row].url));
}

void PackManagerWindow::openVoicePage(int row)
{
    if (row < 0 || row >= m_voices.size())
        return;
    QGuiApplication::clipboard()->setText(m_voices[row].code);
    m_prompter.message(Prompter::Icon::Information, Caption,
                       QStringLiteral("下载需要密码，密码已自动复制。"));
    m_desktop.openUrl(QUrl(m_voices[row].url));
}

void PackManagerWindow::mountMap()
{
    const QStringList files = m_prompter.pickFiles(QStringLiteral("选择后缀名为「map」的文件"),
                                                   QStringLiteral("MAP文件|*.map"));
    if (files.isEmpty())
        return;
    m_status->setText(QStringLiteral("勿动！正在挂载……"));
    m_mountMap->setEnabled(false);
    m_clearMap->setEnabled(false);
    pause(500);
    // A map archive can be large: the copy runs as a job while the window keeps painting.
    setBusy(true, true);
    const QString gameDir = m_services.gameDir ? m_services.gameDir() : QString();
    const QString runDir = m_services.runDir;
    const QString chosen = files.first();
    const auto enable = m_services.enableOperation;
    const qint64 intent = m_services.beginPack
                              ? m_services.beginPack(QStringLiteral("map:") + QFileInfo(chosen).fileName(),
                                                     MapPack::Status(runDir) != MapPack::NotMounted)
                              : 0;
    connect(
        m_job, &PackJob::finished, this,
        [this, intent](const PackOutcome& r) {
            if (m_services.endPack)
                m_services.endPack(intent, r.ok);
            setBusy(false, false);
            m_status->clear();
            m_mountMap->setEnabled(true);
            m_clearMap->setEnabled(true);
            if (!r.ok) {
                fail(r.error);
            } else {
                m_mapStatus->setText(r.name);
                if (m_services.toast)
                    m_services.toast(QStringLiteral("「") + r.name + QStringLiteral("」地图包挂载成功。"));
            }
            emit actionDone(r);
        },
        Qt::SingleShotConnection);
    m_job->start([gameDir, runDir, chosen, enable](const std::function<void(int)>&) {
        return MapPack::Mount(gameDir, runDir, chosen, enable);
    });
}

void PackManagerWindow::clearMap()
{
    if (m_mapStatus->text() == MapPack::NotMounted &&
        !m_prompter.askYesNo(Prompter::Icon::Question, Caption,
                             QStringLiteral("未检测到你挂载任何地图包，是否仍要清除地图包？")))
        return;
    m_status->setText(QStringLiteral("勿动！正在清除……"));
    pause(500);
    const QString shown = m_mapStatus->text();
    const QString gameDir = m_services.gameDir ? m_services.gameDir() : QString();
    if (gameDir.isEmpty()) {
        m_status->clear();
        fail(GameFolder::NoGameDirMessage);
        return;
    }
    const bool cleared = MapPack::Clear(m_services.runDir, [this, gameDir](const QString& f) {
        return m_services.uninstallSkin && !gameDir.isEmpty() ? m_services.uninstallSkin(f) : 0;
    });
    if (cleared) {
        if (m_services.toast)
            m_services.toast(QStringLiteral("「") + shown + QStringLiteral("」地图包清除成功。"));
        m_mapStatus->setText(MapPack::Status(m_services.runDir));
    }
    m_status->clear();
}

void PackManagerWindow::mountVoice()
{
    const QStringList files = m_prompter.pickFiles(QStringLiteral("选择后缀名为「sou」的文件"),
                                                   QStringLiteral("SOU文件|*.sou"));
    if (files.isEmpty())
        return;
    m_status->setText(QStringLiteral("勿动！正在挂载……"));
    setBusy(true, false);
    pause(500);
    setBusy(true, true);
    const QString gameDir = m_services.gameDir ? m_services.gameDir() : QString();
    const QString runDir = m_services.runDir;
    const QString sou = files.first();
    const qint64 intent =
        m_services.beginPack ? m_services.beginPack(MountedSkins::voicePackIntent(VoicePack::NameOf(sou)),
                                                    VoicePack::Status(runDir) != VoicePack::NotMounted)
                             : 0;
    connect(
        m_job, &PackJob::finished, this,
        [this, intent](const PackOutcome& r) {
            if (m_services.endPack)
                m_services.endPack(intent, r.ok);
            setBusy(true, false);
            m_status->clear();
            setEnabled(true);
            if (!r.ok) {
                m_progress->setValue(0);
                fail(r.error);
                emit actionDone(r);
                return;
            }
            m_voiceStatus->setText(r.name);
            m_mountVoice->setEnabled(false);
            if (m_services.toast)
                m_services.toast(QStringLiteral("「") + r.name + QStringLiteral("」语音包挂载成功。"));
            pause(500);
            m_progress->setValue(0);
            emit actionDone(r);
        },
        Qt::SingleShotConnection);
    m_job->start([gameDir, runDir, sou](const std::function<void(int)>& progress) {
        return VoicePack::Mount(gameDir, runDir, sou, progress);
    });
}

void PackManagerWindow::clearVoice()
{
    if (m_voiceStatus->text() == VoicePack::NotMounted &&
        !m_prompter.askYesNo(Prompter::Icon::Question, Caption,
                             QStringLiteral("未检测到你挂载任何语音包，是否仍要清除语音包？")))
        return;
    m_status->setText(QStringLiteral("勿动！正在清除……"));
    setBusy(true, false);
    pause(500);
    const QString gameDir = m_services.gameDir ? m_services.gameDir() : QString();
    const QString runDir = m_services.runDir;
    const QString shown = m_voiceStatus->text();
    connect(
        m_job, &PackJob::finished, this,
        [this](const PackOutcome& r) {
            m_status->clear();
            setEnabled(true);
            if (!r.ok) {
                m_progress->setValue(0);
                fail(r.error);
                emit actionDone(r);
                return;
            }
            m_mountVoice->setEnabled(true);
            if (m_services.toast)
                m_services.toast(QStringLiteral("「") + r.name + QStringLiteral("」语音包清除成功。"));
            m_voiceStatus->setText(VoicePack::NotMounted);
            pause(500);
            m_progress->setValue(0);
            emit actionDone(r);
        },
        Qt::SingleShotConnection);
    m_job->start([gameDir, runDir, shown](const std::function<void(int)>& progress) {
        return VoicePack::Clear(gameDir, runDir, shown, progress);
    });
}
