#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

namespace qmk {
class SettingsFile;
} // namespace qmk

namespace quillmark {

// What a click on the close picture does, and the exit clean-up that every exit runs.
namespace CloseFlow {
enum class Action { Ask, Exit, HideToTray };

// CloseTips exactly "True" (default "True") asks; otherwise Minimized exactly "Flase" (default
// "Flase") exits, and any other value hides to the tray.
Action Decide(const qmk::SettingsFile& settings);

// The close question window's remember box: CloseTips = "Flase" and Minimized = "True" for
// "最小化(&M)", "Flase" for "关闭(&C)".
void Remember(const qmk::SettingsFile& settings, bool minimize);

inline QString TrayTip()
{
    return QCoreApplication::translate("CloseFlow", "QuillMark皮肤挂载");
}
inline QString HiddenToast()
{
    return QCoreApplication::translate("CloseFlow", "本程序已隐藏至托盘图标，双击即可显示。");
}

// The exit clean-up, in its order: toast, archive-list viewer, the notice program this run
// started (ShellActions::endPopup), tray icon. Each step is a hook so the windows plug in what
// they own; missing hooks are skipped.
struct Cleanup
{
    std::function<void()> closeToast;
    std::function<void()> closeViewer;
    std::function<void()> endNoticeProgram;
    std::function<void()> removeTrayIcon;

    void run() const;
};
} // namespace CloseFlow

} // namespace quillmark
