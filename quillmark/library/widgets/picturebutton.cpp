/*
 * Draws a clickable picture from two pixmaps: entering and leaving with the pointer flips a hover
 * flag and requests a repaint, which picks the picture by that flag.
 */
#include "quillmark/library/widgets/picturebutton.h"

#include <QPainter>

namespace quillmark {

PictureButton::PictureButton(const QPixmap& normal, const QPixmap& hot, QWidget* parent)
    : QAbstractButton(parent), m_normal(normal), m_hot(hot)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    resize(normal.size());
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // While held down, the picture moves one pixel right and down, so its last row and column are
    // clipped.
    const int shift = isDown() ? 1 : 0;
    p.drawPixmap(QRect(QPoint(shift, shift), size()), m_hover ? m_hot : m_normal);
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void PictureButton::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void PictureButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

} // namespace quillmark
