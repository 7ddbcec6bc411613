#pragma once

#include "quillmark/maintenance/packcatalog.h"
#include "quillmark/maintenance/packoutcome.h"

#include <QCoreApplication>
#include <QObject>
#include <functional>

namespace qmk {
class Desktop;
class Prompter;
} // namespace qmk

namespace quillmark {

class PackJob;
class PackManagerUi;

// The map and voice pack manager's actions: mount and clear a map pack, mount and clear a voice
// pack, open a pack's download page. Decides what to ask, what to run and what to show; the
// window lays out its controls, forwards clicks here and renders through PackManagerUi.
//
// A long action (the map copy, the voice unpack and copy, the voice clear) runs as a PackJob off
// the window's thread. The short pauses before and after it are timers, so the window keeps
// painting. One action runs at a time: while one runs, another action or a close is answered
// with BusyMessage.
class PackManager final : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        QString runDir;
        std::function<QString()> gameDir;
        std::function<int(const QString& fileName, int on)> enableOperation;
        std::function<int(const QString& fileName)> uninstallSkin;
        // The change journal around a pack mount: an intent before the job, closed after it.
        std::function<qint64(const QString& intentName, bool packWasMounted)> beginPack;
        std::function<void(qint64 intent, bool done)> endPack;
    };

    inline static QString OpeningMessage()
    {
        return QCoreApplication::translate(
            "PackManager", "挂载过程中若出现（未响应），属于正常现象，请勿乱动，稍等片刻即可挂载成功。");
    }
    inline static QString BusyMessage()
    {
        return QCoreApplication::translate("PackManager", "正在挂载或清除，请等待当前操作完成。");
    }
    // The pause before the long work, so the status text shows first, and after a voice action
    // before the progress bar goes back to 0.
    static constexpr int PauseMs = 500;

    PackManager(Services services, PackManagerUi& ui, qmk::Prompter& prompter, qmk::Desktop& desktop,
                QObject* parent = nullptr);
    ~PackManager() override;

    // The opening message, shown before the window is (the window's opener calls it).
    static void showOpeningMessage(qmk::Prompter& prompter);

    // Fills the status labels from the settings file; a mounted voice pack disables "挂载语音".
    void open();

    void mountMap();
    void clearMap();
    void mountVoice();
    // Mounts the given ".map" / ".sou" file the way mountMap() / mountVoice() mount a picked one.
    void mountMapFile(const QString& path);
    void mountVoiceFile(const QString& path);
    // Files dropped on the window: the first ".map" or ".sou" among them (any case) is offered as
    // a map or voice pack and mounted when the user says yes. A ".sou" while a voice pack is
    // mounted is refused with a message, as the greyed "挂载语音" button refuses it. Returns
    // whether one was offered.
    bool offerDropped(const QStringList& paths);
    // The first path in `paths` that ends in ".map" or ".sou" (any case), or an empty text.
    static QString droppedPack(const QStringList& paths);
    void clearVoice();
    void openMapPage(int row);
    void openVoicePage(int row);

    // Whether the window may close now; while an action runs, says why not and returns false.
    bool mayClose();

    bool busy() const { return m_busy; }
    QString mapStatus() const { return m_mapStatus; }
    QString voiceStatus() const { return m_voiceStatus; }
    const QList<PackCatalog::Entry>& maps() const { return m_maps; }
    const QList<PackCatalog::Entry>& voices() const { return m_voices; }
    PackJob* job() const { return m_job; }

signals:
    // An action has ended and the window is usable again (tests wait for it).
    void actionDone(const PackOutcome& outcome);

private:
    // True (after saying so) when an action runs.
    bool refuseWhileBusy();
    void begin(const QString& statusText);
    void end(const PackOutcome& outcome);
    void fail(const QString& error);
    // The change journal around a pack mount (nothing when no journal is wired in).
    qint64 openIntent(const QString& name, bool packWasMounted);
    void closeIntent(qint64 intent, bool done);
    QString gameDir() const;

    Services m_services;
    PackManagerUi& m_ui;
    qmk::Prompter& m_prompter;
    qmk::Desktop& m_desktop;
    QList<PackCatalog::Entry> m_maps;
    QList<PackCatalog::Entry> m_voices;
    QString m_mapStatus;
    QString m_voiceStatus;
    PackJob* m_job;
    bool m_busy = false;
};

} // namespace quillmark
