/*
 * Carries out the mount and clear actions: each is refused while another runs, asks what it must,
 * marks the manager busy and does its work in a timer callback after a short pause. Mounts and the
 * voice clear go through one shared PackJob and end in a single-shot slot, while the map clear
 * runs directly on the window's thread. begin() sets the busy flag that keeps the actions apart,
 * and end() releases it. The cached statuses decide which questions are asked and are renewed when
 * an action succeeds.
 */
#include "quillmark/maintenance/packmanager.h"

#include "common/gamefolder/gamefolder.h"
#include "common/settings/makerconfig.h"
#include "common/ui/desktop.h"
#include "common/ui/desktopfallback.h"
#include "common/ui/prompter.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/maintenance/mappack.h"
#include "quillmark/maintenance/packjob.h"
#include "quillmark/maintenance/packmanagerui.h"
#include "quillmark/maintenance/voicepack.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(PackManager)
};
const QString Caption = QStringLiteral("QuillMark");
QString Mounting()
{
    return Tx::tr("勿动！正在挂载……");
}
QString Clearing()
{
    return Tx::tr("勿动！正在清除……");
}
} // namespace

PackManager::PackManager(Services services, PackManagerUi& ui, Prompter& prompter, Desktop& desktop,
                         QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_ui(ui), m_prompter(prompter), m_desktop(desktop),
      m_job(new PackJob(this))
{
    // The maker settings are read once here, so a later change to them shows only in a new
    // manager. The path comes from m_services because `services` has already been moved from.
    const MakerConfig maker(m_services.runDir);
    m_maps = PackCatalog::Maps(maker);
    m_voices = PackCatalog::Voices(maker);
    connect(m_job, &PackJob::progress, this, [this](int percent) { m_ui.setProgress(percent); });
}

PackManager::~PackManager()
{
    // The job is a child object, deleted only by the QObject base after this class's members are
    // gone. Waiting here ends the work while they still exist.
    m_job->wait();
}

void PackManager::showOpeningMessage(Prompter& prompter)
{
    prompter.message(Prompter::Icon::Information, Caption, OpeningMessage());
}

void PackManager::open()
{
    m_mapStatus = MapPack::Status(m_services.runDir);
    m_voiceStatus = VoicePack::Status(m_services.runDir);
    m_ui.setMapStatus(m_mapStatus);
    m_ui.setVoiceStatus(m_voiceStatus);
    // One voice pack at a time: it must be cleared before another is mounted.
    m_ui.setMountVoiceEnabled(m_voiceStatus == VoicePack::NotMounted);
}

QString PackManager::gameDir() const
{
    // Gives an empty text when no provider is wired in; clearMap() tests for that itself, the
    // mounts pass it on.
    return m_services.gameDir ? m_services.gameDir() : QString();
}

bool PackManager::refuseWhileBusy()
{
    if (!m_busy)
        return false;
    m_prompter.message(Prompter::Icon::Information, Caption, BusyMessage());
    return true;
}

bool PackManager::mayClose()
{
    return !refuseWhileBusy();
}

void PackManager::begin(const QString& statusText)
{
    // Set before the pause, not when the work starts, so a second click during the pause is
    // already refused.
    m_busy = true;
    m_ui.setStatusText(statusText);
    // The bar shows the last action's end (100 after a success) until the next one starts.
    m_ui.setProgress(0);
}

void PackManager::end(const PackOutcome& outcome)
{
    // The flag drops before the signal, so a slot of actionDone() can start another action or
    // close the window.
    m_busy = false;
    emit actionDone(outcome);
}

void PackManager::fail(const QString& error)
{
    m_prompter.message(Prompter::Icon::Error, Caption, error);
}

void PackManager::openMapPage(int row)
{
    if (row < 0 || row >= m_maps.size())
        return;
    DesktopFallback::openUrl(m_desktop, m_prompter, QUrl(m_maps[row].url));
}

void PackManager::openVoicePage(int row)
{
    if (row < 0 || row >= m_voices.size())
        return;
    m_ui.copyToClipboard(m_voices[row].code);
    m_prompter.message(Prompter::Icon::Information, Caption, Tx::tr("下载需要密码，密码已自动复制。"));
    DesktopFallback::openUrl(m_desktop, m_prompter, QUrl(m_voices[row].url));
}

qint64 PackManager::openIntent(const QString& name, bool packWasMounted)
{
    // 0 stands for "no intent opened". closeIntent() passes it on unchanged if only endPack is
    // wired in.
    return m_services.beginPack ? m_services.beginPack(name, packWasMounted) : 0;
}

void PackManager::closeIntent(qint64 intent, bool done)
{
    if (m_services.endPack)
        m_services.endPack(intent, done);
}

void PackManager::mountMap()
{
    if (refuseWhileBusy())
        return;
    const QStringList files =
        m_prompter.pickFiles(Tx::tr("选择后缀名为「map」的文件"), Tx::tr("MAP文件|*.map"));
    if (!files.isEmpty())
        mountMapFile(files.first());
}

void PackManager::mountMapFile(const QString& path)
{
    if (refuseWhileBusy())
        return;
    // Only the map buttons go grey; the rest of the window stays usable (and answers with
    // BusyMessage() until the map is in).
    begin(Mounting());
    m_ui.setMapButtonsEnabled(false);
    // The path is copied into the callback, since the caller's reference need not live until the
    // timer fires.
    QTimer::singleShot(PauseMs, this, [this, chosen = path] {
        m_ui.setOnTop(true);
        // The intent is opened before the job starts, so an interrupted mount leaves a record.
        // Whether a map was there is read afresh from the settings, not taken from m_mapStatus.
        const qint64 intent = openIntent(MountedSkins::mapPackIntent(QFileInfo(chosen).fileName()),
                                         MapPack::Status(m_services.runDir) != MapPack::NotMounted);
        // Connected before start() so the end cannot be missed. The job is shared with the voice
        // actions, so a lasting connection would also run this slot after theirs.
        connect(
            m_job, &PackJob::finished, this,
            [this, intent](const PackOutcome& r) {
                // The intent is closed, and the window taken off the top, before any error message
                // is shown.
                closeIntent(intent, r.ok);
                m_ui.setOnTop(false);
                m_ui.setStatusText({});
                m_ui.setMapButtonsEnabled(true);
                if (!r.ok) {
                    fail(r.error);
                } else {
                    m_mapStatus = r.name;
                    m_ui.setMapStatus(r.name);
                    m_ui.showToast(Tx::tr("「") + r.name + Tx::tr("」地图包挂载成功。"));
                }
                end(r);
            },
            Qt::SingleShotConnection);
        // gameDir() is evaluated here on the window's thread and the rest is copied, so the worker
        // reads no member of this object. `enable` is handed to code on the worker thread. The
        // progress callback is ignored, so the bar stays at 0 during a map copy.
        m_job->start([gameDir = gameDir(), runDir = m_services.runDir, chosen,
                      enable = m_services.enableOperation](const std::function<void(int)>&) {
            return MapPack::Mount(gameDir, runDir, chosen, enable);
        });
    });
}

QString PackManager::droppedPack(const QStringList& paths)
{
    for (const QString& path : paths) {
        // suffix() is the part after the last dot, so "a.b.MAP" counts as a map. The first match
        // in the given order wins and later packs in the same drop are ignored.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("map") || suffix == QLatin1String("sou"))
            return path;
    }
    return {};
}

bool PackManager::offerDropped(const QStringList& paths)
{
    const QString path = droppedPack(paths);
    // The pack test comes first, so dropping unrelated files during an action stays silent. A pack
    // dropped while busy brings up the busy message and also returns false.
    if (path.isEmpty() || refuseWhileBusy())
        return false;
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo(path).suffix().toLower() == QLatin1String("map")) {
        if (m_prompter.askYesNo(Prompter::Icon::Question, Caption,
                                Tx::tr("是否把「%1」作为地图包挂载？").arg(name)))
            mountMapFile(path);
        // The result says that the pack was offered, not mounted, so it is true after a "no" as
        // well.
        return true;
    }
    // mountVoiceFile() does not look at m_voiceStatus, so a second voice pack has to be turned
    // away here.
    if (m_voiceStatus != VoicePack::NotMounted) {
        m_prompter.message(
            Prompter::Icon::Warning, Caption,
            Tx::tr("已挂载语音包「%1」，请先清除语音包再挂载「%2」。").arg(m_voiceStatus, name));
        return true;
    }
    if (m_prompter.askYesNo(Prompter::Icon::Question, Caption,
                            Tx::tr("是否把「%1」作为语音包挂载？").arg(name)))
        mountVoiceFile(path);
    return true;
}

void PackManager::clearMap()
{
    if (refuseWhileBusy())
        return;
    // The question appears only when no map is known. A "yes" still runs the whole clear, and a
    // "no" leaves before begin(), so no busy flag needs releasing.
    if (m_mapStatus == MapPack::NotMounted &&
        !m_prompter.askYesNo(Prompter::Icon::Question, Caption,
                             Tx::tr("未检测到你挂载任何地图包，是否仍要清除地图包？")))
        return;
    begin(Clearing());
    QTimer::singleShot(PauseMs, this, [this] {
        const QString shown = m_mapStatus;
        const QString game = gameDir();
        PackOutcome r;
        // Without a game folder nothing is uninstalled and the stored name stays. This path still
        // goes through end(), otherwise the manager would remain busy.
        if (game.isEmpty()) {
            m_ui.setStatusText({});
            fail(GameFolder::NoGameDirMessage());
            r.error = GameFolder::NoGameDirMessage();
            end(r);
            return;
        }
        // An unwired uninstallSkin answers 0, which is not the 1 that confirms a removal, so the
        // clear fails and the map stays shown as mounted.
        const PackOutcome cleared = MapPack::Clear(m_services.runDir, [this](const QString& f) {
            return m_services.uninstallSkin ? m_services.uninstallSkin(f) : 0;
        });
        r.ok = cleared.ok;
        r.error = cleared.error;
        r.name = shown;
        if (!r.ok)
            fail(r.error);
        if (r.ok) {
            m_ui.showToast(Tx::tr("「") + shown + Tx::tr("」地图包清除成功。"));
            // Reread from the settings, so the label shows what is really stored after the clear.
            m_mapStatus = MapPack::Status(m_services.runDir);
            m_ui.setMapStatus(m_mapStatus);
        }
        m_ui.setStatusText({});
        end(r);
    });
}

void PackManager::mountVoice()
{
    if (refuseWhileBusy())
        return;
    const QStringList files =
        m_prompter.pickFiles(Tx::tr("选择后缀名为「sou」的文件"), Tx::tr("SOU文件|*.sou"));
    if (!files.isEmpty())
        mountVoiceFile(files.first());
}

void PackManager::mountVoiceFile(const QString& path)
{
    if (refuseWhileBusy())
        return;
    begin(Mounting());
    // Unlike a map mount, which greys only the map buttons, a voice mount blocks input to the
    // whole window.
    m_ui.setBusy(true);
    QTimer::singleShot(PauseMs, this, [this, sou = path] {
        m_ui.setOnTop(true);
        const qint64 intent = openIntent(MountedSkins::voicePackIntent(VoicePack::NameOf(sou)),
                                         VoicePack::Status(m_services.runDir) != VoicePack::NotMounted);
        connect(
            m_job, &PackJob::finished, this,
            [this, intent](const PackOutcome& r) {
                closeIntent(intent, r.ok);
                m_ui.setOnTop(false);
                m_ui.setStatusText({});
                m_ui.setBusy(false);
                // A failure resets the bar and ends at once; only a success takes the closing
                // pause below.
                if (!r.ok) {
                    m_ui.setProgress(0);
                    fail(r.error);
                    end(r);
                    return;
                }
                m_voiceStatus = r.name;
                m_ui.setVoiceStatus(r.name);
                // Keeps to one voice pack at a time: the button stays off until clearVoice()
                // succeeds.
                m_ui.setMountVoiceEnabled(false);
                m_ui.showToast(Tx::tr("「") + r.name + Tx::tr("」语音包挂载成功。"));
                // A finished pack leaves the bar full, not back at 0 as if nothing had happened.
                m_ui.setProgress(100);
                // m_busy stays set through this pause although the window already takes input, so
                // an action clicked within these 500 ms gets the busy message. `r` is copied
                // because the signal's reference ends with the slot.
                QTimer::singleShot(PauseMs, this, [this, r] { end(r); });
            },
            Qt::SingleShotConnection);
        m_job->start([gameDir = gameDir(), runDir = m_services.runDir, sou](const auto& progress) {
            return VoicePack::Mount(gameDir, runDir, sou, progress);
        });
    });
}

void PackManager::clearVoice()
{
    if (refuseWhileBusy())
        return;
    if (m_voiceStatus == VoicePack::NotMounted &&
        !m_prompter.askYesNo(Prompter::Icon::Question, Caption,
                             Tx::tr("未检测到你挂载任何语音包，是否仍要清除语音包？")))
        return;
    begin(Clearing());
    m_ui.setBusy(true);
    // No intent is opened here, as the journal covers mounts only. The slot is again connected
    // before start() and fires once.
    QTimer::singleShot(PauseMs, this, [this] {
        connect(
            m_job, &PackJob::finished, this,
            [this](const PackOutcome& r) {
                m_ui.setStatusText({});
                m_ui.setBusy(false);
                if (!r.ok) {
                    m_ui.setProgress(0);
                    fail(r.error);
                    end(r);
                    return;
                }
                m_ui.setMountVoiceEnabled(true);
                m_ui.showToast(Tx::tr("「") + r.name + Tx::tr("」语音包清除成功。"));
                // Set directly, where clearMap() rereads the settings. From here on offerDropped()
                // accepts a ".sou" again once the action has ended.
                m_voiceStatus = VoicePack::NotMounted;
                m_ui.setVoiceStatus(m_voiceStatus);
                // A finished pack leaves the bar full, not back at 0 as if nothing had happened.
                m_ui.setProgress(100);
                QTimer::singleShot(PauseMs, this, [this, r] { end(r); });
            },
            Qt::SingleShotConnection);
        // The shown name is copied on the window's thread, so the worker does not read
        // m_voiceStatus while the window may use it.
        m_job->start(
            [gameDir = gameDir(), runDir = m_services.runDir, shown = m_voiceStatus](const auto& progress) {
                return VoicePack::Clear(gameDir, runDir, shown, progress);
            });
    });
}

} // namespace quillmark
