#pragma once

#include <QLabel>

namespace tidemere {

// A picture box or a link label: shows a picture scaled to its size (or text) and reports
// left-button releases, double-clicks and right-button releases.
class PictureBox final : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Loads a PNG or JPEG file; a missing or unreadable file (or an empty path) shows nothing.
    void setPictureFile(const QString& path);
    void setHandCursor();

signals:
    void leftReleased();
    void doubleClicked();
    void rightReleased(const QPoint& globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace tidemere
