/*
 * Turns a label's mouse events into signals, emitting first and then passing the event on to
 * QLabel.
 */
#include "tidemere/widgets/picturebox.h"

#include <QMouseEvent>
#include <QPixmap>

namespace tidemere {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

void PictureBox::setPictureFile(const QString& path)
{
    QPixmap pixmap;
    if (!path.isEmpty())
        pixmap.load(path);
    setPixmap(pixmap);
}

void PictureBox::setHandCursor()
{
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the box before letting go cancels a left click. A right release is reported
    // without that test, in the screen coordinates QMenu::popup() expects.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit leftReleased();
    else if (event->button() == Qt::RightButton)
        emit rightReleased(event->globalPosition().toPoint());
    QLabel::mouseReleaseEvent(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace tidemere
