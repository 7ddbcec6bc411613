/*
 * Checks the life of a toast: it starts off screen, slides in, holds, slides out and is deleted.
 * Two tests drive a local ToastWindow directly, while the others go through ShowToast(), which
 * allows one toast at a time, and reach it with CurrentToast(). That current toast is shared
 * between tests, so the fixture closes it after each one. Waiting runs the event loop, which lets
 * the toast's own timers fire.
 */
#include "quillmark/kit/showtoast.h"
#include "quillmark/kit/toastwindow.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillmark;

namespace {
int screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

void closeAll()
{
    CloseToast();
    // Deletions posted with deleteLater() would otherwise wait for a later turn of the event loop.
    // Running them now means a toast closed this way is gone before the next one is asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(1);
}
} // namespace

class ToastTest : public ::testing::Test
{
protected:
    // Runs even when a test stops at a failed ASSERT, so a leftover toast can't make the next
    // test's text be dropped.
    void TearDown() override { closeAll(); }
};

TEST_F(ToastTest, StartsBeyondTheRightEdgeAndSlidesInEighteenSteps)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ToastWindow toast(QStringLiteral("你已成功备份3个皮肤，详情请自行查看。"));
    EXPECT_EQ(toast.size(), QSize(360, 64));
    // An x equal to the screen width is the first position wholly out of sight. On a screen 1080
    // high, y would be 1080 - 64 - 50 = 966.
    EXPECT_EQ(toast.pos(), QPoint(screen.width(), screen.height() - 64 - 50));
    EXPECT_TRUE(toast.windowFlags() & Qt::FramelessWindowHint);
    int ticks = 0;
    // Ticks are called by hand, so the count doesn't depend on timing. The limit of 100 ends the
    // loop if the phase never changes.
    while (toast.phase() == ToastWindow::Phase::SlidingIn && ticks < 100) {
        toast.slideInTick();
        ++ticks;
    }
    // The toast travels its full width of 360 in 18 ticks, 20 pixels a tick on average.
    EXPECT_EQ(ticks, 18);
    EXPECT_EQ(toast.x(), screen.width() - 360);
    EXPECT_EQ(toast.phase(), ToastWindow::Phase::Shown);
}

TEST_F(ToastTest, HoldsFourTicksThenSlidesOutAndCloses)
{
    ShowToast(QStringLiteral("第一条"));
    // QPointer turns null when the toast is deleted. That is how the closing is observed, and a
    // plain pointer would dangle in the waits below.
    QPointer<ToastWindow> toast = CurrentToast();
    ASSERT_TRUE(toast);
    // The timers run it: in, four one-second ticks, out and closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast && toast->phase() == ToastWindow::Phase::Shown; }, 2000));
    EXPECT_EQ(toast->x(), screenWidth() - 360);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return toast && toast->phase() == ToastWindow::Phase::SlidingOut; }, 6000));
    EXPECT_EQ(toast->holdCount(), 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast.isNull(); }, 2000)) << "closed after sliding out";
    EXPECT_EQ(CurrentToast(), nullptr);
}

TEST_F(ToastTest, OneAtATimeAndTheSecondTextIsDropped)
{
    ShowToast(QStringLiteral("第一条"));
    ShowToast(QStringLiteral("第二条"));
    ASSERT_TRUE(CurrentToast());
    EXPECT_EQ(CurrentToast()->text(), QStringLiteral("第一条"));
    int toasts = 0;
    // topLevelWidgets() also returns hidden windows, so visibility is checked too.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ToastWindow*>(w) && w->isVisible())
            ++toasts;
    EXPECT_EQ(toasts, 1);
    closeAll();
    // A third text shows that the second was dropped and not queued, since otherwise it would
    // appear here.
    ShowToast(QStringLiteral("第三条"));
    ASSERT_TRUE(CurrentToast());
    EXPECT_EQ(CurrentToast()->text(), QStringLiteral("第三条")) << "once closed, the next one shows";
}

TEST_F(ToastTest, CloseMarkDuringSlideInSendsItOut)
{
    ShowToast(QStringLiteral("关闭"));
    QPointer<ToastWindow> toast = CurrentToast();
    ASSERT_TRUE(toast);
    // One tick of the eighteen leaves the toast still sliding in, so the click has to interrupt
    // that phase.
    toast->slideInTick();
    QTest::mouseClick(toast, Qt::LeftButton, {}, ToastWindow::closeMarkRect().center());
    EXPECT_EQ(toast->phase(), ToastWindow::Phase::SlidingOut);
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast.isNull(); }, 2000));
}

TEST_F(ToastTest, AClickOnTheBodyRunsItsActionButTheCloseMarkDoesNot)
{
    int clicks = 0;
    ASSERT_TRUE(ShowToast(QStringLiteral("点此重新启用"), [&] { ++clicks; }));
    // The refused call returns false and its action is discarded. The click below therefore raises
    // the counter to 1, not 2.
    EXPECT_FALSE(ShowToast(QStringLiteral("第二条"), [&] { ++clicks; })) << "one toast at a time";
    QPointer<ToastWindow> toast = CurrentToast();
    ASSERT_TRUE(toast);
    QTest::mouseClick(toast, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(toast->phase(), ToastWindow::Phase::SlidingOut);
    closeAll();

    ASSERT_TRUE(ShowToast(QStringLiteral("关闭"), [&] { ++clicks; }));
    QTest::mouseClick(CurrentToast(), Qt::LeftButton, {}, ToastWindow::closeMarkRect().center());
    EXPECT_EQ(clicks, 1) << "the close mark only closes";
    // The action holds a reference to the local counter, so the toast is closed before that goes
    // out of scope; TearDown would be later.
    closeAll();
}

TEST_F(ToastTest, CloseMarkWorksWhileAnApplicationModalBoxIsShown)
{
    ShowToast(QStringLiteral("挂载成功"));
    QPointer<ToastWindow> toast = CurrentToast();
    ASSERT_TRUE(toast);
    QWidget report;
    // Qt applies a change of modality when the window is next shown, so it's set before show().
    report.setWindowModality(Qt::ApplicationModal);
    report.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
    // Through the window system, where a window blocked by the modal box drops the click.
    QTest::mouseClick(toast->windowHandle(), Qt::LeftButton, {}, ToastWindow::closeMarkRect().center());
    EXPECT_EQ(toast->phase(), ToastWindow::Phase::SlidingOut);
}

TEST_F(ToastTest, PressingShiftsItLeftAndDownUntilReleased)
{
    ToastWindow toast(QStringLiteral("按下"));
    const QPoint before = toast.pos();
    QTest::mousePress(&toast, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(toast.pos(), before + QPoint(-2, 2));
    // No action was given, so a release on the body just puts the toast back where it was.
    QTest::mouseRelease(&toast, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(toast.pos(), before);
    EXPECT_NE(toast.phase(), ToastWindow::Phase::SlidingOut) << "only the close mark dismisses";
}
