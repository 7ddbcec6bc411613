/*
 * Animates a picture as a water surface. Mouse input only changes the surface's heights; each
 * timer tick steps the surface, renders a new frame and asks for a repaint, so painting just draws
 * the latest frame stretched to the widget.
 */
#include "quillmark/shell/widgets/ripplebanner.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmark {

RippleBanner::RippleBanner(const QImage& picture, QWidget* parent)
    : QWidget(parent), m_ripple(picture), m_frame(picture)
{
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
    m_timer.start(StepMs, this);
}

void RippleBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), m_frame);
}

void RippleBanner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        m_ripple.blob(at.x(), at.y(), BlobRadius, PressHeight);
    }
}

void RippleBanner::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_ripple.blob(at.x(), at.y(), BlobRadius, MoveHeight);
}

void RippleBanner::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId())
        return QWidget::timerEvent(event);
    m_ripple.step();
    m_frame = m_ripple.render();
    update();
}

} // namespace quillmark
