#pragma once

#include "quillmark/shell/previewzoom.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <optional>

namespace quillmark {

class PreviewPicture;

// The skin preview: a borderless backdrop over the whole screen, black at opacity 150/255 and,
// on it, the picture (PreviewPicture, a child of the backdrop, so no window manager can put it under). A
// left-button release on the backdrop closes both; closing the picture window closes the backdrop too.
class PreviewWindow final : public QDialog
{
    Q_OBJECT
public:
    static constexpr double BackdropOpacity = 150.0 / 255.0;

    // The skin's picture RunDir/AvatarSkins/<file>/<file>2.png, or the built-in default picture.
    PreviewWindow(const QString& runDir, const QString& fileName, QWidget* parent = nullptr);

    PreviewPicture* picture() const { return m_picture; }
    static QPixmap defaultPicture();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    QPointer<PreviewPicture> m_picture;
    QPixmap m_pixmap;
};

// The picture: drawn scaled to its size, dragged from any point, zoomed by the wheel.
class PreviewPicture final : public QWidget
{
    Q_OBJECT
public:
    PreviewPicture(const QPixmap& pixmap, QWidget* owner);

    const PreviewZoom& zoom() const { return m_zoom; }
    void wheelStep(int delta);

signals:
    void closing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap m_pixmap;
    PreviewZoom m_zoom;
    std::optional<QPoint> m_grab;
};

} // namespace quillmark
