#include "gamefolder/gamefolder.h"
#include "maintenance/packjob.h"
#include "maintenance/voicepack.h"
#include "maintenance/widgets/packmanagerwindow.h"
#include "maintenance/widgets/repaircenterwindow.h"
#include "widgets/qtprompter.h"
#include "recordingdesktop.h"
#include "scriptedprompter.h"
#include "settings/settingsfile.h"
#include "settings/settingskeys.h"
#include "widgets/clicklabel.h"
#include "zipfixture.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(PackManagerWindow, VoiceMountAndClearThroughTheWindow)
{
    QTemporaryDir game, run, packs;
    for (const auto& p : VoicePack::Pairs(game.path(), run.path()))
        writeBytes(p.gameFolder + QStringLiteral("/original.wav"), "game");
    writeBytes(run.filePath(QStringLiteral("maker.ini")),
               "[Packs]\r\nVoiceUrl1=http://127.0.0.1/v1\r\nVoiceCode1=p4x9\r\n");
    const QString sou = packs.filePath(QStringLiteral("美服.sou"));
    ASSERT_TRUE(WriteZip(sou, {{"Characters/a.wem", QByteArray(200000, 'a')}, {"Shared/b.wem", "b"}}));

    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    QStringList toasts;
    PackManagerWindow::Services services;
    services.runDir = run.path();
    services.gameDir = [&] { return game.path(); };
    services.toast = [&](const QString& t) { toasts << t; };
    PackManagerWindow w(services, prompter, desktop);
    EXPECT_EQ(w.tabs()->currentIndex(), 2);
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("未挂载"));
    w.show();
    EXPECT_FALSE(w.progressBar()->isVisible());
    w.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(w.progressBar()->isVisible());

    // The voice list's double click: code on the clipboard, the message, then the page.
    w.openVoicePage(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("p4x9"));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("下载需要密码，密码已自动复制。"));
    EXPECT_EQ(desktop.urls.last(), QUrl(QStringLiteral("http://127.0.0.1/v1")));

    QSignalSpy done(&w, &PackManagerWindow::actionDone);
    QList<int> progress;
    QObject::connect(w.job(), &PackJob::progress, [&](int p) { progress << p; });
    prompter.files.enqueue({sou});
    w.mountVoice();
    // The dialog shows one description with its pattern.
    const auto pick = std::find_if(prompter.calls.cbegin(), prompter.calls.cend(), [](const auto& c) {
        return c.caption == QStringLiteral("选择后缀名为「sou」的文件");
    });
    ASSERT_NE(pick, prompter.calls.cend());
    EXPECT_EQ(QtPrompter::qtFilter(pick->text), QStringLiteral("SOU文件 (*.sou)"));
    EXPECT_FALSE(w.isEnabled());
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("美服"));
    EXPECT_FALSE(w.mountVoiceButton()->isEnabled());
    EXPECT_EQ(toasts.last(), QStringLiteral("「美服」语音包挂载成功。"));
    EXPECT_EQ(progress.last(), 100);
    EXPECT_EQ(w.progressBar()->value(), 0);

    w.clearVoice();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(toasts.last(), QStringLiteral("「美服」语音包清除成功。"));
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("未挂载"));
    EXPECT_TRUE(w.mountVoiceButton()->isEnabled());

    // A pack that fails is reported instead of the toast.
    const int toastCount = toasts.size();
    writeBytes(packs.filePath(QStringLiteral("bad.sou")), "junk");
    prompter.files.enqueue({packs.filePath(QStringLiteral("bad.sou"))});
    w.mountVoice();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(toasts.size(), toastCount);
    EXPECT_EQ(prompter.calls.last().icon, Prompter::Icon::Error);
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("未挂载"));
}

TEST(PackManagerWindow, StaysOpenInItsModalLoopWhileAPackMounts)
{
    // The window is opened with exec(): keeping it on top during the mount must not end that
    // loop, or the window vanishes mid-job and its result is never shown.
    QTemporaryDir game, run, packs;
    for (const auto& p : VoicePack::Pairs(game.path(), run.path()))
        writeBytes(p.gameFolder + QStringLiteral("/original.wav"), "game");
    const QString sou = packs.filePath(QStringLiteral("日服.sou"));
    ASSERT_TRUE(WriteZip(sou, {{"Characters/a.wem", "a"}, {"Shared/b.wem", "b"}}));
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    QStringList toasts;
    PackManagerWindow::Services services;
    services.runDir = run.path();
    services.gameDir = [&] { return game.path(); };
    services.toast = [&](const QString& t) { toasts << t; };
    PackManagerWindow w(services, prompter, desktop);
    prompter.files.enqueue({sou});
    bool openAtTheEnd = false;
    QObject::connect(&w, &PackManagerWindow::actionDone, &w, [&] {
        openAtTheEnd = w.isVisible();
        w.accept();
    });
    QTimer::singleShot(0, &w, [&] { w.mountVoice(); });
    QTimer::singleShot(20000, &w, [&] { w.done(2); }); // a hung mount fails the test, not the run
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAtTheEnd);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("「日服」语音包挂载成功。")});
}

TEST(PackManagerWindow, MapMountRunsAsAJobAndNamesThePack)
{
    QTemporaryDir game, run, packs;
    writeBytes(GameFolder::listPath(game.path()), "Aatrox.zip\r\n");
    writeBytes(packs.filePath(QStringLiteral("沙滩.map")), QByteArray(1 << 20, 'm'));
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    QStringList toasts, listed;
    PackManagerWindow::Services services;
    services.runDir = run.path();
    services.gameDir = [&] { return game.path(); };
    services.enableOperation = [&](const QString& f, int on) {
        return listed << QStringLiteral("%1:%2").arg(f).arg(on), 1;
    };
    services.toast = [&](const QString& t) { toasts << t; };
    PackManagerWindow w(services, prompter, desktop);
    QSignalSpy done(&w, &PackManagerWindow::actionDone);
    prompter.files.enqueue({packs.filePath(QStringLiteral("沙滩.map"))});
    w.mountMap();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(prompter.calls.first().caption, QStringLiteral("选择后缀名为「map」的文件"));
    // The dialog shows one description with its pattern.
    EXPECT_EQ(QtPrompter::qtFilter(prompter.calls.first().text), QStringLiteral("MAP文件 (*.map)"));
    EXPECT_EQ(w.mapStatus()->text(), QStringLiteral("沙滩"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("QMMap.zip:1")});
    EXPECT_EQ(toasts, QStringList{QStringLiteral("「沙滩」地图包挂载成功。")});
    EXPECT_EQ(QFileInfo(GameFolder::archivePath(game.path(), QStringLiteral("QMMap.zip"))).size(), 1 << 20);
    EXPECT_TRUE(w.isEnabled());
}

TEST(PackManagerWindow, ClearingNothingAsksFirst)
{
    QTemporaryDir game, run;
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    PackManagerWindow::Services services;
    services.runDir = run.path();
    services.gameDir = [&] { return game.path(); };
    int uninstalls = 0;
    services.uninstallSkin = [&](const QString&) { return ++uninstalls, 1; };
    PackManagerWindow w(services, prompter, desktop);
    prompter.answers.enqueue(false);
    w.clearMap();
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("未检测到你挂载任何地图包，是否仍要清除地图包？")});
    EXPECT_EQ(uninstalls, 0);
    w.clearMap(); // yes this time
    EXPECT_EQ(uninstalls, 1);
}

TEST(RepairCenterWindow, ScanDropsRowsAndOffersTheExport)
{
    QTemporaryDir game, run;
    writeBytes(GameFolder::listPath(game.path()), "A.zip\r\nB.zip\r\n");
    writeBytes(GameFolder::archivePath(game.path(), QStringLiteral("A.zip")), "PK");
    QList<RepairScan::Row> rows{{QStringLiteral("A.zip"), QStringLiteral("启用"),
                                 GameFolder::archivePath(game.path(), QStringLiteral("A.zip"))},
                                {QStringLiteral("B.zip"), QStringLiteral("启用"),
                                 GameFolder::archivePath(game.path(), QStringLiteral("B.zip"))}};
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    QStringList toasts;
    bool emptied = false;
    RepairCenterWindow::Services s;
    s.runDir = run.path();
    s.gameDir = [&] { return game.path(); };
    s.rows = [&] { return rows; };
    s.scanHooks.enableOperation = [](const QString&, int) { return 1; };
    s.deleteRows = [&](const QList<int>& order) {
        for (int r : order)
            rows.removeAt(r);
    };
    s.clearRows = [&] { rows.clear(); };
    s.listEmptied = [&] { emptied = true; };
    s.toast = [&](const QString& t) { toasts << t; };
    RepairCenterWindow w(s, prompter, desktop);
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    EXPECT_TRUE(w.exportLink()->isHidden());

    w.scan();
    EXPECT_EQ(w.pages()->currentIndex(), 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().fileName, QStringLiteral("A.zip"));
    EXPECT_FALSE(w.exportLink()->isHidden());
    EXPECT_EQ(w.statusLabel()->text(), QStringLiteral("扫描修复完成，扫描到问题，详情请查看修复处理结果"));
    EXPECT_TRUE(w.detailText().contains(QStringLiteral("「B.zip」，Game文件夹中无此皮肤文件，已删除")));
    EXPECT_EQ(toasts.last(), QStringLiteral("扫描到问题，详情请查看修复处理结果。"));
    EXPECT_FALSE(emptied);

    w.openGameFolder();
    EXPECT_EQ(desktop.folders, QStringList{GameFolder::gameSubDir(game.path())});

    // The strong repair empties the list; then a scan has nothing to do and shows page 2.
    w.strongRepair();
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(emptied);
    w.scan();
    EXPECT_EQ(prompter.texts().last(), RepairScan::EmptyListMessage);
    EXPECT_EQ(w.pages()->currentIndex(), 2);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
