/*
 * Plays the turn inside the event handler: play() shows a frame, then waits in a local event loop.
 * Events handled during that wait may start another turn, which runs to its end before the waiting
 * one continues.
 */
#include "shell/widgets/closepicture.h"

#include "shell/widgets/shellresources.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

ClosePicture::ClosePicture(QWidget* parent) : QLabel(parent)
{
    InitShellResources();
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    resize(20, 20);
    // A hidden widget gets its resize event only when it is shown, so the first frames are loaded
    // here.
    m_frames = frames(size());
    setPixmap(m_frames[0]);
}

std::array<QPixmap, 4> ClosePicture::frames(const QSize& size)
{
    std::array<QPixmap, 4> out;
    const char* names[] = {":/shell/close_a.png", ":/shell/close_b.png", ":/shell/close_c.png",
                           ":/shell/close_d.png"};
    for (int i = 0; i < 4; ++i)
        out[i] = QPixmap(QString::fromLatin1(names[i]))
                     .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return out;
}

void ClosePicture::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    m_frames = frames(size());
    setPixmap(m_frames[0]);
}

void ClosePicture::play(std::initializer_list<int> order)
{
    for (int f : order) {
        setPixmap(m_frames[f]);
        m_shown << f;
        QEventLoop loop;
        // The five frames of a turn keep the caller here for about 75 ms.
        QTimer::singleShot(FrameMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void ClosePicture::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    if (m_hover)
        return;
    // Set before play(), because further moves are handled while it waits and would start the turn
    // again.
    m_hover = true;
    play({0, 1, 2, 3, 0});
}

void ClosePicture::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (!m_hover)
        return;
    m_hover = false;
    play({0, 3, 2, 1, 0});
}

void ClosePicture::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
