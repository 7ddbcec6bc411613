#include "quillmark/shell/widgets/shelltray.h"

#include "quillmark/kit/shellresources.h"
#include "quillmark/shell/closeflow.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(ShellTray)
};
} // namespace

namespace quillmark {

ShellTray::ShellTray(QWidget* window, std::function<void(const QString&)> toast, QObject* parent)
    : QObject(parent), m_window(window), m_toast(std::move(toast)), m_icon(new QSystemTrayIcon(this)),
      m_menu(new QMenu)
{
    InitShellResources();
    m_icon->setIcon(QIcon(QStringLiteral(":/shell/trayicon.png")));
    m_icon->setToolTip(CloseFlow::TrayTip());
    m_menu->addAction(Tx::tr("显示"), this, &ShellTray::showWindow);
    m_menu->addSeparator();
    m_menu->addAction(Tx::tr("关闭"), this, &ShellTray::exitRequested);
    // The right button and the context-menu key pop the menu up at the pointer; a single left
    // click does nothing; a double click shows the window.
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            showWindow();
    });
}

ShellTray::~ShellTray()
{
    m_icon->hide();
    delete m_menu;
}

bool ShellTray::iconShown() const
{
    return m_icon->isVisible();
}

void ShellTray::hideToTray()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // No notification area to come back from: keep the window reachable in the task bar.
        m_window->showMinimized();
        return;
    }
    m_window->hide();
    m_icon->show();
    if (m_toast)
        m_toast(CloseFlow::HiddenToast());
}

void ShellTray::showWindow()
{
    if (m_window->isVisible()) {
        // Minimized where no tray exists: a second start brings it back from the task bar.
        if (m_window->isMinimized())
            m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    removeIcon();
    m_window->show();
    m_window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_window->show();
    m_window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    m_window->show();
    if (m_window->isMinimized())
        m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

void ShellTray::removeIcon()
{
    m_icon->hide();
}

} // namespace quillmark
