/*
 * Checks the zoom arithmetic of the preview on plain rectangles, without a window: where it opens,
 * what one wheel event changes, and where growing and shrinking stop.
 */
#include "quillmark/shell/previewzoom.h"

#include <gtest/gtest.h>

using namespace quillmark;

namespace {
TEST(PreviewZoom, OpensCentredAt225By410)
{
    const PreviewZoom zoom(QSize(1920, 1080));
    EXPECT_EQ(zoom.geometry(), QRect((1920 - 225) / 2, (1080 - 410) / 2, 225, 410));
}

TEST(PreviewZoom, OneStepEachWay)
{
    PreviewZoom up(QRect(100, 100, 225, 410));
    EXPECT_TRUE(up.wheel(120));
    // One step adds 2 to the width and 3 to the height and moves the corner by 1 each way, which
    // keeps the middle nearly still.
    EXPECT_EQ(up.geometry(), QRect(99, 99, 227, 413));

    PreviewZoom down(QRect(100, 100, 225, 410));
    EXPECT_TRUE(down.wheel(-120));
    EXPECT_EQ(down.geometry(), QRect(101, 101, 223, 407));

    // Zero distance zooms out, whatever the distance one event is one step.
    PreviewZoom zero(QRect(100, 100, 225, 410));
    EXPECT_TRUE(zero.wheel(0));
    EXPECT_EQ(zero.geometry().height(), 407);
    PreviewZoom big(QRect(100, 100, 225, 410));
    big.wheel(1200);
    EXPECT_EQ(big.geometry().height(), 413);
}

TEST(PreviewZoom, StopsAt560And200)
{
    PreviewZoom zoom(QRect(500, 300, 225, 410));
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(zoom.wheel(120)) << i;
    // 50 steps of 3 take 410 to 560. The width is not 225 + 100 = 325 but 308, which is 0.55 of
    // the height.
    EXPECT_EQ(zoom.geometry(), QRect(450, 250, 308, 560));
    EXPECT_FALSE(zoom.wheel(120)); // the 51st step changes nothing
    EXPECT_EQ(zoom.geometry(), QRect(450, 250, 308, 560));

    for (int i = 0; i < 120; ++i)
        zoom.wheel(-120);
    EXPECT_EQ(zoom.geometry().height(), 200);
    EXPECT_EQ(zoom.geometry().width(), 110);
}

TEST(PreviewZoom, PictureOfASkin)
{
    EXPECT_EQ(PreviewZoom::picturePath(QStringLiteral("/run"), QStringLiteral("Ahri.zip")),
              QStringLiteral("/run/AvatarSkins/Ahri.zip/Ahri.zip2.png"));
}
} // namespace
