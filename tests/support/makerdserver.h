#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// Runs the built makerd on 127.0.0.1 with an ephemeral port for one test, serving `root`.
// Extra switches (see makerd --help): "--rate", "BYTES_PER_SEC"; "--cut-after", "N"; "--no-range".
class MakerdServer final
{
public:
    explicit MakerdServer(const QString& root, const QStringList& extraArguments = {});
    ~MakerdServer();

    bool running() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    QUrl url(const QString& path) const;

private:
    QProcess m_process;
    quint16 m_port = 0;
};
