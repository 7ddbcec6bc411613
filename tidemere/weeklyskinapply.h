#pragma once

#include "tidemere/download/resumabledownloader.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QUrl>

namespace qmk {
class EngineBinding;
class Prompter;
} // namespace qmk

namespace tidemere {

class WeeklySession;

// Applies a weekly skin: downloads "/downfiles/<hero>_<n>.zip" for slot k of the current hero,
// mounts it through the engine as "<hero>_Vesk.zip" and records (hero, n, k) in tidemere.ini.
//
// The hero name and skin field come from the server and are checked before they build a path
// or an address. The download resumes its segments (each answer checked by the downloader), so a
// skin that takes longer than one segment finishes on a slow line. It must be complete (the
// length the server announced) and a readable ZIP before the hero's earlier weekly skin is
// uninstalled; that earlier archive is kept aside and mounted again when the new mount fails, so
// a failed apply never loses a working skin. The change is an intent in the shared change journal
// (WeeklyIntent) from before the game folder is touched until it is in its new state. Every
// failure says what happened; no temporary file is left behind in any outcome.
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
        MountFailed,    // the engine refused the archive: its message was shown; the earlier skin is back
        RecordFailed,   // mounted, but tidemere.ini could not be written: its message was shown
        EngineMissing   // the engine could not be bound: its message was shown, the program ends
    };
    Q_ENUM(Outcome)

    WeeklySkinApply(WeeklySession& session, const QUrl& makerBase, qmk::EngineBinding& engine,
                    qmk::Prompter& prompter, ResumableDownloader& downloader, QObject* parent = nullptr);

    void start(int slot);
    bool running() const { return m_running; }
    // Segment length of the download in seconds (0: the default of 300).
    void setSegmentSeconds(int seconds) { m_segmentSeconds = seconds; }

    inline static QString RefusedText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "很抱歉，这个英雄暂时没有可以使用的皮肤。");
    }
    inline static QString BadRowText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "本周皮肤信息有误，无法使用此皮肤。");
    }
    inline static QString DownloadFailedText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "皮肤下载失败，请检查网络后重试。");
    }
    inline static QString NotFoundText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "服务器上没有这个皮肤文件，请稍后再试。");
    }
    inline static QString ServerRefusedText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "服务器拒绝了下载请求，请稍后再试。");
    }
    inline static QString StalledText()
    {
        return QCoreApplication::translate("WeeklySkinApply",
                                           "服务器长时间没有传来数据，皮肤下载失败，请检查网络后重试。");
    }
    inline static QString ChangedText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "皮肤文件在下载期间被服务器更新，请重新下载。");
    }
    inline static QString BadAnswerText()
    {
        return QCoreApplication::translate("WeeklySkinApply",
                                           "服务器返回的数据有误，皮肤下载失败，请稍后再试。");
    }
    inline static QString LocalFileText()
    {
        return QCoreApplication::translate("WeeklySkinApply",
                                           "无法保存下载的皮肤文件，请检查磁盘空间后重试。");
    }
    inline static QString DamagedText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "下载的皮肤文件不完整或已损坏，请稍后再试。");
    }
    inline static QString MountFailedText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "皮肤挂载失败，本次未作更改。");
    }
    inline static QString MountFailedLostText()
    {
        return QCoreApplication::translate("WeeklySkinApply",
                                           "皮肤挂载失败，原来使用的皮肤也未能恢复，请重新使用。");
    }
    inline static QString RecordFailedText()
    {
        return QCoreApplication::translate(
            "WeeklySkinApply",
            "皮肤已挂载，但无法写入使用记录 tidemere.ini，请检查程序所在的文件夹是否可写。");
    }
    inline static QString BackupFailedText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "无法保存原有的皮肤，本次未作更改。");
    }
    inline static QString JournalFailedText()
    {
        return QCoreApplication::translate(
            "WeeklySkinApply",
            "无法写入更改记录 vitaldata.dat，本次未作更改。请检查程序所在的文件夹是否可写。");
    }
    inline static QString AppliedText()
    {
        return QCoreApplication::translate("WeeklySkinApply", "使用成功！请先到自定义中测试后再进行使用。");
    }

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
    void fail(const QString& text);
    static QString failureText(ResumableDownloader::Failure failure);

    WeeklySession& m_session;
    QUrl m_base;
    qmk::EngineBinding& m_engine;
    qmk::Prompter& m_prompter;
    ResumableDownloader& m_downloader;
    int m_segmentSeconds = 0;
    bool m_running = false;
    QString m_hero;
    QString m_skin;
    int m_slot = 0;
};

} // namespace tidemere
