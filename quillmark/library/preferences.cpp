/*
 * Moves the preferences between the settings file, a State value and the running program. load()
 * fills a State and confirm() writes one back, while the browse calls go through a shared folder
 * check and hand an accepted path straight to the launcher or the game folder callback. That
 * hand-over does not touch the settings file, so the caller has to put the returned text into the
 * State it passes to confirm().
 */
#include "quillmark/library/preferences.h"

#include "common/gamefolder/gamefolder.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "common/ui/apptranslation.h"
#include "common/ui/prompter.h"
#include "quillmark/library/launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(Preferences)
};
} // namespace

using namespace qmk;

namespace quillmark {

using namespace ConfigSettings;

// The prompter and the launcher are kept as references and must outlive this object. The callback
// may be empty; browseGame() then only returns the text.
Preferences::Preferences(const QString& runDir, Prompter& prompter, Launcher& launcher,
                         std::function<void(const QString&)> setGameDir)
    : m_runDir(runDir), m_prompter(prompter), m_launcher(launcher), m_setGameDir(std::move(setGameDir))
{
}

Preferences::State Preferences::load() const
{
    const SettingsFile s = SettingsFile::inRunDir(m_runDir);
    State st;
    st.closeTips = CloseTips.read(s).isOn();
    st.minimized = Minimized.read(s).isOn();
    st.deleteSource = Deletesource.read(s).isOn();
    st.openNotice = OpenNotice.read(s).isOn();
    st.holdingCapMb = HoldingCapMb.read(s);
    // A path never stored shows as Unset, which is not the launcher's own "not set" text.
    st.gamePath = GamePath.stored(s).value_or(Unset);
    st.platformPath = PlatformPath.stored(s).value_or(Unset);
    st.boxPath = BoxPath.stored(s).value_or(Unset);
    st.language = AppTranslation::chosenLanguage(m_runDir);
    return st;
}

// Accepts a folder only if `marker` is a file directly inside it; subfolders are not searched.
// With marker "x.exe" and the folder D:/Play picked, the result is D:/Play when `pathIsFolder` is
// true and D:/Play/x.exe when it is false. A cancelled dialog returns nothing and shows no
// message, unlike a wrong folder.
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
    auto text = browse(Tx::tr("请选择路径带有「英雄联盟」的目录。"), GameFolder::MarkerFile, true,
                       Tx::tr("游戏路径选择错误。"));
    // A value here has passed the marker check, so a cancelled or wrong choice leaves the current
    // game folder as it was.
    if (text && m_setGameDir)
        m_setGameDir(*text);
    return text;
}

std::optional<QString> Preferences::browsePlatform()
{
    auto text = browse(Launcher::PlatformFolderTitle(), Launcher::PlatformProgram, false,
                       Tx::tr("腾讯游戏平台路径错误。"));
    if (text)
        m_launcher.setPlatformPath(*text);
    return text;
}

std::optional<QString> Preferences::browseBox()
{
    auto text = browse(Launcher::BoxFolderTitle(), Launcher::BoxProgram, false, Tx::tr("多玩盒子路径错误。"));
    if (text)
        m_launcher.setBoxPath(*text);
    return text;
}

// Everything but the language is written on each call, changed or not. For the language, with "en"
// in use, "en" writes nothing and "zh_CN" is stored; a code other than these two is ignored.
void Preferences::confirm(const State& st)
{
    const SettingsFile s = SettingsFile::inRunDir(m_runDir);
    CloseTips.write(s, OnOff::of(st.closeTips));
    Minimized.write(s, OnOff::of(st.minimized));
    Deletesource.write(s, OnOff::of(st.deleteSource));
    OpenNotice.write(s, OnOff::of(st.openNotice));
    HoldingCapMb.write(s, st.holdingCapMb);
    GamePath.write(s, st.gamePath);
    PlatformPath.write(s, st.platformPath);
    BoxPath.write(s, st.boxPath);
    // Stored only when the user picked another language than the one in use, so that a program
    // without a stored choice keeps following the system's language. It applies at the next start.
    if ((st.language == AppTranslation::Chinese || st.language == AppTranslation::English) &&
        st.language != AppTranslation::chosenLanguage(m_runDir))
        Language.write(s, st.language);
}

} // namespace quillmark
