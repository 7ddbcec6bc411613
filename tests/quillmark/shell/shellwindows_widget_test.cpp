/*
 * Runs the shell's windows and their painted parts as real widgets and checks what a user would
 * see or cause: sizes, positions, pixels, visibility and stored settings. Input is sent straight
 * to a widget or given through its methods, so the real mouse plays no part. Tests that need files
 * use a temporary run folder, and a recording desktop and a scripted prompter stand in for the
 * system and the user's answers. Animated parts are either waited for with a time limit or stepped
 * by hand.
 */
#include "common/settings/settingsfile.h"
#include "quillmark/library/launcher.h"
#include "quillmark/library/preferences.h"
#include "quillmark/library/widgets/preferenceswindow.h"
#include "quillmark/maintenance/widgets/packmanagerwindow.h"
#include "quillmark/maintenance/widgets/repaircenterwindow.h"
#include "quillmark/shell/widgets/aboutwindow.h"
#include "quillmark/shell/widgets/closehover.h"
#include "quillmark/shell/widgets/closequestionwindow.h"
#include "quillmark/shell/widgets/contactwindow.h"
#include "quillmark/shell/widgets/previewwindow.h"
#include "quillmark/shell/widgets/ripplebanner.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace qmk;
using namespace quillmark;

namespace {
TEST(CloseHover, TurnsAQuarterOnHoverAndBackOnLeave)
{
    QWidget host;
    host.resize(100, 100);
    auto* close = new QLabel(&host);
    close->setGeometry(10, 10, 20, 20);
    CloseHover* hover = CloseHover::attach(close);
    host.show();
    // The event is sent by hand at a point inside the 20 by 20 label, so the result does not
    // depend on where the real cursor is.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(close, &move);
    EXPECT_TRUE(hover->hovered());
    QApplication::sendEvent(close, &move); // still over it: no second turn
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(close, &leave);
    EXPECT_FALSE(hover->hovered());
    // The frames follow a timer: the first shows at once, the turn back follows the turn.
    EXPECT_EQ(hover->shownFrames(), QList<int>{0});
    // Five frames for the turn (0, 1, 2, 3, 0) and five for the way back (0, 3, 2, 1, 0). Had the
    // repeated move started a second turn, more frames would stand between the two halves.
    const QList<int> both{0, 1, 2, 3, 0, 0, 3, 2, 1, 0};
    EXPECT_TRUE(QTest::qWaitFor([&] { return hover->shownFrames().size() >= both.size(); }, 5000));
    EXPECT_EQ(hover->shownFrames(), both);
    for (const QPixmap& f : CloseHover::frames(QSize(20, 20)))
        EXPECT_FALSE(f.isNull());
}

TEST(PreferencesWindow, PathCaptionsSitLevelWithTheirBoxes)
{
    QTemporaryDir run;
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    Launcher launcher(run.path(), prompter, desktop, [](const QString&) { return QString(); });
    Preferences prefs(run.path(), prompter, launcher, {});
    PreferencesWindow window(prefs);
    // The path boxes are on the second page, index 1.
    QWidget* page = window.pages()->widget(1);
    const QList<QLineEdit*> boxes = page->findChildren<QLineEdit*>();
    // Stops here on a wrong count, because the loop below indexes boxes 0 to 2. It also pairs box
    // i with caption i, so the boxes must be found in the order of the captions.
    ASSERT_EQ(boxes.size(), 3);
    const char* captions[] = {"游戏路径：", "腾讯游戏平台路径：", "多玩盒子路径："};
    for (int i = 0; i < 3; ++i) {
        QLabel* caption = nullptr;
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(captions[i]))
                caption = l;
        ASSERT_NE(caption, nullptr) << captions[i];
        // Measures the rectangle of the drawn text inside the label, using the label's own
        // alignment. The label's frame alone would not do: it can be level with the box while its
        // text sits at the top.
        const QRect text = caption->fontMetrics().boundingRect(caption->contentsRect(), caption->alignment(),
                                                               caption->text());
        // The text rectangle is in the label's coordinates, so the label's y is added to compare
        // it with the box's geometry, which is in its parent's.
        const int textMiddle = caption->y() + text.center().y();
        // One pixel of difference is allowed, since the middles are rounded to whole pixels.
        EXPECT_LE(std::abs(textMiddle - boxes[i]->geometry().center().y()), 1) << captions[i];
    }
}

TEST(PreferencesWindow, UnsetPathsShowEmptyRestartIsNotedAndCancelStoresNothing)
{
    QTemporaryDir run;
    const SettingsFile s = SettingsFile::inRunDir(run.path());
    // One path is stored as the literal "False" and the other two have no key at all; all three
    // must show as an empty box with a placeholder.
    s.write(QStringLiteral("Route"), QStringLiteral("BoxPath"), QStringLiteral("False"));
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    Launcher launcher(run.path(), prompter, desktop, [](const QString&) { return QString(); });
    Preferences prefs(run.path(), prompter, launcher, {});
    {
        PreferencesWindow window(prefs);
        for (QLineEdit* box : {window.gamePathBox(), window.platformPathBox(), window.boxPathBox()}) {
            EXPECT_EQ(box->text(), QString()) << "no literal False or N/A";
            EXPECT_FALSE(box->placeholderText().isEmpty());
        }
        // The window has to be shown first: isVisible() is false for a child of a hidden window,
        // so the checks of the note would mean nothing.
        window.show();
        EXPECT_FALSE(window.restartNote()->isVisible());
        window.openNoticeBox()->toggle();
        EXPECT_TRUE(window.restartNote()->isVisible());
        // Toggling back to the starting state hides the note again, so it follows the difference
        // from that state and not the mere fact of a click.
        window.openNoticeBox()->toggle();
        EXPECT_FALSE(window.restartNote()->isVisible());
        // Picks the other of two entries: 0 becomes 1 and 1 becomes 0.
        window.languageBox()->setCurrentIndex(1 - window.languageBox()->currentIndex());
        EXPECT_TRUE(window.restartNote()->isVisible());
        // Cancel: nothing is stored.
        window.closeTipsBox()->toggle();
        window.reject();
    }
    EXPECT_EQ(s.read(QStringLiteral("Config"), QStringLiteral("CloseTips"), QStringLiteral("<none>")),
              QStringLiteral("<none>"));
    {
        PreferencesWindow window(prefs);
        window.confirm();
    }
    // Confirmed with the boxes empty: "not set" is stored as the file said it before.
    EXPECT_EQ(s.read(QStringLiteral("Route"), QStringLiteral("BoxPath"), {}), QStringLiteral("False"));
    // GamePath had no key before, so confirming an empty box writes the text for an unset path and
    // not an empty one.
    EXPECT_EQ(s.read(QStringLiteral("Route"), QStringLiteral("GamePath"), {}), Preferences::Unset);
}

TEST(CloseQuestionWindow, RemembersOnlyWhenTicked)
{
    QTemporaryDir run;
    const SettingsFile s = SettingsFile::inRunDir(run.path());
    {
        CloseQuestionWindow w(s);
        w.choose(CloseQuestionWindow::Minimize);
        EXPECT_EQ(w.result(), CloseQuestionWindow::Minimize);
        // The settings file does not exist yet, so its absence shows that nothing at all was
        // written, whatever the key.
        EXPECT_FALSE(s.exists());
    }
    {
        CloseQuestionWindow w(s);
        w.rememberBox()->setChecked(true);
        w.choose(CloseQuestionWindow::Cancel);
        // Cancel stores nothing even with the box ticked. The same window then takes a second
        // choice, which does store.
        EXPECT_FALSE(s.exists());
        w.choose(CloseQuestionWindow::Close);
        EXPECT_EQ(s.read(QStringLiteral("Config"), QStringLiteral("CloseTips"), {}), QStringLiteral("Flase"));
        EXPECT_EQ(s.read(QStringLiteral("Config"), QStringLiteral("Minimized"), {}), QStringLiteral("Flase"));
    }
    {
        // Works on the file the block above left behind, so the new choice has to replace the
        // stored "Flase".
        CloseQuestionWindow w(s);
        w.rememberBox()->setChecked(true);
        w.choose(CloseQuestionWindow::Minimize);
        EXPECT_EQ(s.read(QStringLiteral("Config"), QStringLiteral("Minimized"), {}), QStringLiteral("True"));
    }
}

TEST(AboutWindow, BannerRipplesOnATenMillisecondStep)
{
    QTemporaryDir run;
    RecordingDesktop desktop;
    AboutWindow about(run.path(), desktop);
    EXPECT_EQ(about.size(), QSize(460, 290));
    RippleBanner* banner = about.banner();
    EXPECT_TRUE(banner->ticking());
    // With x = 1 and a width of 458 in a window 460 wide, one pixel stays free on each side for
    // the border.
    EXPECT_EQ(banner->geometry(), QRect(1, 27, 458, 160));
    EXPECT_TRUE(banner->surface().calm());
    QTest::mousePress(banner, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    // Checked straight after the press, so the press itself must disturb the surface without
    // waiting for a timer tick.
    EXPECT_FALSE(banner->surface().calm());
}

// The windows style themselves by their class name; a class moved into a namespace is matched
// only under its qualified name, so a stale selector leaves the default palette showing.
TEST(ShellWindows, OwnStyleSheetPaintsTheirBackground)
{
    QTemporaryDir run;
    RecordingDesktop desktop;
    AboutWindow about(run.path(), desktop);
    const QImage aboutShot = about.grab().toImage();
    // Column 0 lies left of the banner, which starts at x = 1, so this pixel belongs to the
    // window's own border.
    EXPECT_EQ(QColor(aboutShot.pixel(0, 150)), QColor(0x0e, 0x1a, 0x2a)) << "border";
    // The banner ends at 27 + 160 = 187, so row 280 is well below it and shows the window's
    // background.
    EXPECT_EQ(QColor(aboutShot.pixel(5, 280)), QColor(0x20, 0x34, 0x4f)) << "background";

    PreviewWindow backdrop(run.path(), QStringLiteral("Ahri.zip"));
    const QImage backdropShot = backdrop.grab().toImage();
    // A QColor made from a pixel value drops the alpha, so this compares the colour of the dimming
    // and not its strength.
    EXPECT_EQ(QColor(backdropShot.pixel(2, backdropShot.height() - 3)), QColor(Qt::black));
}

TEST(WaterRipple, BlobBendsThePictureAndFades)
{
    QImage picture(64, 64, QImage::Format_ARGB32);
    // Gives every pixel its own colour (63 * 4 = 252 still fits a byte). On a plain picture a
    // shifted pixel would look the same and the bending would go unseen.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 4, 0));
    WaterRipple ripple(picture);
    EXPECT_EQ(ripple.render(), picture.convertToFormat(QImage::Format_ARGB32));
    ripple.blob(32, 32, RippleBanner::BlobRadius, RippleBanner::PressHeight);
    ripple.step();
    EXPECT_NE(ripple.render(), picture.convertToFormat(QImage::Format_ARGB32));
    // The limit of 3000 steps makes waves that never settle fail the test instead of hanging it.
    for (int i = 0; i < 3000 && !ripple.calm(); ++i)
        ripple.step();
    EXPECT_TRUE(ripple.calm());
    ripple.blob(-1, 500, 5, 500); // outside: ignored
    EXPECT_TRUE(ripple.calm());
}

TEST(PreviewWindow, DefaultPictureZoomAndClosingTogether)
{
    QTemporaryDir run;
    const QPixmap fallback = PreviewWindow::defaultPicture();
    EXPECT_EQ(fallback.size(), QSize(225, 416));

    PreviewWindow backdrop(run.path(), QStringLiteral("Ahri.zip"));
    // Dimmed by painting, not by the window's opacity, which would dim the picture as well.
    EXPECT_TRUE(backdrop.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(backdrop.windowOpacity(), 1.0);
    backdrop.show();
    ASSERT_NE(backdrop.picture(), nullptr);
    PreviewPicture* picture = backdrop.picture();
    // A child of the backdrop: no window manager can stack it under the backdrop.
    EXPECT_FALSE(picture->isWindow());
    EXPECT_EQ(picture->parentWidget(), &backdrop);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->size(), QSize(225, 410));
    // Taken after show(), so that the zoom is measured from the place where the picture really
    // opened.
    const QPoint start = picture->pos();
    picture->wheelStep(120);
    EXPECT_EQ(picture->size(), QSize(227, 413));
    EXPECT_EQ(picture->pos(), start - QPoint(1, 1));
    // From 413 down to 200 takes 71 steps of 3, so the rest of the 200 press against the lower
    // limit and must change nothing.
    for (int i = 0; i < 200; ++i)
        picture->wheelStep(-120);
    EXPECT_EQ(picture->size(), QSize(110, 200));

    // Dragged by the mouse; a release on the picture leaves the preview open.
    const QPoint before = picture->pos();
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
    // A move event names no button of its own; the held left button goes in the second argument.
    // The pointer goes from (10, 10) to (30, 25) within the picture, hence the expected shift of
    // (20, 15).
    QMouseEvent drag(QEvent::MouseMove, QPointF(30, 25), picture->mapToGlobal(QPointF(30, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &drag);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(30, 25));
    EXPECT_EQ(picture->pos(), before + QPoint(20, 15));
    EXPECT_TRUE(backdrop.isVisible());

    // Closing works from the child upwards too: the backdrop must not stay on the screen without
    // its picture.
    picture->close();
    EXPECT_FALSE(backdrop.isVisible());
}

TEST(PreviewWindow, ShowsTheSkinsOwnPicture)
{
    QTemporaryDir run;
    // The folder itself is called "Ahri.zip". It has to be made first, because QImage::save() does
    // not create folders.
    QDir(run.path()).mkpath(QStringLiteral("AvatarSkins/Ahri.zip"));
    QImage red(30, 60, QImage::Format_RGB32);
    // One solid colour survives scaling unchanged, so the pixel can be compared exactly although
    // the file is only 30 by 60.
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(run.filePath(QStringLiteral("AvatarSkins/Ahri.zip/Ahri.zip2.png"))));
    PreviewWindow backdrop(run.path(), QStringLiteral("Ahri.zip"));
    backdrop.show();
    const QImage shown = backdrop.picture()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(100, 200)), QColor(Qt::red));
    // Sent to the backdrop itself: a click there closes the preview, unlike a release on the
    // picture.
    QTest::mouseClick(&backdrop, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(backdrop.isVisible());
}
// Renders every window of this part to PNG files for a reviewer (scripts/run also runs it).
} // namespace
