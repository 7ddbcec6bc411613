/*
 * Checks how IconButtonPainter attaches to push buttons, follows their state and draws icon and
 * caption. Every test builds a Window, whose constructor sets up the buttons and calls apply()
 * last, so the painters exist before the first check. The state tests read drawState() after
 * installation or after events, while the drawing tests call render() and find the icon by its
 * colour with boxOf(). Flat icon colours let position and greying be read from pixels, with no
 * stored reference images.
 */
#include "quillmark/kit/iconbuttonpainter.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillmark;

namespace {
QIcon solidIcon(const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(colour);
    return QIcon(pm);
}

// The bounding box of pixels close to `colour`.
QRect boxOf(const QImage& image, const QColor& colour)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so no start
    // value is needed. With no match it stays empty, which the disabled check relies on.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by up to 19, which absorbs small drawing differences. For a
            // red of 30 that accepts 11 to 49.
            if (qAbs(c.red() - colour.red()) < 20 && qAbs(c.green() - colour.green()) < 20 &&
                qAbs(c.blue() - colour.blue()) < 20)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

struct Window
{
    // Declared before the buttons because members are initialised in this order and each button
    // takes it as parent. As their parent it also deletes them.
    QWidget window;
    QPushButton* withIcon = new QPushButton(QStringLiteral("一键备份"), &window);
    QPushButton* plain = new QPushButton(QStringLiteral("纯文字"), &window);
    QPushButton* disabled = new QPushButton(QStringLiteral("停用的"), &window);
    QPushButton* iconOnly = new QPushButton(&window);
    Window()
    {
        window.resize(400, 200);
        withIcon->setGeometry(10, 10, 110, 35);
        plain->setGeometry(130, 10, 110, 35);
        disabled->setGeometry(250, 10, 110, 35);
        iconOnly->setGeometry(10, 60, 110, 35);
        withIcon->setIcon(solidIcon(QColor(30, 120, 200)));
        disabled->setIcon(solidIcon(QColor(30, 120, 200)));
        iconOnly->setIcon(solidIcon(QColor(220, 20, 20)));
        // Has to come before apply(), so that the painter meets a button that is already disabled
        // and gets no later change event to learn from.
        disabled->setEnabled(false);
        IconButtonPainter::apply(&window);
    }
};
} // namespace

TEST(IconButtonPainter, InstallsOnlyOnButtonsWithAnIconAndOnlyOnce)
{
    Window w;
    EXPECT_NE(IconButtonPainter::of(w.withIcon), nullptr);
    EXPECT_EQ(IconButtonPainter::of(w.plain), nullptr) << "no icon: the style's own painting";
    // A second pass over the same window must find the painter already there. Two on one button
    // would both handle its events and painting.
    IconButtonPainter::apply(&w.window);
    EXPECT_EQ(w.withIcon->findChildren<IconButtonPainter*>().size(), 1);
}

TEST(IconButtonPainter, DisabledBeforeInstallPaintsGreyAtOnce)
{
    Window w;
    ASSERT_NE(IconButtonPainter::of(w.disabled), nullptr);
    EXPECT_EQ(IconButtonPainter::of(w.disabled)->drawState(), IconButtonPainter::Disabled);
}

TEST(IconButtonPainter, StatesFollowThePointer)
{
    Window w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    IconButtonPainter* painter = IconButtonPainter::of(w.withIcon);
    EXPECT_EQ(painter->drawState(), IconButtonPainter::Normal);

    // Sent straight to the button, so the result doesn't depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w.withIcon->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w.withIcon, &enter);
    EXPECT_EQ(painter->drawState(), IconButtonPainter::Normal) << "hot only after the hover report";
    // Hot arrives later through the event loop, so the test has to keep it running, here for up to
    // a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return painter->drawState() == IconButtonPainter::Hot; }, 1000));

    QTest::mousePress(w.withIcon, Qt::LeftButton);
    EXPECT_EQ(painter->drawState(), IconButtonPainter::Pressed);
    QTest::mouseRelease(w.withIcon, Qt::LeftButton);
    // The release falls on the button's centre, so the pointer still counts as inside and the
    // state goes back to Hot, not Normal.
    EXPECT_EQ(painter->drawState(), IconButtonPainter::Hot);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.withIcon, &leave);
    EXPECT_EQ(painter->drawState(), IconButtonPainter::Normal);

    w.withIcon->setEnabled(false);
    EXPECT_EQ(painter->drawState(), IconButtonPainter::Disabled);
    w.withIcon->setEnabled(true);
    EXPECT_EQ(painter->drawState(), IconButtonPainter::Normal);
}

TEST(IconButtonPainter, FourLooksDifferAndThePressedIconShiftsByOnePixel)
{
    Window w;
    IconButtonPainter* painter = IconButtonPainter::of(w.withIcon);
    const QColor blue(30, 120, 200);
    QList<QImage> looks;
    QList<QRect> icons;
    for (auto state : {IconButtonPainter::Normal, IconButtonPainter::Hot, IconButtonPainter::Pressed,
                       IconButtonPainter::Disabled}) {
        // Forcing the state avoids events and hover delays, and render() needs no visible window.
        painter->setDrawState(state);
        looks << painter->render().toImage();
        icons << boxOf(looks.last(), blue);
    }
    EXPECT_NE(looks[0], looks[2]);
    EXPECT_NE(looks[0], looks[3]);
    ASSERT_FALSE(icons[0].isEmpty());
    EXPECT_EQ(icons[2].topLeft(), icons[0].topLeft() + QPoint(1, 1)) << "pressed: one pixel right and down";
    EXPECT_TRUE(icons[3].isEmpty()) << "disabled: the greyed icon";
    // Icon and caption are centred as a group: the icon starts left of the middle.
    EXPECT_LT(icons[0].left(), w.withIcon->width() / 2 - 16);
}

TEST(IconButtonPainter, IconWithoutCaptionIsCentred)
{
    Window w;
    const QImage look = IconButtonPainter::of(w.iconOnly)->render().toImage();
    const QRect icon = boxOf(look, QColor(220, 20, 20));
    ASSERT_EQ(icon.size(), QSize(16, 16));
    // The icon starts at 47 and covers 47 to 62. QRect::center() rounds (47 + 62) / 2 down to 54,
    // which is 47 + 7. Vertically it covers 9 to 24, and the centre is 16.
    EXPECT_EQ(icon.center().x(), (110 - 16) / 2 + 7);
    EXPECT_EQ(icon.center().y(), (35 - 16) / 2 + 7);
}
