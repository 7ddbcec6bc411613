/*
 * Runs a check as a chain of callbacks: online probe, version document, feedback document, then
 * the label and, for a higher version, the updater. The version and the link are stored together
 * once both fetches have ended, so a reader does not get one without the other. Each chain that
 * runs to its end emits finished() once.
 */
#include "quillmark/shell/updatecheck.h"

#include "common/launchtoken/launchtoken.h"
#include "common/net/documentfetch.h"
#include "common/platform/processes.h"
#include "common/platform/runfiles.h"
#include "common/settings/makerconfig.h"
#include "common/text/gbk.h"
#include "quillmark/shell/onlineprobe.h"
#include "quillmark/shell/versionnumber.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(UpdateCheck)
};
} // namespace

using namespace qmk;

namespace quillmark {

UpdateCheck::UpdateCheck(const QString& runDir, const QString& versionText, Desktop& desktop, QObject* parent)
    : QObject(parent), m_runDir(runDir), m_versionText(versionText), m_desktop(desktop),
      m_isRunning([](const QString& name) { return IsProcessRunning(name); })
{
}

QString UpdateCheck::updaterProgram()
{
    return RunFiles::program(QStringLiteral("update"));
}

void UpdateCheck::startUnlessUpdaterRuns()
{
    // Returns without touching the label and without emitting finished(), so a caller must not
    // wait for that signal here.
    if (m_isRunning(updaterProgram()))
        return;
    start();
}

void UpdateCheck::setLabel(const QString& text)
{
    // Stored before the signal, so a slot that calls label() already gets the new text.
    m_label = text;
    emit labelChanged(text);
}

void UpdateCheck::start()
{
    setLabel(CheckingText());
    OnlineProbe::Test(MakerConfig(m_runDir), this, [this](bool online) {
        if (!online) {
            // Going offline changes only the label; the version and link of an earlier check stay
            // readable.
            setLabel(Tx::tr("本机版本：%1（未连网）").arg(m_versionText));
            emit finished(false);
            return;
        }
        fetchVersion();
    });
}

void UpdateCheck::fetchVersion()
{
    const MakerConfig maker(m_runDir);
    // Worked out now, because `maker` is gone by the time the callback runs.
    const QUrl feedbackUrl = maker.makerDocument(FeedbackDocument);
    DocumentFetch::get(maker.makerDocument(VersionDocument), this,
                       [this, feedbackUrl](DocumentFetch::Result v) {
                           // A line end after the number would wrap the version label.
                           const QString server = v ? Gbk::decode(*v).trimmed() : QString();
                           // Fetched even when the version could not be, so the feedback link can
                           // still work on its own.
                           DocumentFetch::get(feedbackUrl, this, [this, server](DocumentFetch::Result f) {
                               m_serverVersion = server;
                               m_feedbackLink = f ? Gbk::decode(*f) : QString();
                               setLabel(Tx::tr("本机版本：%1（最新版本：%2）").arg(m_versionText, server));
                               // A failed version fetch leaves `server` empty, which reads as 0:
                               // 3.2 - 0 is not below zero, so no updater starts. With "3.3" the
                               // difference is about -0.1 and the start goes ahead.
                               if (!VersionNumber::IsNewer(m_versionText, server)) {
                                   emit finished(false);
                                   return;
                               }
                               const QDir run(m_runDir);
                               LaunchToken::Write(run.filePath(LaunchToken::UpdateFile),
                                                  LaunchToken::FromMakerConfig(MakerConfig(m_runDir)));
                               m_desktop.startDetached(run.filePath(updaterProgram()), {}, m_runDir);
                               emit finished(true);
                           });
                       });
}

} // namespace quillmark
