/*
 * Checks that the main window, once the shell is connected to it, passes its signals on to
 * launching, the menu flows, closing and the preview. The fixture builds application, window and
 * shell in that order on two temporary folders. A test then emits a window signal or calls the
 * shell and looks at the results: the settings file on disk, the scripted prompter, the programs
 * noted by the recording desktop, or the window's state. The last test adds a second start, whose
 * file list arrives over a channel while the event loop is kept turning.
 */
#include "common/engine/enginebinding.h"
#include "common/platform/instancechannel.h"
#include "common/records/mountrecordfile.h"
#include "common/settings/settingsfile.h"
#include "quillmark/app/quillmarkshell.h"
#include "quillmark/app/secondstart.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/startupsequence.h"
#include "quillmark/library/widgets/mainwindow.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <future>
#include <gtest/gtest.h>

using namespace qmk;
using namespace quillmark;

namespace {

// The main window with the shell connected, on a temporary RunDir and game folder.
class QuillMarkShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile marker(m_game.filePath(QStringLiteral("lol.launcher_tencent.exe")));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        m_app = std::make_unique<QuillMarkApp>(
            m_run.path(), std::make_unique<EngineBinding>(TestEnv::runDir()), m_prompter, m_desktop);
        m_app->setGameDir(m_game.path());
        m_window = std::make_unique<MainWindow>(*m_app);
        m_shell = std::make_unique<QuillMarkShell>(*m_app, *m_window);
        m_window->show();
    }
    // The toast is reached through free functions, not through a member, so one left open by a
    // test is closed here, before the fixture's members are destroyed.
    void TearDown() override { CloseToast(); }
    // Opens the settings anew for each call, so a test sees what has reached the disk. The third
    // argument is a text that no test expects as a value.
    QString read(const QString& section, const QString& key)
    {
        return SettingsFile::inRunDir(m_run.path()).read(section, key, QStringLiteral("<none>"));
    }

    // The order of declaration counts: members are destroyed in reverse, so the shell goes before
    // the window and the window before the application, while prompter, desktop and folders
    // outlast them.
    QTemporaryDir m_run;
    QTemporaryDir m_game;
    ScriptedPrompter m_prompter;
    RecordingDesktop m_desktop;
    std::unique_ptr<QuillMarkApp> m_app;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QuillMarkShell> m_shell;
};

TEST_F(QuillMarkShellTest, StartupHooksAreFilled)
{
    StartupHooks hooks = m_window->startupHooks();
    m_shell->fillStartupHooks(hooks);
    EXPECT_TRUE(hooks.validatePlatformPaths);
    EXPECT_TRUE(hooks.showAboutWindow);
    EXPECT_TRUE(hooks.startUpdateCheck);
    EXPECT_TRUE(hooks.launchNoticeProgram);
    EXPECT_TRUE(hooks.startPatchWatchdog);
    hooks.validatePlatformPaths();
    EXPECT_EQ(read(QStringLiteral("Route"), QStringLiteral("BoxPath")), QStringLiteral("False"));
    // With OpenNotice absent the notice program starts.
    hooks.launchNoticeProgram();
    ASSERT_EQ(m_desktop.started.size(), 1);
    EXPECT_TRUE(QFileInfo(m_desktop.started.first().program).fileName().startsWith(QStringLiteral("popup")));
}

TEST_F(QuillMarkShellTest, ComboChoiceAndLaunchMinimizeWithAToast)
{
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice by the user, so the
    // signal is emitted by hand. The stored number counts from one: index 2 is written as "3".
    m_window->launcherCombo()->setCurrentIndex(2);
    emit m_window->launcherCombo()->activated(2);
    EXPECT_EQ(read(QStringLiteral("Config"), QStringLiteral("Program")), QStringLiteral("3"));

    QFile box(m_game.filePath(QStringLiteral("LOLBox.exe")));
    ASSERT_TRUE(box.open(QIODevice::WriteOnly));
    box.close();
    // LOLBox.exe was added after SetUp, so the paths are looked up again before the launch.
    m_shell->launcher().ValidatePlatformPaths();
    m_prompter.folders.enqueue(m_game.path());
    emit m_window->launchRequested(2);
    EXPECT_TRUE(m_window->isMinimized());
    EXPECT_NE(CurrentToast(), nullptr);
    ASSERT_EQ(m_desktop.started.size(), 1);
    EXPECT_EQ(m_desktop.started.first().program, m_game.filePath(QStringLiteral("LOLBox.exe")));
}

TEST_F(QuillMarkShellTest, MenuActionsReachTheirFlows)
{
    emit m_window->menuActionTriggered(MainWindow::MenuAction::ResetNotice);
    EXPECT_EQ(read(QStringLiteral("Notice"), QStringLiteral("Number")), QStringLiteral("2016000"));
    emit m_window->menuActionTriggered(MainWindow::MenuAction::Feedback);
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("反馈网址链接获取失败。"));
}

TEST_F(QuillMarkShellTest, RememberedMinimizeHidesWithoutAsking)
{
    // Written after the window and shell were built, so the remembered answer has to be picked up
    // from the file later than that.
    SettingsFile::inRunDir(m_run.path())
        .write(QStringLiteral("Config"), QStringLiteral("CloseTips"), QStringLiteral("Flase"));
    SettingsFile::inRunDir(m_run.path())
        .write(QStringLiteral("Config"), QStringLiteral("Minimized"), QStringLiteral("True"));
    emit m_window->closePictureClicked();
    // Offscreen has no notification area: the window is minimized instead of hidden.
    EXPECT_TRUE(m_window->isMinimized() || !m_window->isVisible());
    EXPECT_TRUE(m_prompter.calls.isEmpty());
}

TEST_F(QuillMarkShellTest, PreviewOfSeveralRowsIsRefused)
{
    MountRecord a{QStringLiteral("九尾妖狐"), QStringLiteral("A.zip"), QStringLiteral("2016年4月5日"),
                  QStringLiteral("启用"), QStringLiteral("x")};
    MountRecord b = a;
    b.fileName = QStringLiteral("B.zip");
    {
        // The block ends the writer's life before the store loads the same file.
        MountRecordFile file(m_app->recordFilePath());
        ASSERT_TRUE(file.create() && file.open() && file.appendRecord(a) && file.appendRecord(b));
    }
    m_app->store().load();
    m_window->showListPage();
    m_window->skinList()->selectAll();
    m_shell->openPreview();
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("请选择单独一个项目预览。")});
}
} // namespace

TEST_F(QuillMarkShellTest, SecondStartBringsTheMinimizedWindowBackAndHandsOnItsFiles)
{
    SettingsFile::inRunDir(m_run.path())
        .write(QStringLiteral("Config"), QStringLiteral("CloseTips"), QStringLiteral("Flase"));
    SettingsFile::inRunDir(m_run.path())
        .write(QStringLiteral("Config"), QStringLiteral("Minimized"), QStringLiteral("True"));
    emit m_window->closePictureClicked();
    ASSERT_TRUE(m_window->isMinimized() || !m_window->isVisible());

    SecondStart running(m_run.path(), [this] { m_shell->bringForward(); });
    ASSERT_TRUE(running.listen());
    QSignalSpy files(&running, &SecondStart::filesReceived);
    const QString skin = m_run.filePath(QStringLiteral("skin.zip"));
    QFile(skin).open(QIODevice::WriteOnly);
    const QStringList commandLine{QStringLiteral("quillmark"), skin, QStringLiteral("--not-a-file")};
    // The send runs on another thread because the receiver lives on this one and needs its events
    // processed; a blocking send from here would keep it from answering.
    auto sent = std::async(std::launch::async, [this, commandLine] {
        return InstanceChannel::send(StartupChecks::InstanceName, m_run.path(),
                                     SecondStart::forwardedArguments(commandLine), 3000);
    });
    QElapsedTimer clock;
    clock.start();
    // Polls without waiting and runs the event loop in between, for at most 10 seconds. After that
    // get() blocks until the send has returned.
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
           clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(sent.get());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(m_window->isMinimized());
    ASSERT_EQ(files.size(), 1);
    // Of the three arguments one arrives: the program's name and "--not-a-file" are dropped, and
    // the skin's path comes as an absolute one.
    EXPECT_EQ(files.at(0).at(0).toStringList(), QStringList{QFileInfo(skin).absoluteFilePath()});
}
