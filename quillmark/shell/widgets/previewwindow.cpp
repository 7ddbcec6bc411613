#include "quillmark/shell/widgets/previewwindow.h"

#include "quillmark/kit/shellresources.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(PreviewWindow)
};
QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}
} // namespace

QPixmap PreviewWindow::defaultPicture()
{
    InitShellResources();
    return QPixmap(QStringLiteral(":/shell/defaultpreview.png"));
}

PreviewWindow::PreviewWindow(const QString& runDir, const QString& fileName, QWidget* parent)
    : QDialog(parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setModal(true);
    setStyleSheet(QStringLiteral(
        "quillmark--PreviewWindow { background: black; } QLabel { color: white; font-size: 24px; }"));
    auto* label = new QLabel(Tx::tr("QUILLMARK皮肤挂载软件"), this);
    label->setGeometry(24, 16, 416, 40);

    const QString path = PreviewZoom::picturePath(runDir, fileName);
    // A file that is not a picture the platform can decode shows no picture.
    m_pixmap = QFileInfo::exists(path) ? QPixmap(path) : defaultPicture();
    setWindowOpacity(BackdropOpacity);
    setGeometry(QRect(QPoint(0, 0), screenSize()));
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_picture)
        return;
    m_picture = new PreviewPicture(m_pixmap, this);
    connect(m_picture, &PreviewPicture::closing, this, &QDialog::reject);
    m_picture->show();
    m_picture->raise();
}

void PreviewWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A window manager that lifts the activated backdrop over its transient picture (openbox
    // does) would leave the player looking at black: the picture goes back on top.
    if (event->type() == QEvent::ActivationChange && m_picture)
        m_picture->raise();
}

void PreviewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        reject();
}

void PreviewWindow::done(int result)
{
    if (m_picture) {
        PreviewPicture* picture = m_picture;
        m_picture = nullptr;
        picture->disconnect(this);
        picture->close();
        picture->deleteLater();
    }
    QDialog::done(result);
}

// The picture stays a window of its own (the backdrop's translucency would otherwise dim it too),
// transient for the backdrop and kept above it by the stays-on-top order, whatever the window
// manager makes of a transient window.
PreviewPicture::PreviewPicture(const QPixmap& pixmap, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_pixmap(pixmap),
      m_zoom(screenSize())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setGeometry(m_zoom.geometry());
}

void PreviewPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Qt::white);
    if (!m_pixmap.isNull())
        p.drawPixmap(rect(), m_pixmap);
}

void PreviewPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

void PreviewPicture::wheelStep(int delta)
{
    // The zoom works from where the window stands now (it may have been dragged).
    m_zoom = PreviewZoom(geometry());
    if (m_zoom.wheel(delta))
        setGeometry(m_zoom.geometry());
}

void PreviewPicture::wheelEvent(QWheelEvent* event)
{
    wheelStep(event->angleDelta().y());
}

void PreviewPicture::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closing();
}

} // namespace quillmark
