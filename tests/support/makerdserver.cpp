/*
 * Runs makerd as a child process for as long as the object lives and builds addresses from the
 * port it reports. The constructor blocks until that port is read or a wait runs out.
 */
#include "tests/support/makerdserver.h"

#include "tests/support/testenv.h"

#include <QRegularExpression>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

MakerdServer::MakerdServer(const QString& root, const QStringList& extraArguments)
{
    // Port 0 lets the system pick a free one, so servers running side by side do not collide.
    QStringList args{QStringLiteral("--root"), root, QStringLiteral("--port"), QStringLiteral("0")};
    args << extraArguments;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // A test that is killed (ctest's time-out) must not leave its server behind.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    m_process.start(TestEnv::makerdPath(), args);
    if (!m_process.waitForStarted(10000))
        return;
    // makerd prints "makerd listening on http://127.0.0.1:<port>" as its first line.
    static const QRegularExpression re(QStringLiteral("127\\.0\\.0\\.1:(\\d+)"));
    // Output can arrive in pieces, so it is collected and the whole text is searched again each
    // time.
    QByteArray seen;
    while (m_process.waitForReadyRead(10000)) {
        seen += m_process.readAllStandardOutput();
        const auto m = re.match(QString::fromLatin1(seen));
        if (m.hasMatch()) {
            m_port = m.captured(1).toUShort();
            break;
        }
    }
}

MakerdServer::~MakerdServer()
{
    m_process.kill();
    // Waits for the killed process to end, for at most five seconds.
    m_process.waitForFinished(5000);
}

QString MakerdServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QUrl MakerdServer::url(const QString& path) const
{
    return QUrl(baseUrl() + path);
}
