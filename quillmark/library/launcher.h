#pragma once

#include "common/settings/configsettings.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

namespace qmk {
class Desktop;
class Prompter;
} // namespace qmk

namespace quillmark {

// The game launcher of the home page, the companion links and the help message. It holds the
// program-wide launcher paths PlatformPath and BoxPath: a full program path, or "False" when
// not found (stored as Route/PlatformPath and Route/BoxPath).
class Launcher final
{
public:
    enum Entry { Game = 0, Platform = 1, Box = 2 };

    inline static const QString NotFound = qmk::ConfigSettings::PathNotSet;
    inline static const QString PlatformRegistryValue = QStringLiteral(
        "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TGPClient.exe\\InstallPath");
    inline static const QString PlatformProgram = QStringLiteral("tgp_daemon.exe");
    inline static const QString BoxProgram = QStringLiteral("LOLBox.exe");
    inline static QString PlatformFolderTitle()
    {
        return QCoreApplication::translate("Launcher", "请选择路径带有「TGP」字样的目录");
    }
    inline static QString BoxFolderTitle()
    {
        return QCoreApplication::translate("Launcher", "请选择路径带有「多玩英雄联盟盒子」字样的目录");
    }

    // `readRegistry` defaults to ReadLocalMachineValue (the Wine prefix's hive on Linux).
    Launcher(const QString& runDir, qmk::Prompter& prompter, qmk::Desktop& desktop,
             std::function<QString(const QString&)> readRegistry = {});

    // Start-up: loads both paths and resets to "False" (stored too) those that name no file;
    // the platform gets one more chance from the registry.
    void ValidatePlatformPaths();

    QString platformPath() const { return m_platformPath; }
    QString boxPath() const { return m_boxPath; }
    void setPlatformPath(const QString& path) { m_platformPath = path; }
    void setBoxPath(const QString& path) { m_boxPath = path; }

    // The combo box's selection change: Config/Program = entry + 1.
    void StoreChoice(int entry);
    // The stored choice as an entry, or nothing for any other stored value.
    std::optional<int> storedChoice() const;

    // The launch button. Returns the notice text when a program was started (the window then
    // minimizes and shows it as a toast), nothing when nothing was started: a missing game
    // program or a start that failed is said in a message instead.
    std::optional<QString> LaunchSelected(int entry, const QString& gameDir);

    // The home page's links.
    void openSearchTool();
    void openWeeklyAssistant();
    void showHelp();

    // The program of a launch entry for `gameDir` (the game's own client for Game).
    static QString gameClientPath(const QString& gameDir);

private:
    // Starts the program (in its own folder unless told); says so and returns false when it fails.
    bool start(const QString& program, const QString& workingDir = {});
    // Asks for a folder when the path is "False"; false (and "False" stored) on a wrong folder.
    bool ensurePath(QString& path, const qmk::Setting<QString>& setting, const QString& notFoundText,
                    const QString& title, const QString& program, const QString& wrongText);

    QString m_runDir;
    qmk::Prompter& m_prompter;
    qmk::Desktop& m_desktop;
    std::function<QString(const QString&)> m_readRegistry;
    QString m_platformPath = NotFound;
    QString m_boxPath = NotFound;
};

} // namespace quillmark
