#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>

namespace qmk {

class Prompter;
class SettingsFile;

// The game's installation folder and its archive list "Game/ClientZips.txt".
namespace GameFolder {
// The marker file that makes a folder the game folder.
inline const QString MarkerFile = QStringLiteral("lol.launcher_tencent.exe");
inline const QString RegistryValue = QStringLiteral("SOFTWARE\\Tencent\\LOL\\InstallPath");

// The 34 stock names, each with CRLF: exactly 669 bytes.
QByteArray StockClientZips();

bool isGameDir(const QString& dir);
QString gameSubDir(const QString& gameDir);                           // gameDir/Game
QString listPath(const QString& gameDir);                             // gameDir/Game/ClientZips.txt
QString archivePath(const QString& gameDir, const QString& fileName); // gameDir/Game/<fileName>

// Writes StockClientZips over the list, creating or truncating it.
bool writeStockList(const QString& gameDir);
// The whole list as text; a missing file is empty text.
QString readListText(const QString& gameDir);
// Listed test: a plain, case-sensitive substring search of the whole list text.
bool isListed(const QString& listText, const QString& archiveName);

// isListed for many names against one list: a name that is a whole line of the list is found
// by a hash lookup, and only the others fall back to the substring search, so the answer is
// isListed's and checking every row of a long list stays linear in practice.
class ListedNames
{
public:
    explicit ListedNames(QString listText);
    Q_DISABLE_COPY_MOVE(ListedNames) // the lines are views into the text held here

    bool contains(const QString& archiveName) const;

private:
    QString m_text;
    QSet<QStringView> m_lines; // views into m_text
};

// The message operations show while no game folder is set, instead of working on "".
inline QString NoGameDirMessage()
{
    return QCoreApplication::translate(
        "GameFolder", "未设置英雄联盟游戏目录，请先在「偏好设置」→「路径设置」中选择游戏路径。");
}

struct Resolution
{
    QString gameDir;         // may be empty after a cancelled folder dialog
    bool endProgram = false; // the user picked a wrong folder: the program must end
};

// Finds the game folder at start-up: the stored Route/GamePath, else the registry value, else
// asks the user. Writes Route/GamePath as the start-up rules say. `readRegistry` defaults to
// ReadLocalMachineValue.
Resolution ResolveGameDir(const SettingsFile& settings, Prompter& prompter,
                          const std::function<QString(const QString&)>& readRegistry = {});
} // namespace GameFolder

} // namespace qmk
