#include "shell/closeflow.h"

#include "platform/processes.h"
#include "settings/settingsfile.h"
#include "settings/settingskeys.h"
#include "shell/shellactions.h"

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
    const QString popup = ShellActions::popupProgram();
    const bool running = isRunning ? isRunning(popup) : IsProcessRunning(popup);
    if (running) {
        if (endProcess)
            endProcess(popup);
        else
            EndProcessesByName(popup);
    }
    if (removeTrayIcon)
        removeTrayIcon();
}
} // namespace CloseFlow
