#pragma once

#include <QObject>
#include <functional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace quillmark {

// The notification-area icon of the main window. It exists only while the window is hidden to
// the tray: "显示" (menu or double click) removes it and brings the window back; "关闭" asks the
// program to end. Where the desktop has no notification area, hiding minimizes instead.
class ShellTray final : public QObject
{
    Q_OBJECT
public:
    ShellTray(QWidget* window, std::function<void(const QString&)> toast, QObject* parent = nullptr);
    ~ShellTray() override;

    void hideToTray();
    // "显示", and a second start of the program: removes the icon, shows, restores and raises the
    // window (a visible one is only restored and raised).
    void showWindow();
    void removeIcon();
    bool iconShown() const;
    QMenu* menu() const { return m_menu; }

signals:
    // The tray menu's "关闭": run the exit clean-up and close the main window.
    void exitRequested();

private:
    QWidget* m_window;
    std::function<void(const QString&)> m_toast;
    QSystemTrayIcon* m_icon;
    QMenu* m_menu;
};

} // namespace quillmark
