#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace qmk {

// A local channel from a second start of a program to the copy already running, beside the
// single-instance guard. The running copy listens; a second start sends one message (a list of
// strings: its command-line arguments, possibly none) and ends. The channel is per program, per
// RunDir and per user: only the same user's processes can connect (a socket in the user's own
// runtime folder on POSIX, a named pipe restricted to the user on Windows).
class InstanceChannel final : public QObject
{
    Q_OBJECT
public:
    InstanceChannel(const QString& instanceName, const QString& runDir, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Starts listening. Call it only while holding the program's instance guard: a channel left
    // behind by a copy that died is removed first. Returns false when the channel cannot be set up
    // (the program runs on without it).
    bool listen();
    bool listening() const;

    // From a second start: hands `arguments` to the running copy. Returns true once the running
    // copy has acknowledged the message, false when none answers within `timeoutMs`.
    static bool send(const QString& instanceName, const QString& runDir, const QStringList& arguments,
                     int timeoutMs = 2000);

    // The channel's address: a socket path on POSIX, a pipe name on Windows.
    static QString serverName(const QString& instanceName, const QString& runDir);

    // The most a message may hold; a longer one is dropped unread.
    static constexpr qint64 MaxMessageBytes = 1 << 20;

signals:
    // A second start sent these arguments (any message, even an empty list, means "come forward").
    void messageReceived(const QStringList& arguments);

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server;
};

// Where the platform keeps the channel: the POSIX runtime folder, or Windows' pipe namespace.
QString instanceChannelAddress(const QString& uniqueName);

} // namespace qmk
