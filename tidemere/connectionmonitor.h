#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

namespace tidemere {

// Tests the maker server every interval (5 s in the program) while the main window is open.
// A check fetches the test document without blocking; at most one check is in flight, a tick
// that finds one running is skipped. The connection-lost notice is a single window: the first
// failing check that finds it closed asks to show it, the first good check that finds it open
// asks to close it.
class ConnectionMonitor final : public QObject
{
    Q_OBJECT
public:
    explicit ConnectionMonitor(const QUrl& testDocument, QObject* parent = nullptr);

    void start(int intervalMs = DefaultIntervalMs);
    void stop();
    bool checkInFlight() const { return m_inFlight; }
    bool noticeShown() const { return m_noticeShown; }
    // Runs one check now unless one is in flight.
    void checkNow();

    static constexpr int DefaultIntervalMs = 5000;
    inline static QString ConnectedText()
    {
        return QCoreApplication::translate("ConnectionMonitor", "连接正常");
    }
    inline static QString LostText() { return QCoreApplication::translate("ConnectionMonitor", "连接失败"); }

signals:
    // connected: "连接正常" in yellow; otherwise "连接失败" in red.
    void statusChanged(bool connected, const QString& text);
    void showNotice();
    void closeNotice();

private:
    QUrl m_url;
    QTimer m_timer;
    bool m_inFlight = false;
    bool m_noticeShown = false;
};

} // namespace tidemere
