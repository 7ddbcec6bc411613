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
    // The dimming is painted (translucent black over a per-pixel-alpha window), not a window
    // opacity, so the picture can be a child of the backdrop and stay opaque: a window manager
    // that lifts a full-screen window over everything (openbox does) cannot put it under.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 24px; }"));
    auto* label = new QLabel(Tx::tr("QUILLMARK皮肤挂载软件"), this);
    label->setGeometry(24, 16, 416, 40);

    const QString path = PreviewZoom::picturePath(runDir, fileName);
    // A file that is not a picture the platform can decode shows no picture.
    m_pixmap = QFileInfo::exists(path) ? QPixmap(path) : defaultPicture();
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

void PreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(BackdropOpacity * 255)));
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

PreviewPicture::PreviewPicture(const QPixmap& pixmap, QWidget* owner)
    : QWidget(owner), m_pixmap(pixmap), m_zoom(screenSize())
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
    if (event->button() == Qt::LeftButton)
        m_grab = event->position().toPoint();
}

void PreviewPicture::mouseMoveEvent(QMouseEvent* event)
{
    // Dragged from the point it was taken at.
    if (m_grab && (event->buttons() & Qt::LeftButton))
        move(pos() + event->position().toPoint() - *m_grab);
}

void PreviewPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_grab.reset();
    // Not the backdrop's: a release on the picture does not close the preview.
    event->accept();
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
