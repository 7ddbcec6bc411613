#include "quillmark/shell/closeflow.h"

#include "common/settings/settingsfile.h"
#include "common/settings/settingskeys.h"

using namespace qmk;

namespace quillmark {

namespace CloseFlow {
Action Decide(const SettingsFile& settings)
{
    if (settings.read(SettingsKeys::Config, SettingsKeys::CloseTips, SettingsFile::On) == SettingsFile::On)
        return Action::Ask;
    if (settings.read(SettingsKeys::Config, SettingsKeys::Minimized, SettingsFile::Off) == SettingsFile::Off)
        return Action::Exit;
    return Action::HideToTray;
}

void Remember(const SettingsFile& settings, bool minimize)
{
    settings.write(SettingsKeys::Config, SettingsKeys::CloseTips, SettingsFile::Off);
    settings.write(SettingsKeys::Config, SettingsKeys::Minimized, SettingsFile::onOff(minimize));
}

void Cleanup::run() const
{
    if (closeToast)
        closeToast();
    if (closeViewer)
        closeViewer();
    if (endNoticeProgram)
        endNoticeProgram();
    if (removeTrayIcon)
        removeTrayIcon();
}
} // namespace CloseFlow

} // namespace quillmark
