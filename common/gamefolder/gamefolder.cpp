/*
 * Locates the game folder and answers questions about the archive list inside it. ResolveGameDir
 * yields the folder, the path helpers build paths below "Game" from it, and the list functions
 * read, rewrite or search the file there. No folder or list is remembered between calls: callers
 * pass them in, and only a ListedNames object keeps the text it has indexed. An empty folder text
 * travels through the helpers as an empty path, so writeStockList gives false and readListText
 * gives empty text.
 */
#include "common/gamefolder/gamefolder.h"

#include "common/platform/registry.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"
#include "common/ui/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace qmk {

namespace GameFolder {
namespace {
const QString Caption = QStringLiteral("Quillmark");
QString NotFoundText()
{
    return QCoreApplication::translate("GameFolder", "计算机中未检测到英雄联盟存在，请手动搜索。");
}
QString PickTitle()
{
    return QCoreApplication::translate("GameFolder", "请选择路径带有「英雄联盟」的目录。");
}
QString WrongFolderText()
{
    return QCoreApplication::translate("GameFolder", "游戏路径选择错误，程序被强制关闭。");
}
const QString GameFolderName = QStringLiteral("Game");
const QString ListFileName = QStringLiteral("ClientZips.txt");
} // namespace

QByteArray StockClientZips()
{
    static const char* const names[] = {
        "Aatrox.zip",
        "Azir.zip",
        "CharacterAnimations.zip",
        "CharacterAnimations1.zip",
        "CharacterAnimations2.zip",
        "CharacterAnimations3.zip",
        "CharacterAnimations4.zip",
        "Characters.zip",
        "CharacterSkins.zip",
        "CharacterSkins1.zip",
        "CharacterTextures.zip",
        "CharacterTextures1.zip",
        "CharacterTextures2.zip",
        "CharacterTextures3.zip",
        "CharacterTextures4.zip",
        "CharacterTextures5.zip",
        "CharacterTextures6.zip",
        "CharacterTextures7.zip",
        "CharacterTextures8.zip",
        "CharacterTextures9.zip",
        "Datas.zip",
        "Datas1.zip",
        "Datas2.zip",
        "Datas3.zip",
        "Jinx.zip",
        "Loading.zip",
        "Lucian.zip",
        "Particles.zip",
        "ParticleTextrues.zip", // the game's own spelling
        "ParticleTextrues1.zip",
        "ParticleTextrues2.zip",
        "ParticleTextrues3.zip",
        "ParticleTextrues4.zip",
        "Yasuo.zip",
    };
    QByteArray out;
    // The line end follows the last name too, so a name appended later starts on its own line.
    // "Aatrox.zip" takes 12 bytes here: 10 letters, CR and LF.
    for (const char* name : names)
        out += QByteArray(name) + "\r\n";
    return out;
}

bool isGameDir(const QString& dir)
{
    // An empty folder text would test the marker in the current directory: it is no game folder.
    return !dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath(MarkerFile));
}

// The helpers give empty text for an empty game folder, so nothing is ever built relative to
// the current directory; file operations on an empty path fail.
QString gameSubDir(const QString& gameDir)
{
    return gameDir.isEmpty() ? QString() : QDir(gameDir).filePath(GameFolderName);
}

QString listPath(const QString& gameDir)
{
    return gameDir.isEmpty() ? QString() : QDir(gameSubDir(gameDir)).filePath(ListFileName);
}

QString archivePath(const QString& gameDir, const QString& fileName)
{
    return gameDir.isEmpty() ? QString() : QDir(gameSubDir(gameDir)).filePath(fileName);
}

bool writeStockList(const QString& gameDir)
{
    const QString path = listPath(gameDir);
    return !path.isEmpty() && Gbk::writeBytesAtomic(path, StockClientZips());
}

QString readListText(const QString& gameDir)
{
    const QString path = listPath(gameDir);
    return path.isEmpty() ? QString() : Gbk::readFile(path);
}

bool isListed(const QString& listText, const QString& archiveName)
{
    // An empty name is refused first, because contains() finds an empty text in any text. A hit
    // may lie within a longer name: "Jinx.zip" is found in a list that holds only "MyJinx.zip".
    return !archiveName.isEmpty() && listText.contains(archiveName, Qt::CaseSensitive);
}

ListedNames::ListedNames(QString listText) : m_text(std::move(listText))
{
    // Walks m_text and not the parameter, which has been moved from. m_text must not change after
    // this, or the views in m_lines would dangle.
    for (QStringView line : QStringView(m_text).tokenize(u'\n')) {
        // Splitting at LF leaves the CR of a CRLF line behind: "Jinx.zip\r" is cut to "Jinx.zip",
        // otherwise the lookup by whole line would miss it.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            m_lines.insert(line);
    }
}

bool ListedNames::contains(const QString& archiveName) const
{
    if (archiveName.isEmpty())
        return false;
    // A whole line is also a substring, so a hit in the set settles the answer. A miss settles
    // nothing: "Jinx.zip" is not in the set for the line "MyJinx.zip", yet isListed finds it.
    return m_lines.contains(QStringView(archiveName)) || isListed(m_text, archiveName);
}

Resolution ResolveGameDir(const SettingsFile& settings, Prompter& prompter,
                          const std::function<QString(const QString&)>& readRegistry)
{
    using ConfigSettings::GamePath;
    // The stored path is tested again on every call, since the folder may have been moved or
    // deleted since it was saved.
    const QString stored = GamePath.read(settings);
    if (isGameDir(stored))
        return {stored, false};

    const QString installed =
        readRegistry ? readRegistry(RegistryValue) : ReadLocalMachineValue(RegistryValue);
    if (isGameDir(installed)) {
        // Saved so that the next call succeeds at the stored path and needs neither the registry
        // nor the user.
        GamePath.write(settings, installed);
        return {installed, false};
    }

    prompter.message(Prompter::Icon::Information, Caption, NotFoundText());
    const QString chosen = prompter.pickFolder(PickTitle());
    if (chosen.isEmpty()) {
        // Start-up goes on without a game folder; the next start asks again.
        GamePath.write(settings, QString());
        return {QString(), false};
    }
    if (isGameDir(chosen)) {
        GamePath.write(settings, chosen);
        return {chosen, false};
    }
    // The setting keeps its old value here. The result carries the rejected folder as well, so a
    // caller has to check endProgram before it uses gameDir.
    prompter.message(Prompter::Icon::Error, Caption, WrongFolderText());
    return {chosen, true};
}
} // namespace GameFolder

} // namespace qmk
