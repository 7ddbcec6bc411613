#pragma once

#include "quillmark/shell/previewzoom.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>

namespace quillmark {

class PreviewPicture;

// The skin preview: a borderless backdrop over the whole screen at opacity 150/255 and, over it,
// the picture window (PreviewPicture). A left-button release on the backdrop closes both; closing
// the picture window closes the backdrop too.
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
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    QPointer<PreviewPicture> m_picture;
    QPixmap m_pixmap;
};

// The picture window: drawn scaled to its size, dragged from any point, zoomed by the wheel.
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
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap m_pixmap;
    PreviewZoom m_zoom;
};

} // namespace quillmark
