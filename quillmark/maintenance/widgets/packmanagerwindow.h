#pragma once

#include "maintenance/packcatalog.h"
#include "maintenance/packoutcome.h"

#include <QDialog>
#include <functional>

class Desktop;
class PackJob;
class Prompter;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// "地图语音管理器": the lists of known map and voice packs with their download pages, mounting
// and clearing a map pack and a voice pack. The long actions (map copy, voice unpack and copy) run as a
// PackJob while the window stays drawn with its input kept away.
class PackManagerWindow final : public QDialog
{
    Q_OBJECT
public:
    struct Services
    {
        QString runDir;
        std::function<QString()> gameDir;
        std::function<int(const QString& fileName, int on)> enableOperation;
        std::function<int(const QString& fileName)> uninstallSkin;
        std::function<void(const QString&)> toast;
        // The change journal around a pack mount: an intent before the job, closed after it.
        std::function<qint64(const QString& intentName, bool packWasMounted)> beginPack;
        std::function<void(qint64 intent, bool done)> endPack;
    };

    inline static const QString OpeningMessage =
        QStringLiteral("挂载过程中若出现（未响应），属于正常现象，请勿乱动，稍等片刻即可挂载成功。");

    PackManagerWindow(Services services, Prompter& prompter, Desktop& desktop, QWidget* parent = nullptr);
    ~PackManagerWindow() override;

    // The opening message, shown before the window is (the window's opener calls it).
    static void ShowOpeningMessage(Prompter& prompter);

    void mountMap();
    void clearMap();
    void mountVoice();
    void clearVoice();
    void openMapPage(int row);
    void openVoicePage(int row);

    QTabWidget* tabs() const { return m_tabs; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* mapStatus() const { return m_mapStatus; }
    QLabel* voiceStatus() const { return m_voiceStatus; }
    QPushButton* mountVoiceButton() const { return m_mountVoice; }
    PackJob* job() const { return m_job; }

    // Closing waits for no job: while one runs the window stays open.
    void reject() override;

signals:
    // A mount or a voice clear has ended and the window is usable again (tests wait for it).
    void actionDone(const PackOutcome& outcome);

private:
    void setBusy(bool busy, bool onTop);
    void pause(int ms);
    void fail(const QString& error);

    Services m_services;
    Prompter& m_prompter;
    Desktop& m_desktop;
    QList<PackCatalog::Entry> m_maps;
    QList<PackCatalog::Entry> m_voices;
    QTabWidget* m_tabs;
    QTreeWidget* m_mapList;
    QTreeWidget* m_voiceList;
    QLabel* m_mapStatus;
    QLabel* m_voiceStatus;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_mountMap;
    QPushButton* m_clearMap;
    QPushButton* m_mountVoice;
    QPushButton* m_clearVoice;
    PackJob* m_job;
};
