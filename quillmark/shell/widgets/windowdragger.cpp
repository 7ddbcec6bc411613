/*
 * Turns a left press on a widget into a window move run by the window system. The press is
 * swallowed only when that move has started; otherwise it goes on to the widget as usual.
 */
#include "quillmark/shell/widgets/windowdragger.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quillmark {

WindowDragger* WindowDragger::attach(QWidget* strip)
{
    auto* dragger = new WindowDragger(strip);
    strip->installEventFilter(dragger);
    return dragger;
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* w = qobject_cast<QWidget*>(watched);
        // windowHandle() is null until the top-level window has a native window.
        if (w && w->window()->windowHandle() && w->window()->windowHandle()->startSystemMove())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillmark
