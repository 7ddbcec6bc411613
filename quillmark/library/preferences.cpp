#include "quillmark/library/preferences.h"

#include "common/gamefolder/gamefolder.h"
#include "quillmark/library/launcher.h"
#include "common/settings/settingsfile.h"
#include "common/settings/settingskeys.h"
#include "common/ui/apptranslation.h"
#include "common/ui/prompter.h"

#include <QDir>
#include <QFileInfo>

using namespace qmk;

namespace quillmark {

using namespace SettingsKeys;

Preferences::Preferences(const QString& runDir, Prompter& prompter, Launcher& launcher,
                         std::function<void(const QString&)> setGameDir)
    : m_runDir(runDir), m_prompter(prompter), m_launcher(launcher), m_setGameDir(std::move(setGameDir))
{
}

Preferences::State Preferences::load() const
{
    const SettingsFile s = SettingsFile::inRunDir(m_runDir);
    const auto on = [&](const QString& key, const QString& def) {
        return s.read(Config, key, def) == SettingsFile::On;
    };
    State st;
    st.closeTips = on(CloseTips, SettingsFile::On);
    st.minimized = on(Minimized, SettingsFile::Off);
    st.deleteSource = on(Deletesource, SettingsFile::Off);
    st.openNotice = on(OpenNotice, SettingsFile::On);
    bool number = false;
    st.holdingCapMb = s.read(Config, HoldingCapMb, {}).toInt(&number);
    if (!number || st.holdingCapMb < 0)
        st.holdingCapMb = HoldingCapDefaultMb;
    st.gamePath = s.read(Route, GamePath, Unset);
    st.platformPath = s.read(Route, PlatformPath, Unset);
    st.boxPath = s.read(Route, BoxPath, Unset);
    st.language = AppTranslation::chosenLanguage(m_runDir);
    return st;
}

std::optional<QString> Preferences::browse(const QString& title, const QString& marker, bool pathIsFolder,
                                           const QString& wrongText)
{
    const QString folder = m_prompter.pickFolder(title);
    if (folder.isEmpty())
        return std::nullopt;
    const QString file = QDir(folder).filePath(marker);
    if (!QFileInfo(file).isFile()) {
        m_prompter.message(Prompter::Icon::Error, QStringLiteral("Quillmark"), wrongText);
        return std::nullopt;
    }
    return pathIsFolder ? folder : file;
}

std::optional<QString> Preferences::browseGame()
{
    auto text = browse(QStringLiteral("请选择路径带有「英雄联盟」的目录。"), GameFolder::MarkerFile, true,
                       QStringLiteral("游戏路径选择错误。"));
    if (text && m_setGameDir)
        m_setGameDir(*text);
    return text;
}

std::optional<QString> Preferences::browsePlatform()
{
    auto text = browse(Launcher::PlatformFolderTitle, Launcher::PlatformProgram, false,
                       QStringLiteral("腾讯游戏平台路径错误。"));
    if (text)
        m_launcher.setPlatformPath(*text);
    return text;
}

std::optional<QString> Preferences::browseBox()
{
    auto text =
        browse(Launcher::BoxFolderTitle, Launcher::BoxProgram, false, QStringLiteral("多玩盒子路径错误。"));
    if (text)
        m_launcher.setBoxPath(*text);
    return text;
}

void Preferences::confirm(const State& st)
{
    const SettingsFile s = SettingsFile::inRunDir(m_runDir);
    s.write(Config, CloseTips, SettingsFile::onOff(st.closeTips));
    s.write(Config, Minimized, SettingsFile::onOff(st.minimized));
    s.write(Config, Deletesource, SettingsFile::onOff(st.deleteSource));
    s.write(Config, OpenNotice, SettingsFile::onOff(st.openNotice));
    s.write(Config, HoldingCapMb, QString::number(st.holdingCapMb));
    s.write(Route, GamePath, st.gamePath);
    s.write(Route, PlatformPath, st.platformPath);
    s.write(Route, BoxPath, st.boxPath);
    // Stored only when the user picked another language than the one in use, so that a program
    // without a stored choice keeps following the system's language. It applies at the next start.
    if ((st.language == AppTranslation::Chinese || st.language == AppTranslation::English) &&
        st.language != AppTranslation::chosenLanguage(m_runDir))
        s.write(Config, Language, st.language);
}

} // namespace quillmark
