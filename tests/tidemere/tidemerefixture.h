#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>

// A temporary RunDir with config.ini pointing at a temporary game folder (marker file, Game
// folder, stock archive list, hero pictures), and a temporary maker server root whose
// downfiles/ starts as a copy of the demo documents.
class TidemereFixture final
{
public:
    TidemereFixture();

    QString runDir() const { return m_run.path(); }
    QString gameDir() const { return m_game.path(); }
    QString serverRoot() const { return m_server.path(); }

    // Writes a server document below serverRoot() ("downfiles/test.txt").
    void putDocument(const QString& path, const QByteArray& bytes) const;
    void removeDocument(const QString& path) const;
    QString runFile(const QString& name) const;
    QString gameFile(const QString& relative) const;
    static QByteArray readAll(const QString& path);

private:
    QTemporaryDir m_run;
    QTemporaryDir m_game;
    QTemporaryDir m_server;
};

// Processes events until `done` holds or `timeoutMs` passed; returns `done()`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000);
