/*
 * Runs Launcher and Preferences against a temporary run folder, with scripted prompts, recorded
 * program starts and a lambda answering the registry lookup, so no real program or dialog is
 * involved. Launcher keeps the platform and box paths: ValidatePlatformPaths() settles them at
 * start, LaunchSelected() asks for a folder when one is unknown, and Preferences browses for them
 * through the same launcher. Results are checked on two sides, in the launcher's running values
 * and in the settings read back from the run folder, because some steps change just one of them. A
 * launch that succeeds returns a notice; one that fails returns an empty optional.
 */
#include "common/gamefolder/gamefolder.h"
#include "common/settings/settingsfile.h"
#include "common/ui/apptranslation.h"
#include "quillmark/library/launcher.h"
#include "quillmark/library/preferences.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;
using namespace quillmark;

namespace {

// Creates an empty file, which is enough for tests that need a program merely to exist. The parent
// folders come first because QFile::open does not create them. A failed ASSERT here ends this
// helper but not the test that called it.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// GoogleTest builds a new fixture for each test, so each starts with an empty run folder and no
// stored settings. m_run holds the settings, while m_other serves as the folder in which games and
// tools are found or missing.
class LauncherTest : public ::testing::Test
{
protected:
    QString read(const QString& section, const QString& key, const QString& def = QStringLiteral("<none>"))
    {
        return SettingsFile::inRunDir(m_run.path()).read(section, key, def);
    }
    // The answer is captured by value, but the lambda also holds the fixture, so the launcher must
    // not outlive the test. With no argument the registry answers with an empty string, meaning no
    // platform is installed.
    Launcher make(QString registry = {})
    {
        return Launcher(m_run.path(), m_prompter, m_desktop, [this, registry](const QString& value) {
            m_registryAsked << value;
            return registry;
        });
    }

    QTemporaryDir m_run;
    QTemporaryDir m_other;
    ScriptedPrompter m_prompter;
    RecordingDesktop m_desktop;
    // Value names looked up, in order, by all launchers of one test. Clear it before checking a
    // second launcher.
    QStringList m_registryAsked;
};

TEST_F(LauncherTest, StartUpWithoutPlatformOrBoxStoresFalse)
{
    Launcher launcher = make();
    launcher.ValidatePlatformPaths();
    // Comparing the whole list also proves that the box path is not looked up in the registry: one
    // lookup is made, for the platform.
    EXPECT_EQ(m_registryAsked, QStringList{Launcher::PlatformRegistryValue});
    EXPECT_EQ(launcher.platformPath(), QStringLiteral("False"));
    EXPECT_EQ(launcher.boxPath(), QStringLiteral("False"));
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("PlatformPath")), QStringLiteral("False"));
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("BoxPath")), QStringLiteral("False"));

    // The preferences window then shows "False" in both boxes.
    Preferences prefs(m_run.path(), m_prompter, launcher, {});
    const Preferences::State st = prefs.load();
    EXPECT_EQ(st.platformPath, QStringLiteral("False"));
    EXPECT_EQ(st.boxPath, QStringLiteral("False"));
    EXPECT_EQ(st.gamePath, QStringLiteral("N/A"));
}

TEST_F(LauncherTest, StartUpTakesThePlatformFromTheRegistryAndKeepsValidStoredPaths)
{
    const QString tgp = m_other.filePath(QStringLiteral("TGP/tgp_daemon.exe"));
    const QString box = m_other.filePath(QStringLiteral("Box/LOLBox.exe"));
    touch(tgp);
    touch(box);
    // Just the box path is stored beforehand; the platform key stays missing, so its path has to
    // come from the registry.
    SettingsFile::inRunDir(m_run.path()).write(QStringLiteral("Route"), QStringLiteral("BoxPath"), box);
    Launcher launcher = make(tgp);
    launcher.ValidatePlatformPaths();
    EXPECT_EQ(launcher.platformPath(), tgp);
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("PlatformPath")), tgp);
    EXPECT_EQ(launcher.boxPath(), box);

    // A stored path whose program was removed is caught at the next start.
    QFile::remove(box);
    // The first launcher's lookup is still in the list. Since the registry would again answer with
    // the same path, an empty list is the sole proof that the stored one was used.
    m_registryAsked.clear();
    Launcher next = make(tgp);
    next.ValidatePlatformPaths();
    EXPECT_TRUE(m_registryAsked.isEmpty()); // the stored platform path still names a file
    EXPECT_EQ(next.boxPath(), QStringLiteral("False"));
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("BoxPath")), QStringLiteral("False"));
}

TEST_F(LauncherTest, ComboChoiceIsStoredAtOnce)
{
    Launcher launcher = make();
    launcher.StoreChoice(Launcher::Box);
    EXPECT_EQ(read(QStringLiteral("Config"), QStringLiteral("Program")), QStringLiteral("3"));
    EXPECT_TRUE(m_desktop.started.isEmpty());
    EXPECT_EQ(launcher.storedChoice(), Launcher::Box);
    // Written past the launcher: the same object must now report no choice, so storedChoice() goes
    // by the settings and rejects a number that matches no entry.
    SettingsFile::inRunDir(m_run.path())
        .write(QStringLiteral("Config"), QStringLiteral("Program"), QStringLiteral("7"));
    EXPECT_FALSE(launcher.storedChoice().has_value());
}

TEST_F(LauncherTest, GameEntryStartsTheClientOnlyWhenItIsThereAndStarts)
{
    Launcher launcher = make();
    // The client is looked for at a fixed place below the game folder passed to LaunchSelected().
    const QString client = m_other.filePath(QStringLiteral("TCLS/Client.exe"));
    // Missing: nothing is started, no success is claimed, and the player is told which file.
    EXPECT_FALSE(launcher.LaunchSelected(Launcher::Game, m_other.path()).has_value());
    EXPECT_TRUE(m_desktop.started.isEmpty());
    ASSERT_EQ(m_prompter.calls.size(), 1);
    EXPECT_EQ(m_prompter.calls[0].icon, Prompter::Icon::Error);
    EXPECT_TRUE(m_prompter.calls[0].text.contains(QDir::toNativeSeparators(client)));

    // There, but the start fails: said, and no success.
    touch(client);
    m_prompter.calls.clear();
    // Makes the recorded start report failure although the file now exists.
    m_desktop.result = false;
    EXPECT_FALSE(launcher.LaunchSelected(Launcher::Game, m_other.path()).has_value());
    ASSERT_EQ(m_prompter.calls.size(), 1);
    EXPECT_EQ(m_prompter.calls[0].icon, Prompter::Icon::Error);
    EXPECT_TRUE(m_prompter.calls[0].text.contains(QDir::toNativeSeparators(client)));

    m_prompter.calls.clear();
    m_desktop.result = true;
    // Drops earlier attempts, so the count below covers this start alone.
    m_desktop.started.clear();
    const auto notice = launcher.LaunchSelected(Launcher::Game, m_other.path());
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(*notice, QStringLiteral("游戏「英雄联盟」运行成功。"));
    EXPECT_TRUE(m_prompter.calls.isEmpty());
    ASSERT_EQ(m_desktop.started.size(), 1);
    EXPECT_EQ(m_desktop.started.first().program, client);

    // Without a game folder nothing is started and the user is told why.
    EXPECT_FALSE(launcher.LaunchSelected(Launcher::Game, QString()).has_value());
    EXPECT_EQ(m_prompter.texts(),
              QStringList{
                  QStringLiteral("未设置英雄联盟游戏目录，请先在「偏好设置」→「路径设置」中选择游戏路径。")});
    // Still the one start from the successful launch above.
    EXPECT_EQ(m_desktop.started.size(), 1);
}

TEST_F(LauncherTest, PlatformWithAWrongFolderStartsNothing)
{
    Launcher launcher = make();
    launcher.ValidatePlatformPaths();
    m_prompter.folders.enqueue(m_other.path()); // holds no tgp_daemon.exe
    EXPECT_FALSE(launcher.LaunchSelected(Launcher::Platform, m_other.path()).has_value());
    // The three calls are the notice that no platform was found, the folder dialog, and the error
    // after the wrong choice.
    ASSERT_EQ(m_prompter.calls.size(), 3);
    EXPECT_EQ(m_prompter.calls[0].text, QStringLiteral("未在本机检测到腾讯游戏平台，请手动搜索。"));
    EXPECT_EQ(m_prompter.calls[0].caption, QStringLiteral("Quillmark"));
    EXPECT_EQ(m_prompter.calls[1].caption, QStringLiteral("请选择路径带有「TGP」字样的目录"));
    EXPECT_EQ(m_prompter.calls[2].text, QStringLiteral("腾讯游戏平台路径错误，无法打开。"));
    EXPECT_EQ(m_prompter.calls[2].icon, Prompter::Icon::Error);
    EXPECT_EQ(launcher.platformPath(), QStringLiteral("False"));
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("PlatformPath")), QStringLiteral("False"));
    EXPECT_TRUE(m_desktop.started.isEmpty());

    // A cancelled dialog is a wrong folder too.
    m_prompter.calls.clear();
    // The queued folder was used up by the first launch, so this dialog returns without one.
    EXPECT_FALSE(launcher.LaunchSelected(Launcher::Platform, m_other.path()).has_value());
    EXPECT_EQ(m_prompter.calls.last().text, QStringLiteral("腾讯游戏平台路径错误，无法打开。"));
}

TEST_F(LauncherTest, ValidBoxFolderIsStoredAndStarted)
{
    Launcher launcher = make();
    launcher.ValidatePlatformPaths();
    touch(m_other.filePath(QStringLiteral("LOLBox.exe")));
    m_prompter.folders.enqueue(m_other.path());
    const auto notice = launcher.LaunchSelected(Launcher::Box, m_other.path());
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(*notice, QStringLiteral("游戏插件「多玩盒子」运行成功。"));
    const QString box = m_other.filePath(QStringLiteral("LOLBox.exe"));
    EXPECT_EQ(launcher.boxPath(), box);
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("BoxPath")), box);
    ASSERT_EQ(m_desktop.started.size(), 1);
    EXPECT_EQ(m_desktop.started.first().program, box);

    // Known now: the next launch asks nothing.
    m_prompter.calls.clear();
    EXPECT_TRUE(launcher.LaunchSelected(Launcher::Box, m_other.path()).has_value());
    EXPECT_TRUE(m_prompter.calls.isEmpty());
    // An index that matches no entry yields no notice, even though the box path is known by now.
    EXPECT_FALSE(launcher.LaunchSelected(-1, m_other.path()).has_value());
}

TEST_F(LauncherTest, HomePageLinks)
{
    Launcher launcher = make();
    launcher.openSearchTool();
    launcher.openWeeklyAssistant();
    launcher.showHelp();
    // Three calls but two starts, since the help is shown as a message. Neither tool exists in the
    // run folder, so these starts, unlike that of the game client, do not depend on finding the
    // file first.
    ASSERT_EQ(m_desktop.started.size(), 2);
    EXPECT_EQ(QFileInfo(m_desktop.started[0].program).absolutePath(),
              QFileInfo(m_run.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(m_desktop.started[0].program).fileName().startsWith(QStringLiteral("vistrel")));
    EXPECT_TRUE(QFileInfo(m_desktop.started[1].program).fileName().startsWith(QStringLiteral("tidemere")));
    ASSERT_EQ(m_prompter.calls.size(), 2);
    EXPECT_EQ(m_prompter.calls[0].text,
              QStringLiteral("本功能所使用皮肤资源均来自互联网，使用手动挂载原理，不封号。"));
    EXPECT_EQ(m_prompter.calls[1].icon, Prompter::Icon::None);
    EXPECT_TRUE(m_prompter.calls[1].text.startsWith(QStringLiteral("问题：挂载皮肤后")));
}

TEST_F(LauncherTest, PreferencesReadBrowseAndConfirm)
{
    Launcher launcher = make();
    QString gameDir;
    // The callback receives an accepted game folder; gameDir is declared first so that it outlives
    // prefs.
    Preferences prefs(m_run.path(), m_prompter, launcher, [&](const QString& d) { gameDir = d; });

    // With nothing stored, these are the defaults: closing tips and the opening notice on, the
    // other two off.
    Preferences::State st = prefs.load();
    EXPECT_TRUE(st.closeTips);
    EXPECT_FALSE(st.minimized);
    EXPECT_FALSE(st.deleteSource);
    EXPECT_TRUE(st.openNotice);

    // Cancelled dialogs change nothing and say nothing.
    EXPECT_FALSE(prefs.browseGame().has_value());
    EXPECT_FALSE(prefs.browsePlatform().has_value());
    EXPECT_FALSE(prefs.browseBox().has_value());
    // texts() leaves out folder dialogs, so an empty list means no message was shown.
    EXPECT_EQ(m_prompter.texts(), QStringList{});

    // A wrong game folder: the error, nothing changes.
    m_prompter.folders.enqueue(m_other.path());
    EXPECT_FALSE(prefs.browseGame().has_value());
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("游戏路径选择错误。")});
    EXPECT_TRUE(gameDir.isEmpty());

    // Right folders change the running paths at once.
    touch(m_other.filePath(GameFolder::MarkerFile));
    touch(m_other.filePath(QStringLiteral("tgp_daemon.exe")));
    // One folder for each of the two browse calls below, taken in order. The game browse returns
    // the folder itself, the platform browse the full path of the program in it.
    m_prompter.folders.enqueue(m_other.path());
    m_prompter.folders.enqueue(m_other.path());
    EXPECT_EQ(prefs.browseGame(), std::optional<QString>(m_other.path()));
    EXPECT_EQ(gameDir, m_other.path());
    const QString tgp = m_other.filePath(QStringLiteral("tgp_daemon.exe"));
    EXPECT_EQ(prefs.browsePlatform(), std::optional<QString>(tgp));
    EXPECT_EQ(launcher.platformPath(), tgp);
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("PlatformPath")),
              QStringLiteral("<none>")); // nothing stored before confirming

    st.closeTips = st.minimized = st.deleteSource = st.openNotice = false;
    st.gamePath = m_other.path();
    st.platformPath = tgp;
    prefs.confirm(st); // the box path stays "N/A" and is stored as such
    // An unchecked box is stored as explicit text, because a missing key would bring back the
    // default, which is on for CloseTips and OpenNotice.
    for (const QString& key : {QStringLiteral("CloseTips"), QStringLiteral("Minimized"),
                               QStringLiteral("Deletesource"), QStringLiteral("OpenNotice")})
        EXPECT_EQ(read(QStringLiteral("Config"), key), QStringLiteral("Flase")) << key.toStdString();
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("GamePath")), m_other.path());
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("PlatformPath")), tgp);
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("BoxPath")), QStringLiteral("N/A"));

    // Hand-edited values: only the exact "True" checks a box.
    SettingsFile::inRunDir(m_run.path())
        .write(QStringLiteral("Config"), QStringLiteral("OpenNotice"), QStringLiteral("true"));
    SettingsFile::inRunDir(m_run.path())
        .write(QStringLiteral("Config"), QStringLiteral("Minimized"), QStringLiteral("True"));
    st = prefs.load();
    EXPECT_FALSE(st.openNotice);
    EXPECT_TRUE(st.minimized);
}

TEST_F(LauncherTest, PreferencesStoreTheLanguageOnlyWhenTheUserPicksAnother)
{
    Launcher launcher = make();
    Preferences prefs(m_run.path(), m_prompter, launcher, {});
    Preferences::State st = prefs.load();
    // The language depends on the machine running the test, so it is queried and not assumed.
    const QString inUse = AppTranslation::chosenLanguage(m_run.path());
    EXPECT_EQ(st.language, inUse);

    prefs.confirm(st);
    EXPECT_EQ(read(QStringLiteral("Config"), QStringLiteral("Language")), QStringLiteral("<none>"))
        << "an untouched choice keeps following the system";

    // Picks whichever language is not in use, so that the choice differs on any system and
    // confirm() has to store it.
    const QString other =
        inUse == AppTranslation::English ? AppTranslation::Chinese : AppTranslation::English;
    st.language = other;
    prefs.confirm(st);
    EXPECT_EQ(read(QStringLiteral("Config"), QStringLiteral("Language")), other);
    EXPECT_EQ(prefs.load().language, other);
}
} // namespace
