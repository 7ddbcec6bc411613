/*
 * Turns two stored settings into a close action, writes the user's remembered answer back to the
 * same two, and runs the exit hooks.
 */
#include "quillmark/shell/closeflow.h"

#include "common/settings/configsettings.h"

using namespace qmk;

namespace quillmark {

namespace CloseFlow {
Action Decide(const SettingsFile& settings)
{
    if (ConfigSettings::CloseTips.read(settings).isOn())
        return Action::Ask;
    if (ConfigSettings::Minimized.read(settings).isOff())
        return Action::Exit;
    return Action::HideToTray;
}

void Remember(const SettingsFile& settings, bool minimize)
{
    // Both values are needed: Decide() looks at Minimized only once CloseTips is no longer on.
    ConfigSettings::CloseTips.write(settings, OnOff::of(false));
    ConfigSettings::Minimized.write(settings, OnOff::of(minimize));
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
