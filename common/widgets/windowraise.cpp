/*
 * Brings windows that are already shown to the front, either one given window or the program's
 * top-level windows in turn.
 */
#include "common/widgets/windowraise.h"

#include <QApplication>
#include <QWidget>

namespace qmk {

void raiseWindow(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    // Only the minimized flag is cleared, so a window that was maximized before comes back
    // maximized.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void raiseShownWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Menus, tooltips and splash screens are top-level widgets too, but are not windows to
        // activate.
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
            continue;
        raiseWindow(window);
    }
}

} // namespace qmk
