#pragma once

#include "tidemere/connectionmonitor.h"
#include "tidemere/download/resumabledownloader.h"
#include "tidemere/startupsequence.h"
#include "tidemere/weeklysession.h"
#include "tidemere/weeklyskinapply.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace qmk {
class EngineBinding;
class Prompter;
} // namespace qmk

namespace tidemere {

// The weekly assistant without its windows: the session and the flows over one RunDir, built
// once by main() (or a test) from the prompter and engine binding it hands in. The windows
// subscribe to the flows' signals and forward clicks; nothing here shows a widget.
//
// The prompter and the engine binding must outlive this object.
class TidemereApp final : public QObject
{
    Q_OBJECT
public:
    TidemereApp(const QString& runDir, qmk::Prompter& prompter, qmk::EngineBinding& engine,
                QObject* parent = nullptr);

    QString runDir() const { return m_runDir; }
    QUrl makerBase() const { return m_makerBase; }
    qmk::Prompter& prompter() { return m_prompter; }
    qmk::EngineBinding& engine() { return m_engine; }
    WeeklySession& session() { return m_session; }
    ResumableDownloader& downloader() { return m_downloader; }
    WeeklySkinApply& apply() { return m_apply; }
    StartupSequence& sequence() { return m_sequence; }
    ConnectionMonitor& monitor() { return m_monitor; }

    // [Tidemere] AdminPasswordSuffix of maker.ini and the document of the password part.
    QString adminPasswordSuffix() const;
    QUrl passwordDocument() const;

    // Whether a weekly apply runs (download or mount): the program must not end meanwhile.
    bool applying() const { return m_apply.running(); }
    // Cancels a running download; the apply flow then removes every file it made.
    void cancelDownload();

private:
    QString m_runDir;
    QUrl m_makerBase;
    qmk::Prompter& m_prompter;
    qmk::EngineBinding& m_engine;
    WeeklySession m_session;
    ResumableDownloader m_downloader;
    WeeklySkinApply m_apply;
    StartupSequence m_sequence;
    ConnectionMonitor m_monitor;
};

} // namespace tidemere
