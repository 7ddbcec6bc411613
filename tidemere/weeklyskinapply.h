#pragma once

#include "download/resumabledownloader.h"

#include <QObject>
#include <QString>
#include <QUrl>

class EngineBinding;
class Prompter;
class WeeklySession;

// Applies a weekly skin: downloads "/downfiles/<hero>_<n>.zip" for slot k of the current hero,
// mounts it through the engine as "<hero>_Vesk.zip" and records (hero, n, k) in tidemere.ini.
//
// The hero name and skin field come from the server and are checked before they build a path
// or an address. The download must be complete and a readable ZIP before the hero's earlier
// weekly skin is uninstalled; that earlier archive is kept aside and mounted again when the new
// mount fails, so a failed apply never loses a working skin.
//
// start() returns at once; the download runs on the event loop and finished() follows exactly
// once. The caller disables its window from downloadStarted() until finished().
class WeeklySkinApply final : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Refused,        // slot "0" or a bad rotation row: its message was shown, nothing downloaded
        Cancelled,      // the user quit the download window
        DownloadFailed, // nothing mountable arrived: its message was shown, nothing changed
        Applied,        // mounted and recorded; the success message was shown
        MountFailed,    // the engine refused the archive; the earlier skin, if any, is back
        EngineMissing   // the engine could not be bound: its message was shown, the program ends
    };
    Q_ENUM(Outcome)

    WeeklySkinApply(WeeklySession& session, const QUrl& makerBase, EngineBinding& engine, Prompter& prompter,
                    ResumableDownloader& downloader, QObject* parent = nullptr);

    void start(int slot);
    bool running() const { return m_running; }
    // Segment length of the download in seconds (0: the default of 300).
    void setSegmentSeconds(int seconds) { m_segmentSeconds = seconds; }

    static inline const QString RefusedText = QStringLiteral("很抱歉，这个英雄暂时没有可以使用的皮肤。");
    static inline const QString BadRowText = QStringLiteral("本周皮肤信息有误，无法使用此皮肤。");
    static inline const QString DownloadFailedText = QStringLiteral("皮肤下载失败，请检查网络后重试。");
    static inline const QString BackupFailedText = QStringLiteral("无法保存原有的皮肤，本次未作更改。");
    static inline const QString AppliedText = QStringLiteral("使用成功！请先到自定义中测试后再进行使用。");

signals:
    void downloadStarted();
    void downloadEnded();
    // The used-skin records changed: the markers must be shown afresh (before the message).
    void markersChanged();
    void finished(WeeklySkinApply::Outcome outcome);

private:
    void onDownloaded(const ResumableDownloader::Result& result);
    void mount(const QString& archive);
    // Deletes RunDir/Downloads, and RunDir/Testfolder too when an engine mount was called.
    void cleanUp(bool afterMount);
    void finish(Outcome outcome);

    WeeklySession& m_session;
    QUrl m_base;
    EngineBinding& m_engine;
    Prompter& m_prompter;
    ResumableDownloader& m_downloader;
    int m_segmentSeconds = 0;
    bool m_running = false;
    QString m_hero;
    QString m_skin;
    int m_slot = 0;
};
