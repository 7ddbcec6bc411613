/*
 * Paints the program's pictures and icons at run time with QPainter and picks its fonts. The
 * private helpers supply a transparent canvas, a font with fallbacks, the quill and the captioned
 * gradient button; the public functions combine them at fixed pixel sizes, apart from
 * programIcon(), which scales with its argument. Nothing is cached, so each call paints a new
 * pixmap. The random patterns use fixed seeds and therefore look the same on every call.
 */
#include "quillmark/library/widgets/libraryart.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(LibraryArt)
};
const QColor Accent(34, 121, 214);
const QColor AccentDark(20, 82, 160);
const QColor Ink(40, 44, 52);

QPixmap canvas(int w, int h)
{
    QPixmap pm(w, h);
    // A new QPixmap has undefined contents, so it must be filled before anything is drawn on part
    // of it.
    pm.fill(Qt::transparent);
    return pm;
}

QFont cjk(int pixelSize, bool bold = false)
{
    // Families are tried in order until one is installed. The size is in pixels, not points, so
    // text keeps its proportion to the fixed-size pictures whatever the screen's DPI.
    QFont f;
    f.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("Noto Sans CJK"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A quill: the program's mark.
void drawQuill(QPainter& p, const QRectF& r, const QColor& colour)
{
    // The vane is one closed shape: a curve from the lower left up to the tip at the upper right,
    // and a second one back to the start. All points are fractions of r. In the banner's 96-pixel
    // square at (330, 32) it starts at (344.4, 118.4).
    QPainterPath feather;
    feather.moveTo(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.1);
    feather.cubicTo(r.left() + r.width() * 0.2, r.top() + r.height() * 0.45, r.left() + r.width() * 0.55,
                    r.top() + r.height() * 0.05, r.right() - r.width() * 0.08, r.top() + r.height() * 0.06);
    feather.cubicTo(r.right() - r.width() * 0.12, r.top() + r.height() * 0.5, r.left() + r.width() * 0.55,
                    r.bottom() - r.height() * 0.3, r.left() + r.width() * 0.15,
                    r.bottom() - r.height() * 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(feather);
    // The shaft is a sixteenth of the width but not thinner than one pixel: 6 for the banner's
    // quill, 1 instead of 0.72 in a 16-pixel program icon. The painter keeps this pen and the
    // brush, so callers set their own before drawing on.
    p.setPen(QPen(colour.darker(140), qMax(1.0, r.width() / 16), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + r.width() * 0.08, r.bottom()),
               QPointF(r.left() + r.width() * 0.62, r.top() + r.height() * 0.38));
}

QPixmap pictureButton(int w, int h, const QString& caption, bool hot, const QColor& base, int pixelSize)
{
    QPixmap pm = canvas(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    // The hot picture uses the same shape and caption with a lighter gradient, so swapping the two
    // does not move anything.
    const QColor top = hot ? base.lighter(118) : base.lighter(106);
    g.setColorAt(0, top);
    g.setColorAt(1, hot ? base : base.darker(112));
    p.setBrush(g);
    p.setPen(QPen(base.darker(130), 1));
    // The half-pixel inset puts the one-pixel outline on whole pixels and keeps it inside the
    // picture. The corner radius follows the height: 10 for a button 60 high.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 6.0, h / 6.0);
    p.setPen(Qt::white);
    p.setFont(cjk(pixelSize, true));
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, caption);
    return pm;
}
} // namespace

namespace LibraryArt {
QFont textFont(int pixelSize)
{
    return cjk(pixelSize);
}

QFont buttonFont()
{
    QFont f;
    f.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK")});
    f.setPixelSize(12);
    f.setWeight(QFont::Normal);
    return f;
}

QPixmap banner()
{
    const int w = 458, h = 160;
    // No transparent fill is needed here, because the gradient below covers the whole pixmap.
    QPixmap pm(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, w, h);
    sky.setColorAt(0, QColor(16, 38, 78));
    sky.setColorAt(0.6, QColor(28, 86, 160));
    sky.setColorAt(1, QColor(58, 150, 214));
    p.fillRect(pm.rect(), sky);
    // Soft rings, like the light of a rift.
    QRandomGenerator rng(2016);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.bounded(w), rng.bounded(h));
        // The radius is 1 to 3 and the opacity 60 to 179, since bounded() excludes its upper
        // limit.
        const qreal r = 1 + rng.bounded(3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60 + rng.bounded(120)));
        p.drawEllipse(c, r, r);
    }
    // Without this the rings would be filled with the last dot's brush.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 40 - i * 8), 2));
        // Radii 40, 62, 84 and 106 with opacity falling from 40 to 16. The centre (378, 80) is
        // also the middle of the quill's square, and the two outer rings are cut off by the
        // picture's edges.
        p.drawEllipse(QPointF(w - 80, h / 2.0), 40.0 + i * 22, 40.0 + i * 22);
    }
    drawQuill(p, QRectF(w - 128, 32, 96, 96), QColor(245, 222, 150));
    p.setPen(Qt::white);
    p.setFont(cjk(40, true));
    p.drawText(QRect(28, 26, 320, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QuillMark"));
    p.setFont(cjk(18));
    p.setPen(QColor(220, 234, 255));
    p.drawText(QRect(30, 84, 320, 30), Qt::AlignLeft | Qt::AlignVCenter, Tx::tr("英雄联盟皮肤挂载工具"));
    p.setFont(cjk(12));
    p.setPen(QColor(190, 210, 240));
    p.drawText(QRect(30, 116, 320, 24), Qt::AlignLeft | Qt::AlignVCenter,
               Tx::tr("挂载 · 启停 · 备份 · 修复"));
    return pm;
}

QPixmap mountButton(bool hot)
{
    return pictureButton(170, 60, Tx::tr("挂载皮肤"), hot, QColor(38, 140, 84), 20);
}

QPixmap listButton(bool hot)
{
    return pictureButton(170, 60, Tx::tr("皮肤列表"), hot, Accent, 20);
}

QPixmap launchButton(bool hot)
{
    return pictureButton(100, 25, Tx::tr("启动游戏"), hot, QColor(214, 120, 30), 13);
}

QPixmap programIcon(int size)
{
    QPixmap pm = canvas(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AccentDark);
    // Corner radius and quill are fractions of the size, so the icon keeps its look from the small
    // one inside donationCode() to a large one.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
    drawQuill(p, QRectF(size * 0.15, size * 0.12, size * 0.72, size * 0.76), QColor(245, 222, 150));
    return pm;
}

QPixmap menuImage()
{
    QPixmap pm = canvas(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    for (int y : {4, 8, 12})
        p.drawLine(QPointF(2, y), QPointF(14, y));
    return pm;
}

QPixmap minimizeImage()
{
    QPixmap pm = canvas(20, 20);
    QPainter p(&pm);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 11), QPointF(15, 11));
    return pm;
}

QPixmap closeImage()
{
    QPixmap pm = canvas(80, 80);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn at four times the size it is shown at: the 8-pixel pen comes out as 2, like the lines
    // of the menu and minimize images.
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(60, 60));
    p.drawLine(QPointF(60, 20), QPointF(20, 60));
    return pm;
}

QPixmap donationCode()
{
    // A code-like pattern with the program's mark in the middle; the maker puts the real one here.
    const int cells = 29, cell = 8, margin = (256 - cells * cell) / 2;
    // 29 cells of 8 pixels take 232, which leaves a white margin of 12 on each side.
    QPixmap pm(256, 256);
    pm.fill(Qt::white);
    QPainter p(&pm);
    QRandomGenerator rng(3232);
    // Draws one corner mark from nested squares of 7, 5 and 3 cells in dark, white and dark. cx
    // and cy are its top left cell.
    const auto finder = [&](int cx, int cy) {
        p.fillRect(margin + cx * cell, margin + cy * cell, 7 * cell, 7 * cell, Ink);
        p.fillRect(margin + (cx + 1) * cell, margin + (cy + 1) * cell, 5 * cell, 5 * cell, Qt::white);
        p.fillRect(margin + (cx + 2) * cell, margin + (cy + 2) * cell, 3 * cell, 3 * cell, Ink);
    };
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            // Keeps 8 by 8 cells free in three corners: 7 for the mark and one as a white gap. On
            // the right these are columns 21 to 28, with the mark in 22 to 28.
            const bool inFinder = (x < 8 && y < 8) || (x >= cells - 8 && y < 8) || (x < 8 && y >= cells - 8);
            // The test comes first, so corner cells use up no random number; changing the corner
            // size would change the rest of the pattern too.
            if (!inFinder && rng.bounded(2))
                p.fillRect(margin + x * cell, margin + y * cell, cell, cell, Ink);
        }
    finder(0, 0);
    finder(cells - 7, 0);
    finder(0, cells - 7);
    // Drawn last, so the 40-pixel icon, centred on (128, 128), covers the cells beneath it.
    p.drawPixmap(128 - 20, 128 - 20, programIcon(40));
    return pm;
}

QIcon buttonIcon(ButtonIcon which)
{
    QPixmap pm = canvas(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Each case starts from the painter's default black pen and empty brush and sets what it
    // needs. There is no default branch: a new ButtonIcon value without a case would give a blank
    // icon.
    switch (which) {
    case ButtonIcon::Repair: // a wrench
        p.setPen(QPen(QColor(90, 96, 110), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 12), QPointF(10, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 96, 110));
        p.drawEllipse(QPointF(11, 5), 4, 4);
        p.setBrush(Qt::transparent);
        // Clear mode erases instead of painting, which cuts the wrench's open jaw out of the round
        // head. It stays set on the painter, so it has to come last in this case.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(QPointF(13, 3), 2, 2);
        break;
    case ButtonIcon::Backup: // a box with an arrow in
        p.setPen(QPen(QColor(30, 120, 200), 1.5));
        // The brush is still empty here, so the box is an outline and the arrow's tip at (8, 10)
        // shows inside it.
        p.drawRect(QRectF(2.5, 7.5, 11, 6.5));
        p.drawLine(QPointF(8, 1), QPointF(8, 10));
        p.drawLine(QPointF(5, 7), QPointF(8, 10));
        p.drawLine(QPointF(11, 7), QPointF(8, 10));
        break;
    case ButtonIcon::Clear:
    case ButtonIcon::Remove: // a bin
        p.setPen(QPen(QColor(200, 60, 50), 1.5));
        p.drawLine(QPointF(2, 4), QPointF(14, 4));
        p.drawLine(QPointF(6, 2), QPointF(10, 2));
        p.drawRect(QRectF(4, 5, 8, 9));
        p.drawLine(QPointF(7, 7), QPointF(7, 12));
        p.drawLine(QPointF(9, 7), QPointF(9, 12));
        break;
    case ButtonIcon::Save: // a disk
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 120, 200));
        p.drawRoundedRect(QRectF(2, 2, 12, 12), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 3, 7, 4));
        p.drawRect(QRectF(5, 9, 6, 5));
        break;
    case ButtonIcon::Toggle: // a switch
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(38, 140, 84));
        p.drawRoundedRect(QRectF(1, 4, 14, 8), 4, 4);
        p.setBrush(Qt::white);
        // The knob spans 8 to 14 on a track from 1 to 15, the right-hand position.
        p.drawEllipse(QPointF(11, 8), 3, 3);
        break;
    case ButtonIcon::Edit: // a pencil
        p.setPen(QPen(QColor(214, 120, 30), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(3, 13), QPointF(12, 4));
        break;
    case ButtonIcon::Preview: // an eye
        p.setPen(QPen(QColor(30, 120, 200), 1.5));
        p.drawEllipse(QRectF(1.5, 4.5, 13, 7));
        p.setBrush(QColor(30, 120, 200));
        // The pen is still set, so the pupil's outline makes it a little larger than its radius of
        // 2.
        p.drawEllipse(QPointF(8, 8), 2, 2);
        break;
    }
    return QIcon(pm);
}
} // namespace LibraryArt

} // namespace quillmark
