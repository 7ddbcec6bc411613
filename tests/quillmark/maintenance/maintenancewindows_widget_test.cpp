/*
 * Drives the pack manager and the repair center through their flow objects, with scripted dialogs,
 * a recording desktop and temporary folders in place of a real game. A test fills a Services
 * struct with lambdas over its own locals, queues files or answers in the prompter before the
 * action that asks for them, and then starts the action through w.flow(). Mounts, clears and scans
 * that go ahead finish through the event loop, so a test waits for actionDone or scanFinished and
 * connects to it before the action starts. What is compared afterwards is what the user would
 * meet: labels, buttons, toasts, dialog texts and files on disk.
 */
#include "common/gamefolder/gamefolder.h"
#include "common/settings/settingsfile.h"
#include "common/widgets/clicklabel.h"
#include "common/widgets/qtprompter.h"
#include "quillmark/maintenance/packjob.h"
#include "quillmark/maintenance/voicepack.h"
#include "quillmark/maintenance/widgets/packmanagerwindow.h"
#include "quillmark/maintenance/widgets/repaircenterwindow.h"
#include "tests/quillmark/maintenance/zipfixture.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qmk;
using namespace quillmark;

namespace {
// Creates the parent folders first, because opening a QFile for writing does not. ASSERT_TRUE
// returns from this helper and not from the caller: after a failed open the test is marked as
// failed but runs on without the file.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs one window through a whole cycle: mount, clear, then a mount that fails. The steps build on
// each other, since the mount button is off while a pack is mounted and the failing mount needs
// the state the clear leaves.
TEST(PackManagerWindow, VoiceMountAndClearThroughTheWindow)
{
    QTemporaryDir game, run, packs;
    // Puts a file into each of the game's voice folders, so the mount meets originals it has to
    // set aside.
    for (const auto& p : VoicePack::Pairs(game.path(), run.path()))
        writeBytes(p.gameFolder + QStringLiteral("/original.wav"), "game");
    // The digit at the end of a key is the pack's index in the list: VoiceUrl1 and VoiceCode1 are
    // what openVoicePage(1) uses below.
    writeBytes(run.filePath(QStringLiteral("maker.ini")),
               "[Packs]\r\nVoiceUrl1=http://127.0.0.1/v1\r\nVoiceCode1=p4x9\r\n");
    const QString sou = packs.filePath(QStringLiteral("美服.sou"));
    ASSERT_TRUE(WriteZip(sou, {{"Characters/a.wem", QByteArray(200000, 'a')}, {"Shared/b.wem", "b"}}));

    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    QStringList toasts;
    // The lambdas hold references to game and toasts. Both are declared before the window, so they
    // are destroyed after it and stay valid for as long as it can call them.
    PackManagerWindow::Services services;
    services.runDir = run.path();
    services.gameDir = [&] { return game.path(); };
    services.toast = [&](const QString& t) { toasts << t; };
    PackManagerWindow w(services, prompter, desktop);
    EXPECT_EQ(w.tabs()->currentIndex(), 2);
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("未挂载"));
    // isVisible() is false for a child whose window is not shown, so the window has to be up
    // before the bar's visibility says something about the current tab.
    w.show();
    EXPECT_FALSE(w.progressBar()->isVisible());
    w.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(w.progressBar()->isVisible());

    // The voice list's double click: code on the clipboard, the message, then the page.
    w.flow().openVoicePage(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("p4x9"));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("下载需要密码，密码已自动复制。"));
    EXPECT_EQ(desktop.urls.last(), QUrl(QStringLiteral("http://127.0.0.1/v1")));

    // wait() returns on the next emission after it is called, so this one spy serves the mount,
    // the clear and the failing mount in turn.
    QSignalSpy done(&w.flow(), &PackManager::actionDone);
    QList<int> progress;
    // With no context object the lambda runs on whichever thread emits. The list has no lock, so
    // this relies on the job reporting its progress on the test's thread.
    QObject::connect(w.flow().job(), &PackJob::progress, [&](int p) { progress << p; });
    // The file has to be queued before mountVoice(), which asks the prompter for it.
    prompter.files.enqueue({sou});
    w.flow().mountVoice();
    // The dialog shows one description with its pattern.
    const auto pick = std::find_if(prompter.calls.cbegin(), prompter.calls.cend(), [](const auto& c) {
        return c.caption == QStringLiteral("选择后缀名为「sou」的文件");
    });
    ASSERT_NE(pick, prompter.calls.cend());
    EXPECT_EQ(QtPrompter::qtFilter(pick->text), QStringLiteral("SOU文件 (*.sou)"));
    // A voice job disables the whole window, unlike a map job, which greys its two buttons and
    // leaves the rest usable.
    EXPECT_FALSE(w.isEnabled());
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("美服"));
    // Mounting stays off while a pack is in place; the clear below turns it on again.
    EXPECT_FALSE(w.mountVoiceButton()->isEnabled());
    EXPECT_EQ(toasts.last(), QStringLiteral("「美服」语音包挂载成功。"));
    EXPECT_EQ(progress.last(), 100);
    EXPECT_EQ(w.progressBar()->value(), 100) << "a success leaves the bar full";

    w.flow().clearVoice();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(toasts.last(), QStringLiteral("「美服」语音包清除成功。"));
    EXPECT_EQ(w.progressBar()->value(), 100);
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("未挂载"));
    EXPECT_TRUE(w.mountVoiceButton()->isEnabled());

    // A pack that fails is reported instead of the toast.
    const int toastCount = toasts.size();
    writeBytes(packs.filePath(QStringLiteral("bad.sou")), "junk");
    prompter.files.enqueue({packs.filePath(QStringLiteral("bad.sou"))});
    w.flow().mountVoice();
    ASSERT_TRUE(done.wait(20000));
    // An unchanged count shows that the failure raised no toast. It is told in a dialog with the
    // error icon, and the status stays as the clear left it.
    EXPECT_EQ(toasts.size(), toastCount);
    EXPECT_EQ(prompter.calls.last().icon, Prompter::Icon::Error);
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("未挂载"));
    EXPECT_EQ(w.progressBar()->value(), 0) << "a failure leaves nothing done";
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
    // Runs when the mount ends. The visibility has to be read before accept(), which hides the
    // dialog and ends exec(). Passing &w as context drops the connection together with the window.
    QObject::connect(&w.flow(), &PackManager::actionDone, &w, [&] {
        openAtTheEnd = w.isVisible();
        w.accept();
    });
    // A zero timer fires once an event loop runs, here the one inside exec(), so the mount starts
    // while the window is already in its modal loop.
    QTimer::singleShot(0, &w, [&] { w.flow().mountVoice(); });
    QTimer::singleShot(20000, &w, [&] { w.done(2); }); // a hung mount fails the test, not the run
    // Accepted is 1 and comes from the accept() above. Had the window been hidden earlier, exec()
    // would have returned 0 for Rejected, and the timeout gives 2, so either case fails here.
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAtTheEnd);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("「日服」语音包挂载成功。")});
}

TEST(PackManagerWindow, MapMountRunsAsAJobAndNamesThePack)
{
    QTemporaryDir game, run, packs;
    // The list names another archive and not QMMap.zip, so the mount has to ask the engine to add
    // it.
    writeBytes(GameFolder::listPath(game.path()), "Aatrox.zip\r\n");
    const QString map = packs.filePath(QStringLiteral("沙滩.map"));
    ASSERT_TRUE(WriteZip(map, {{"DATA/map.bin", QByteArray(1 << 20, 'm')}}));
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    QStringList toasts, listed;
    PackManagerWindow::Services services;
    services.runDir = run.path();
    services.gameDir = [&] { return game.path(); };
    // Stands in for the engine. The comma expression notes the file and the switch, then returns 1
    // for success.
    services.enableOperation = [&](const QString& f, int on) {
        return listed << QStringLiteral("%1:%2").arg(f).arg(on), 1;
    };
    services.toast = [&](const QString& t) { toasts << t; };
    PackManagerWindow w(services, prompter, desktop);
    w.show();
    QSignalSpy done(&w.flow(), &PackManager::actionDone);
    prompter.files.enqueue({packs.filePath(QStringLiteral("沙滩.map"))});
    w.flow().mountMap();
    // Only the two map buttons go grey; a close or another action meanwhile is answered and
    // refused, and the window stays open.
    EXPECT_TRUE(w.isEnabled());
    // The checks from here to done.wait() need the job to be still under way. Its end reaches this
    // thread through the event loop, which they leave alone.
    EXPECT_FALSE(w.mountMapButton()->isEnabled());
    EXPECT_FALSE(w.clearMapButton()->isEnabled());
    EXPECT_TRUE(w.mountVoiceButton()->isEnabled());
    EXPECT_TRUE(w.clearVoiceButton()->isEnabled());
    const QString busy = QStringLiteral("正在挂载或清除，请等待当前操作完成。");
    // Marks how many texts were shown so far, so mid(told) gives just the ones added while the job
    // runs.
    const qsizetype told = prompter.texts().size();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(prompter.texts().mid(told), QStringList{busy});
    w.reject();
    w.flow().clearVoice();
    EXPECT_TRUE(w.isVisible());
    // One copy of the message for each refused request: close(), reject() and clearVoice() make
    // three.
    EXPECT_EQ(prompter.texts().mid(told), QStringList(3, busy));
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(w.mountMapButton()->isEnabled());
    // The same call that was refused during the job now goes through, so the refusal hangs on the
    // job and not on the window.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(prompter.calls.first().caption, QStringLiteral("选择后缀名为「map」的文件"));
    // The dialog shows one description with its pattern.
    EXPECT_EQ(QtPrompter::qtFilter(prompter.calls.first().text), QStringLiteral("MAP文件 (*.map)"));
    EXPECT_EQ(w.mapStatus()->text(), QStringLiteral("沙滩"));
    // The archive gets the fixed name QMMap.zip whatever the pack is called, and the engine is
    // asked once, with the switch at 1. The pack's own name 沙滩 lives on in the status and the
    // toast.
    EXPECT_EQ(listed, QStringList{QStringLiteral("QMMap.zip:1")});
    EXPECT_EQ(toasts, QStringList{QStringLiteral("「沙滩」地图包挂载成功。")});
    // Equal sizes show that the whole pack has arrived under the new name.
    EXPECT_EQ(QFileInfo(GameFolder::archivePath(game.path(), QStringLiteral("QMMap.zip"))).size(),
              QFileInfo(map).size());
    EXPECT_TRUE(w.isEnabled());
}

// Dropped ".map" / ".sou" files are offered as packs: a map is mounted after a yes; a voice pack
// while one is mounted is refused with a message; other files are not taken.
TEST(PackManagerWindow, DroppedPacksAreOfferedByTheirKind)
{
    QTemporaryDir game, run, packs;
    writeBytes(GameFolder::listPath(game.path()), "Aatrox.zip\r\n");
    // Writing Mt/Sou is enough for the window to take 韩服 as mounted: no voice folder has been
    // touched here.
    SettingsFile::inRunDir(run.path())
        .write(QStringLiteral("Mt"), QStringLiteral("Sou"), QStringLiteral("韩服"));
    const QString map = packs.filePath(QStringLiteral("沙滩.map"));
    ASSERT_TRUE(WriteZip(map, {{"DATA/map.bin", QByteArray(4096, 'm')}}));
    // The upper-case suffix checks that a pack's kind is recognised whatever the case of its
    // extension.
    const QString sou = packs.filePath(QStringLiteral("美服.SOU"));
    const QString text = packs.filePath(QStringLiteral("readme.txt"));
    writeBytes(sou, "sou");
    writeBytes(text, "text");
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    PackManagerWindow::Services services;
    services.runDir = run.path();
    services.gameDir = [&] { return game.path(); };
    services.enableOperation = [](const QString&, int) { return 1; };
    PackManagerWindow w(services, prompter, desktop);
    w.show();

    // Builds what a file manager puts on a drag. The drag events keep a plain pointer to the data
    // and do not own it, so the caller has to hold the returned pointer until the events have been
    // handled.
    const auto files = [](const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return std::unique_ptr<QMimeData>(data);
    };
    // One pack among other files is enough for the drag to be taken; a text file alone or an empty
    // list is not.
    const struct
    {
        QStringList paths;
        bool taken;
    } enters[] = {{{text}, false}, {{text, map}, true}, {{sou}, true}, {{}, false}};
    for (const auto& c : enters) {
        const auto data = files(c.paths);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers the event before it returns, so the window's answer can be read
        // from it straight away.
        QApplication::sendEvent(&w, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken) << c.paths.join(',').toStdString();
    }

    // A drag as a desktop delivers it: the drop reaches the window that took the drag.
    const auto drop = [&](const QStringList& paths) {
        const auto data = files(paths);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
        // Both events must be accepted, as a desktop sends no drop after a refused enter. The data
        // is freed on return, while the dialog may come later, so the window has to take the paths
        // out during the event.
        return enter.isAccepted() && event.isAccepted();
    };
    QSignalSpy done(&w.flow(), &PackManager::actionDone);
    // No answer is queued, and the prompter then says yes, so the mount goes ahead. The map also
    // brings tab 0 to the front, as the voice pack below does with tab 1.
    EXPECT_TRUE(drop({text, map}));
    EXPECT_EQ(w.tabs()->currentIndex(), 0);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(prompter.calls.first().text, QStringLiteral("是否把「沙滩.map」作为地图包挂载？"));
    EXPECT_EQ(w.mapStatus()->text(), QStringLiteral("沙滩"));
    EXPECT_TRUE(QFile::exists(GameFolder::archivePath(game.path(), QStringLiteral("QMMap.zip"))));

    // Forgets the map's dialogs, so that the wait and the comparison below see just the voice
    // pack's message.
    prompter.calls.clear();
    EXPECT_TRUE(drop({sou}));
    EXPECT_EQ(w.tabs()->currentIndex(), 1);
    // The message may come after the drop event has returned, so the event loop runs until the
    // prompter has been called, for at most five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.calls.isEmpty(); }, 5000));
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("已挂载语音包「韩服」，请先清除语音包再挂载「美服.SOU」。")});
    EXPECT_EQ(w.voiceStatus()->text(), QStringLiteral("韩服"));
    EXPECT_FALSE(drop({text}));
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
    int engineAnswer = 1;
    // Counts the call, then gives the current engineAnswer. The variable is captured by reference,
    // so setting it to 0 later makes the same window meet a refusing engine.
    services.uninstallSkin = [&](const QString&) { return ++uninstalls, engineAnswer; };
    PackManagerWindow w(services, prompter, desktop);
    QSignalSpy done(&w.flow(), &PackManager::actionDone);
    prompter.answers.enqueue(false);
    w.flow().clearMap();
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("未检测到你挂载任何地图包，是否仍要清除地图包？")});
    // A "no" ends the action before clearMap() returns: no job is started and the engine is not
    // called, so there is nothing to wait for.
    EXPECT_FALSE(w.flow().busy());
    EXPECT_EQ(uninstalls, 0);
    w.flow().clearMap(); // yes this time
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(uninstalls, 1);

    // An engine that refuses the removal: said, not left silent.
    engineAnswer = 0;
    w.flow().clearMap();
    ASSERT_TRUE(done.wait(5000));
    // The engine was called again, and its 0 is what makes the clear fail. actionDone still comes,
    // so the window does not stay busy after a failure.
    EXPECT_EQ(uninstalls, 2);
    EXPECT_TRUE(prompter.texts().last().startsWith(QStringLiteral("清除地图包失败")))
        << prompter.texts().last().toStdString();
    EXPECT_EQ(w.mapStatus()->text(), QStringLiteral("未挂载"));
}

TEST(RepairCenterWindow, ScanDropsRowsAndOffersTheExport)
{
    QTemporaryDir game, run;
    // Both archives are listed but just A.zip is put on disk, so the scan should keep A's row and
    // drop B's.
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
    // Returns a copy, so a scan that holds on to its rows is not disturbed when deleteRows changes
    // the list.
    s.rows = [&] { return rows; };
    s.scanHooks.enableOperation = [](const QString&, int) { return 1; };
    // Removes the indexes in the order given, so they have to come highest first. With rows A and
    // B and the order 0, 1, removing 0 would move B to 0 and leave index 1 out of range.
    s.deleteRows = [&](const QList<int>& order) {
        for (int r : order)
            rows.removeAt(r);
    };
    // What the strong repair has done and said by the time it empties the list.
    QStringList textsWhenCleared;
    QString mapWhenCleared;
    // Besides emptying the list it records what had been said and stored at that moment, which is
    // how the order of the repair's steps is checked below.
    s.clearRows = [&] {
        rows.clear();
        textsWhenCleared = prompter.texts();
        mapWhenCleared =
            SettingsFile::inRunDir(run.path()).read(QStringLiteral("Mt"), QStringLiteral("Map"), {});
    };
    s.listEmptied = [&] { emptied = true; };
    s.toast = [&](const QString& t) { toasts << t; };
    RepairCenterWindow w(s, prompter, desktop);
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    // The window is not shown in this test, so isVisible() would be false for each widget.
    // isHidden() tells whether the link itself was hidden.
    EXPECT_TRUE(w.exportLink()->isHidden());

    QSignalSpy finished(&w.flow(), &RepairCenter::scanFinished);
    w.flow().scan();
    EXPECT_EQ(w.pages()->currentIndex(), 1);
    EXPECT_TRUE(w.rescanLink()->isHidden());
    ASSERT_TRUE(finished.wait(5000));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().fileName, QStringLiteral("A.zip"));
    EXPECT_FALSE(w.exportLink()->isHidden());
    EXPECT_FALSE(w.rescanLink()->isHidden());
    EXPECT_EQ(w.statusLabel()->text(), QStringLiteral("扫描修复完成，扫描到问题，详情请查看修复处理结果"));
    EXPECT_TRUE(w.detailText().contains(QStringLiteral("「B.zip」，Game文件夹中无此皮肤文件，已删除")));
    EXPECT_EQ(toasts.last(), QStringLiteral("扫描到问题，详情请查看修复处理结果。"));
    // One row is left after the scan, so the list does not count as emptied.
    EXPECT_FALSE(emptied);

    w.flow().openGameFolder();
    EXPECT_EQ(desktop.folders, QStringList{GameFolder::gameSubDir(game.path())});

    // The strong repair empties the list after the files and before Mt/Map goes and the success
    // box shows; then a scan has nothing to do and shows page 2.
    SettingsFile::inRunDir(run.path())
        .write(QStringLiteral("Mt"), QStringLiteral("Map"), QStringLiteral("沙滩"));
    prompter.answers.enqueue(true);
    // The strong repair is finished when the call returns, so its results are checked without
    // waiting for a signal.
    w.flow().strongRepair();
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(emptied);
    // When the rows were cleared the confirmation was still the last text, so the success box came
    // later; the map's name was also still stored.
    EXPECT_EQ(textsWhenCleared.last(), QStringLiteral("请确认是否使用此功能？"));
    EXPECT_EQ(mapWhenCleared, QStringLiteral("沙滩"));
    EXPECT_TRUE(prompter.texts().last().startsWith(QStringLiteral("强制修复成功")));
    // The fallback "none" comes back just when the key is gone; a key left with an empty value
    // would not give it.
    EXPECT_EQ(SettingsFile::inRunDir(run.path())
                  .read(QStringLiteral("Mt"), QStringLiteral("Map"), QStringLiteral("none")),
              QStringLiteral("none"));
    w.flow().scan();
    EXPECT_EQ(prompter.texts().last(),
              QStringLiteral("您未添加任何一款皮肤，无需常规修复，若有其他问题，请查看即将打开的页面。"));
    EXPECT_EQ(w.pages()->currentIndex(), 2);
}

TEST(RepairCenterWindow, DetailLogFillsWhileTheScanRuns)
{
    // The first row's engine call outlasts a slice, so the scan hands the window its lines
    // before it reaches the second row.
    QTemporaryDir game, run;
    // The client list is empty, so neither archive is listed and each row takes the engine call
    // that the hook below watches.
    writeBytes(GameFolder::listPath(game.path()), "");
    QList<RepairScan::Row> rows;
    for (const char* name : {"A.zip", "B.zip"}) {
        const QString file = QString::fromLatin1(name);
        writeBytes(GameFolder::archivePath(game.path(), file), "PK");
        rows.append({file, QStringLiteral("启用"), GameFolder::archivePath(game.path(), file)});
    }
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    // The hook is set up before the window exists, so it goes through this pointer, which must be
    // set before scan() is called.
    RepairCenterWindow* window = nullptr;
    QString shownAtB;
    RepairCenterWindow::Services s;
    s.runDir = run.path();
    s.gameDir = [&] { return game.path(); };
    s.rows = [&] { return rows; };
    // For A the hook sleeps 20 ms longer than a slice, so the slice is used up when A's row is
    // done. For B it reads what the window shows at that moment.
    s.scanHooks.enableOperation = [&](const QString& file, int) {
        if (file == QLatin1String("A.zip"))
            QThread::msleep(RepairCenter::SliceMs + 20);
        else
            shownAtB = window->detailText();
        return 1;
    };
    RepairCenterWindow w(s, prompter, desktop);
    window = &w;
    QSignalSpy finished(&w.flow(), &RepairCenter::scanFinished);
    w.flow().scan();
    // scan() returns before the first row is handled; the work is done from the event loop, which
    // finished.wait() runs.
    EXPECT_TRUE(w.detailText().isEmpty());
    ASSERT_TRUE(finished.wait(5000));
    // While B is being repaired the window holds A's complete lines and none about B yet.
    EXPECT_EQ(shownAtB, QStringLiteral("正在处理「A.zip」\n正在检查ClientZips文件中此皮肤的信息\n"
                                       "ClientZips文件中不存在此皮肤信息\n正在尝试修复\n修复成功\n"
                                       "正在检查Game文件夹中此皮肤的情况\nGame文件夹中此皮肤文件存在正常\n"));
    // Later lines are added after the ones already shown, which are not rewritten.
    EXPECT_TRUE(w.detailText().startsWith(shownAtB));
    EXPECT_TRUE(
        w.detailText().endsWith(QStringLiteral("「B.zip」，ClientZips文件中不存在此皮肤信息，已修复\n")));
}
} // namespace
