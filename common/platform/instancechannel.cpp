/*
 * Carries one list of strings from a second process to the listening one over a local socket. Both
 * sides derive the address from the instance name and the folder, so they must pass the same pair.
 * The sender writes a length and the serialized list, then blocks until a one-byte answer; the
 * listener is driven by socket signals and gathers bytes until the message is whole.
 */
#include "common/platform/instancechannel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace qmk {

namespace {

constexpr char Acknowledgement = '\x06';

// The instance name, then a digest of the canonical RunDir: two copies of a program installed in
// two folders each keep their own channel, and the name stays short enough for a socket path.
QString uniqueName(const QString& instanceName, const QString& runDir)
{
    QString folder = QFileInfo(runDir).canonicalFilePath();
    // canonicalFilePath() is empty for a folder that does not exist; the cleaned absolute path
    // then stands in, with symbolic links left unresolved.
    if (folder.isEmpty())
        folder = QDir::cleanPath(QFileInfo(runDir).absoluteFilePath());
    const QByteArray digest =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString plain;
    for (const QChar c : instanceName)
        plain += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    return QStringLiteral("qmk-channel-%1-%2").arg(plain, QString::fromLatin1(digest));
}

// Puts the body's size ahead of it as a 4-byte number, so the reader can tell when the message is
// complete. An empty list still has a 4-byte body (its count, 0) and makes a frame of 8 bytes.
QByteArray frame(const QStringList& arguments)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << arguments;
    QByteArray framed;
    QDataStream head(&framed, QIODevice::WriteOnly);
    head.setVersion(QDataStream::Qt_6_0);
    head << quint32(body.size());
    return framed + body;
}

} // namespace

InstanceChannel::InstanceChannel(const QString& instanceName, const QString& runDir, QObject* parent)
    : QObject(parent), m_name(serverName(instanceName, runDir)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::accept);
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::serverName(const QString& instanceName, const QString& runDir)
{
    return instanceChannelAddress(uniqueName(instanceName, runDir));
}

bool InstanceChannel::listen()
{
    // A second call must stop here: removeServer() below would otherwise take away the address
    // this object is listening on.
    if (m_server->isListening())
        return true;
    // The guard is ours, so whatever answers to this name belongs to a copy that has died.
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

bool InstanceChannel::listening() const
{
    return m_server->isListening();
}

void InstanceChannel::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came in before readyRead was connected raise no signal of their own, so the
        // socket is read once by hand.
        readFrom(socket);
    }
}

void InstanceChannel::readFrom(QLocalSocket* socket)
{
    // Peeking leaves the length in the buffer, so a call that finds the message incomplete can
    // return and the next readyRead starts over from the same first byte.
    const QByteArray buffered = socket->peek(4);
    if (buffered.size() < 4)
        return;
    quint32 length = 0;
    {
        QDataStream head(buffered);
        head.setVersion(QDataStream::Qt_6_0);
        head >> length;
    }
    if (length > MaxMessageBytes) {
        socket->abort();
        return;
    }
    // A body of 20 bytes needs 24 in the buffer, as the length is still unread.
    if (socket->bytesAvailable() < qint64(length) + 4)
        return;
    socket->read(4);
    QDataStream in(socket->read(length));
    in.setVersion(QDataStream::Qt_6_0);
    QStringList arguments;
    in >> arguments;
    if (in.status() != QDataStream::Ok) {
        socket->abort();
        return;
    }
    // The answer goes out before the signal is emitted, so a slow receiver does not keep the
    // sender waiting.
    socket->write(&Acknowledgement, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit messageReceived(arguments);
}

bool InstanceChannel::send(const QString& instanceName, const QString& runDir, const QStringList& arguments,
                           int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(instanceName, runDir));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(frame(arguments));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer may already be in the buffer after the wait for writing; waiting for new data
    // first could then run into the timeout.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Acknowledgement;
}

} // namespace qmk
