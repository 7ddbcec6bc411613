/*
 * Wires the session, downloader and flows together over one maker address, which is read once at
 * construction.
 */
#include "tidemere/tidemereapp.h"

#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"
#include "tidemere/tidemerenames.h"

using namespace qmk;

namespace tidemere {

// Members are built in declaration order, not in the order of this list: m_downloader must stay
// declared before m_apply, which receives it.
TidemereApp::TidemereApp(const QString& runDir, Prompter& prompter, EngineBinding& engine, QObject* parent)
    : QObject(parent), m_runDir(runDir), m_makerBase(MakerConfig(runDir).makerBaseUrl()),
      m_prompter(prompter), m_engine(engine), m_session(runDir),
      m_apply(m_session, m_makerBase, m_engine, m_prompter, m_downloader),
      m_sequence(runDir, m_makerBase, m_prompter),
      m_monitor(StartupSequence::documentUrl(m_makerBase, TidemereNames::TestDocument))
{
}

QString TidemereApp::adminPasswordSuffix() const
{
    // Read through a new MakerConfig at each call, unlike the stored m_makerBase.
    return MakerConfig(m_runDir).read(MakerSettings::AdminPasswordSuffix);
}

QUrl TidemereApp::passwordDocument() const
{
    return StartupSequence::documentUrl(m_makerBase, TidemereNames::PasswordDocument);
}

void TidemereApp::cancelDownload()
{
    if (m_downloader.running())
        m_downloader.cancel();
}

} // namespace tidemere
