#pragma once

#include "common/ui/prompter.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace tidemere {

// The assistant's start-up sequence: server test, maintenance flag (with the administrator
// gate), the week's rotation list written to RunDir/tidemere.txt, and the game folder check.
//
// run() returns at once; every fetch is asynchronous, so the window never waits on the network.
// Exactly one of succeeded() or endProgram() follows each run(). Every failure shows its message
// box through the Prompter first; endProgram() means the program must end now.
class StartupSequence final : public QObject
{
    Q_OBJECT
public:
    // Opens the administrator window and calls `done(true)` once a correct password closed it,
    // `done(false)` when the program must end (wrong password, quit, window closed).
    using AdminGateOpener = std::function<void(std::function<void(bool)> done)>;

    // `makerBase`: the maker server's base address, documents are fetched below it.
    StartupSequence(const QString& runDir, const QUrl& makerBase, qmk::Prompter& prompter,
                    QObject* parent = nullptr);

    void setAdminGateOpener(AdminGateOpener opener) { m_openAdminGate = std::move(opener); }
    void setFetchTimeout(int ms) { m_timeoutMs = ms; }

    void run();
    bool running() const { return m_running; }

    static QUrl documentUrl(const QUrl& base, const QString& path);

signals:
    void statusChanged(const QString& status);
    // The sequence passed; `gameDir` is Route/GamePath as stored.
    void succeeded(const QString& gameDir);
    void endProgram();

private:
    void fetch(const QString& path, std::function<void(const QByteArray&)> next);
    void checkConnection(const QByteArray& body);
    void checkFlag(const QByteArray& body);
    void checkFlagAgain(const QByteArray& body);
    void downloadRotation();
    void checkGameFolder();
    void fail(const QString& status, qmk::Prompter::Icon icon, const QString& message);

    QString m_runDir;
    QUrl m_base;
    qmk::Prompter& m_prompter;
    AdminGateOpener m_openAdminGate;
    int m_timeoutMs;
    bool m_running = false;
    int m_generation = 0; // answers of an earlier run are ignored
};

} // namespace tidemere
