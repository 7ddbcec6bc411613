/*
 * Makes a text label clickable and styles it as a link.
 */
#include "shell/widgets/actionlink.h"

#include <QMouseEvent>

ActionLink::ActionLink(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("color: #1a6fd1;"));
}

void ActionLink::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the pressed label even when the pointer has moved off, so leaving it
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
