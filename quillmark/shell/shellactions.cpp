/*
 * Carries out menu actions that open web pages or reset the notice, and looks after the notice
 * program from start to end. The feedback action depends on a link that UpdateCheck has already
 * fetched, while the tutorial action first waits for an online probe. launchPopup() keeps the
 * process id that endPopup() later uses and clears.
 */
#include "quillmark/shell/shellactions.h"

#include "common/launchtoken/launchtoken.h"
#include "common/platform/processes.h"
#include "common/platform/runfiles.h"
#include "common/settings/configsettings.h"
#include "common/settings/makerconfig.h"
#include "common/settings/settingsfile.h"
#include "common/ui/desktop.h"
#include "common/ui/desktopfallback.h"
#include "common/ui/prompter.h"
#include "quillmark/shell/onlineprobe.h"
#include "quillmark/shell/updatecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    // ShellActions' own tr() would look texts up under "quillmark::ShellActions", with the
    // namespace, and miss this context.
    Q_DECLARE_TR_FUNCTIONS(ShellActions)
};
const QString Caption = QStringLiteral("QuillMark");
} // namespace

ShellActions::ShellActions(const QString& runDir, Prompter& prompter, Desktop& desktop,
                           const UpdateCheck& update, QObject* parent)
    : QObject(parent), m_runDir(runDir), m_prompter(prompter), m_desktop(desktop), m_update(update)
{
}

QString ShellActions::popupProgram()
{
    return RunFiles::program(QStringLiteral("popup"));
}

void ShellActions::openFeedback()
{
    // The document's body is the address; a line end after it is not part of it. The text comes
    // from the network, so only a web address is opened: anything else could name a local file
    // or another protocol's handler.
    const QUrl url(m_update.feedbackLink().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A link that is still empty, because no check has fetched it, also ends here: an empty QUrl
    // is not valid.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_prompter.message(Prompter::Icon::Error, Caption, Tx::tr("反馈网址链接获取失败。"));
        return;
    }
    DesktopFallback::openUrl(m_desktop, m_prompter, url);
}

void ShellActions::resetNotice()
{
    ConfigSettings::NoticeNumber.write(SettingsFile::inRunDir(m_runDir), NoticeNumber);
    m_prompter.message(Prompter::Icon::Information, Caption,
                       Tx::tr("操作成功，若无法接收到弹窗，请检查联网或者偏好设置中关于弹窗的设置。"));
}

void ShellActions::openTutorial()
{
    const MakerConfig maker(m_runDir);
    const QUrl course = maker.makerDocument(CourseDocument);
    // The answer arrives after this method has returned, so the address is captured by value. With
    // this object as context, the callback is dropped if the object goes first.
    OnlineProbe::Test(maker, this, [this, course](bool online) {
        if (online)
            DesktopFallback::openUrl(m_desktop, m_prompter, course);
    });
}

bool ShellActions::launchPopup()
{
    if (!ConfigSettings::OpenNotice.read(SettingsFile::inRunDir(m_runDir)).isOn())
        return false;
    const QDir run(m_runDir);
    // The token is written before the start, so that the file is in place when the program comes
    // up.
    LaunchToken::Write(run.filePath(LaunchToken::PopupFile),
                       LaunchToken::FromMakerConfig(MakerConfig(m_runDir)));
    m_desktop.startDetached(run.filePath(popupProgram()), {}, m_runDir, &m_popupPid);
    return true;
}

void ShellActions::endPopup()
{
    // Zero means there is nothing to end. The name goes along with the id because a system can
    // give the id of an ended process to another program.
    if (m_popupPid > 0)
        EndProcess(m_popupPid, popupProgram());
    m_popupPid = 0;
}

} // namespace quillmark
