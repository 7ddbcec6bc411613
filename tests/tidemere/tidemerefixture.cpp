/*
 * Builds the folders that the tests work on and gives small helpers to read and change files in
 * them. The constructor fills the game folder and the server root from the demo resources and then
 * stores the game folder's path in the run folder's settings. After that, tests change server
 * documents through the fixture and compare files byte by byte.
 */
#include "tests/tidemere/tidemerefixture.h"

#include "common/gamefolder/gamefolder.h"
#include "common/settings/settingsfile.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace qmk;

TidemereFixture::TidemereFixture()
{
    QDir game(gameDir());
    game.mkpath(QStringLiteral("Game"));
    QFile marker(game.filePath(GameFolder::MarkerFile));
    marker.open(QIODevice::WriteOnly);
    marker.close();
    GameFolder::writeStockList(gameDir());

    game.mkpath(QStringLiteral("Air/assets/images/champions"));
    // The iterator does not descend into subfolders but does return folder entries, hence the
    // isFile() check before copying.
    QDirIterator pics(TestEnv::sourceDir() + QStringLiteral("/resources/demo/gamepictures"));
    while (pics.hasNext()) {
        pics.next();
        if (pics.fileInfo().isFile())
            QFile::copy(pics.filePath(),
                        game.filePath(QStringLiteral("Air/assets/images/champions/") + pics.fileName()));
    }

    QDir(serverRoot()).mkpath(QStringLiteral("downfiles"));
    QDirIterator docs(TestEnv::sourceDir() + QStringLiteral("/resources/demo/downfiles"));
    while (docs.hasNext()) {
        docs.next();
        if (docs.fileInfo().isFile())
            QFile::copy(docs.filePath(),
                        QDir(serverRoot()).filePath(QStringLiteral("downfiles/") + docs.fileName()));
    }

    SettingsFile::inRunDir(runDir()).write(QStringLiteral("Route"), QStringLiteral("GamePath"), gameDir());
}

// Replaces a document that already exists. Its folder must be there already, because opening a
// file does not create folders.
void TidemereFixture::putDocument(const QString& path, const QByteArray& bytes) const
{
    QFile file(QDir(serverRoot()).filePath(path));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

void TidemereFixture::removeDocument(const QString& path) const
{
    QFile::remove(QDir(serverRoot()).filePath(path));
}

QString TidemereFixture::runFile(const QString& name) const
{
    return QDir(runDir()).filePath(name);
}

QString TidemereFixture::gameFile(const QString& relative) const
{
    return QDir(gameDir()).filePath(relative);
}

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// also asks QFile::exists.
QByteArray TidemereFixture::readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}
