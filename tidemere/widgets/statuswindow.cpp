/*
 * Shows the start-up steps as white text over a picture stretched to the window.
 */
#include "tidemere/widgets/statuswindow.h"

#include "tidemere/widgets/tidemerestyle.h"

#include <QLabel>
#include <QPainter>

namespace tidemere {

StatusWindow::StatusWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("TideMere"));
    setFixedSize(400, 250);
    m_status = TidemereStyle::label(this, QString(), 8, 216, 160, 28);
    m_status->setStyleSheet(QStringLiteral("color: white;"));
}

void StatusWindow::setStatus(const QString& status)
{
    m_status->setText(status);
    // repaint() draws at once; update() would wait for the event loop, which a blocking start-up
    // step can hold up.
    m_status->repaint();
}

void StatusWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/tidemere/status.jpg")));
}

} // namespace tidemere
