/*
 * Turns a label into a link by reporting left-button releases as clicks.
 */
#include "common/widgets/clicklabel.h"

#include <QMouseEvent>

namespace qmk {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The pressed widget also receives a release that happens outside it, so dragging off the
    // label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace qmk
