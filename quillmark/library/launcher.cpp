/*
 * Starts the game, the platform, the box or a companion program, and keeps the two launcher paths
 * in step with the settings file. ValidatePlatformPaths() leaves each path as an existing program
 * file or as NotFound. LaunchSelected() builds on that: ensurePath() asks for a folder when a path
 * is NotFound, and start() launches the program and reports a failure. Both paths begin as
 * NotFound, so without the start-up check a launch would ask for a folder even if a good path is
 * stored.
 */
#include "quillmark/library/launcher.h"

#include "common/gamefolder/gamefolder.h"
#include "common/platform/registry.h"
#include "common/platform/runfiles.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "common/ui/desktop.h"
#include "common/ui/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(Launcher)
};
const QString CaptionLower = QStringLiteral("Quillmark");
const QString Caption = QStringLiteral("QuillMark");

// A launcher path counts when a file (not a folder) is there. "False" and "" name nothing.
bool isProgramFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}
} // namespace

Launcher::Launcher(const QString& runDir, Prompter& prompter, Desktop& desktop,
                   std::function<QString(const QString&)> readRegistry)
    : m_runDir(runDir), m_prompter(prompter), m_desktop(desktop), m_readRegistry(std::move(readRegistry))
{
    // Calling an empty std::function throws, so the default reader is filled in here, once, and
    // later calls need no test.
    if (!m_readRegistry)
        m_readRegistry = [](const QString& v) { return ReadLocalMachineValue(v); };
}

QString Launcher::gameClientPath(const QString& gameDir)
{
    // Joined with forward slashes, which Qt takes on all platforms; messages convert the path for
    // display only.
    return QDir(gameDir).filePath(QStringLiteral("TCLS/Client.exe"));
}

void Launcher::ValidatePlatformPaths()
{
    const SettingsFile settings = SettingsFile::inRunDir(m_runDir);
    m_platformPath = ConfigSettings::PlatformPath.read(settings);
    m_boxPath = ConfigSettings::BoxPath.read(settings);
    // The stored path wins, and the registry is read only when it names no file. The write is
    // inside this branch, so a good stored path leaves the settings file alone.
    if (!isProgramFile(m_platformPath)) {
        m_platformPath = m_readRegistry(PlatformRegistryValue);
        // The registry entry has to pass the same test, since it can outlive the program it names.
        if (!isProgramFile(m_platformPath))
            m_platformPath = NotFound;
        ConfigSettings::PlatformPath.write(settings, m_platformPath);
    }
    // The box has no second source, so a stale path becomes NotFound at once and the next launch
    // of the box asks for its folder.
    if (!isProgramFile(m_boxPath)) {
        m_boxPath = NotFound;
        ConfigSettings::BoxPath.write(settings, m_boxPath);
    }
}

void Launcher::StoreChoice(int entry)
{
    // A combo box with no selection gives -1, which must not replace the stored choice.
    if (entry < Game || entry > Box)
        return;
    ConfigSettings::Program.write(SettingsFile::inRunDir(m_runDir), entry);
}

std::optional<int> Launcher::storedChoice() const
{
    const int entry = ConfigSettings::Program.read(SettingsFile::inRunDir(m_runDir));
    // The settings file can hold a value StoreChoice() would not write, so the range is tested
    // again: an entry of 3 gives nothing, 0 gives Game.
    if (entry < Game || entry > Box)
        return std::nullopt;
    return entry;
}

bool Launcher::ensurePath(QString& path, const Setting<QString>& setting, const QString& notFoundText,
                          const QString& title, const QString& program, const QString& wrongText)
{
    // Only the value NotFound leads to the dialog. A path whose file has gone since start-up
    // passes here and is left to start().
    if (path != NotFound)
        return true;
    m_prompter.message(Prompter::Icon::Information, CaptionLower, notFoundText);
    const QString folder = m_prompter.pickFolder(title);
    // A cancelled dialog gives the empty folder, whose candidate names no file.
    const QString candidate = folder.isEmpty() ? QString() : QDir(folder).filePath(program);
    const SettingsFile settings = SettingsFile::inRunDir(m_runDir);
    // A cancelled dialog and a wrong folder end alike: the user sees wrongText and NotFound is
    // stored, so the next launch asks again.
    if (!isProgramFile(candidate)) {
        m_prompter.message(Prompter::Icon::Error, CaptionLower, wrongText);
        path = NotFound;
        setting.write(settings, NotFound);
        return false;
    }
    // path refers to the caller's member, so the caller can start the program right away and later
    // launches skip the dialog.
    path = candidate;
    setting.write(settings, path);
    return true;
}

std::optional<QString> Launcher::LaunchSelected(int entry, const QString& gameDir)
{
    switch (entry) {
    case Game:
        // The game's program is not remembered like the other two; it is worked out from gameDir
        // at each launch, so there is no folder to ask for here.
        if (gameDir.isEmpty()) {
            m_prompter.message(Prompter::Icon::Error, Caption, GameFolder::NoGameDirMessage());
            return std::nullopt;
        }
        // Tested ahead of start() so that the message can point to the game path in the
        // preferences, not just say that the start failed.
        if (!isProgramFile(gameClientPath(gameDir))) {
            m_prompter.message(Prompter::Icon::Error, Caption,
                               Tx::tr("未找到游戏程序 %1，请在偏好设置中检查游戏路径。")
                                   .arg(QDir::toNativeSeparators(gameClientPath(gameDir))));
            return std::nullopt;
        }
        if (!start(gameClientPath(gameDir)))
            return std::nullopt;
        return Tx::tr("游戏「英雄联盟」运行成功。");
    case Platform:
        // This call may fill in m_platformPath, so it must come before start() reads it.
        if (!ensurePath(m_platformPath, ConfigSettings::PlatformPath,
                        Tx::tr("未在本机检测到腾讯游戏平台，请手动搜索。"), PlatformFolderTitle(),
                        PlatformProgram, Tx::tr("腾讯游戏平台路径错误，无法打开。")))
            return std::nullopt;
        if (!start(m_platformPath))
            return std::nullopt;
        return Tx::tr("游戏插件「腾讯游戏平台」运行成功。");
    case Box:
        if (!ensurePath(m_boxPath, ConfigSettings::BoxPath, Tx::tr("请手动搜索盒子目录。"), BoxFolderTitle(),
                        BoxProgram, Tx::tr("多玩盒子路径错误，无法打开。")))
            return std::nullopt;
        if (!start(m_boxPath))
            return std::nullopt;
        return Tx::tr("游戏插件「多玩盒子」运行成功。");
    default:
        return std::nullopt;
    }
}

bool Launcher::start(const QString& program, const QString& workingDir)
{
    // Without a given folder the program runs in its own: /game/TCLS/Client.exe starts in
    // /game/TCLS.
    if (m_desktop.startDetached(program, {},
                                workingDir.isEmpty() ? QFileInfo(program).absolutePath() : workingDir))
        return true;
    m_prompter.message(Prompter::Icon::Error, Caption,
                       Tx::tr("无法启动 %1。").arg(QDir::toNativeSeparators(program)));
    return false;
}

void Launcher::openSearchTool()
{
    // The result can be dropped because start() has already told the user about a failure. The
    // tool is given m_runDir as its working folder.
    start(QDir(m_runDir).filePath(RunFiles::program(QStringLiteral("vistrel"))), m_runDir);
}

void Launcher::openWeeklyAssistant()
{
    m_prompter.message(Prompter::Icon::Information, Caption,
                       Tx::tr("本功能所使用皮肤资源均来自互联网，使用手动挂载原理，不封号。"));
    start(QDir(m_runDir).filePath(RunFiles::program(QStringLiteral("tidemere"))), m_runDir);
}

void Launcher::showHelp()
{
    m_prompter.message(
        Prompter::Icon::None, Caption,
        Tx::tr("问题：挂载皮肤后若在进入游戏时弹出「缺失某某英雄配置文件」。\r\n解决方法：请删除相关"
               "英雄的皮肤即可"
               "解决，若还无法解决，请清除所有皮肤然后在「修复中心」中进行还原ClientZip.txt操作。"));
}

} // namespace quillmark
