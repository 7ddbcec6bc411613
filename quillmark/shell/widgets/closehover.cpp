/*
 * Plays the turn without blocking: an event filter on the picture notices entering, leaving and
 * resizing, play() queues frame numbers, and a single-shot timer takes them off one by one.
 */
#include "quillmark/shell/widgets/closehover.h"

#include "quillmark/kit/shellresources.h"

#include <QEvent>
#include <QLabel>

namespace quillmark {

CloseHover::CloseHover(QLabel* picture)
    : QObject(picture), m_picture(picture), m_frames(frames(picture->size()))
{
    m_hold.setSingleShot(true);
    connect(&m_hold, &QTimer::timeout, this, &CloseHover::showNext);
}

CloseHover* CloseHover::attach(QLabel* picture)
{
    auto* hover = new CloseHover(picture);
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    picture->setMouseTracking(true);
    picture->setPixmap(hover->m_frames[0]);
    picture->installEventFilter(hover);
    return hover;
}

std::array<QPixmap, 4> CloseHover::frames(const QSize& size)
{
    InitShellResources();
    std::array<QPixmap, 4> out;
    const char* names[] = {":/shell/close_a.png", ":/shell/close_b.png", ":/shell/close_c.png",
                           ":/shell/close_d.png"};
    for (int i = 0; i < 4; ++i)
        out[i] = QPixmap(QString::fromLatin1(names[i]))
                     .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return out;
}

void CloseHover::play(std::initializer_list<int> order)
{
    m_queue.append(QList<int>(order));
    // While a frame is held, the timer will call showNext() anyway; starting here would cut that
    // frame short.
    if (!m_hold.isActive())
        showNext();
}

void CloseHover::showNext()
{
    // The last frame is held too, and the chain stops here. Entering and leaving at once gives ten
    // frames, about 150 ms.
    if (m_queue.isEmpty())
        return;
    const int f = m_queue.takeFirst();
    m_picture->setPixmap(m_frames[f]);
    m_shown << f;
    m_hold.start(FrameMs);
}

bool CloseHover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture) {
        // The flag lets only the first move of a visit start a turn.
        if (event->type() == QEvent::MouseMove && !m_hover) {
            m_hover = true;
            play({0, 1, 2, 3, 0});
        } else if (event->type() == QEvent::Leave && m_hover) {
            m_hover = false;
            play({0, 3, 2, 1, 0});
        } else if (event->type() == QEvent::Resize) {
            m_frames = frames(m_picture->size());
            m_picture->setPixmap(m_frames[0]);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillmark
