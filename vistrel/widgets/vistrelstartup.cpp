/*
 * Runs the start as two steps joined by a callback: start() blocks on the greeting, opens the
 * checking window and begins the check, and checked() receives its result. Success builds the tool
 * and then the window that refers to it; failure leaves both null. Either way finished() is
 * emitted last.
 */
#include "vistrel/widgets/vistrelstartup.h"

#include "common/settings/makerconfig.h"
#include "common/ui/prompter.h"
#include "vistrel/searchtool.h"
#include "vistrel/sitesettings.h"
#include "vistrel/startupcheck.h"
#include "vistrel/vistreltexts.h"
#include "vistrel/widgets/checkingwindow.h"
#include "vistrel/widgets/greetingwindow.h"
#include "vistrel/widgets/mainwindow.h"

#include <QTabWidget>

using namespace qmk;

namespace vistrel {

VistrelStartup::VistrelStartup(const QString& runDir, Prompter& prompter, Desktop& desktop, QObject* parent)
    : QObject(parent), m_runDir(runDir), m_prompter(prompter), m_desktop(desktop)
{
}

VistrelStartup::~VistrelStartup()
{
    // The pointer is null if the window has already closed and deleted itself, and deleting null
    // does nothing.
    delete m_checking.data();
    // The window renders the tool's models: it goes first.
    m_window.reset();
    m_tool.reset();
}

void VistrelStartup::start()
{
    {
        GreetingWindow greeting;
        greeting.exec();
    }
    // Closing deletes this window, even when the user does it during the check; the QPointer then
    // turns null, which checked() tests for.
    m_checking = new CheckingWindow;
    m_checking->setAttribute(Qt::WA_DeleteOnClose);
    m_checking->show();
    const MakerConfig config(m_runDir);
    StartupCheck::run(config.makerDocument(StartupCheck::DocumentPath), this,
                      [this](bool ok) { checked(ok); });
}

void VistrelStartup::checked(bool ok)
{
    if (m_checking)
        m_checking->close();
    if (!ok) {
        m_prompter.message(Prompter::Icon::Error, VistrelTexts::Caption, VistrelTexts::CheckFailed());
        emit finished(false);
        return;
    }
    // The window keeps a reference to the tool, so the tool must exist first.
    m_tool =
        std::make_unique<SearchTool>(SiteSettings::fromConfig(MakerConfig(m_runDir)), m_prompter, m_desktop);
    m_window = std::make_unique<MainWindow>(*m_tool, m_prompter);
    // Laid out wider; shown 500 by 500 (height first, then width).
    m_window->resize(m_window->width(), 500);
    m_window->resize(500, 500);
    m_window->show();
    m_tool->LoadHeroIndex();
    m_window->tabs()->setCurrentIndex(SearchTool::InfoTab);
    emit finished(true);
}

} // namespace vistrel
