#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace quillmark {

// A button that is only a picture, with a second picture while the pointer rests on it; pressed,
// it shifts by one pixel. Not a push button, so the icon-button painter leaves it alone.
class PictureButton final : public QAbstractButton
{
    Q_OBJECT
public:
    PictureButton(const QPixmap& normal, const QPixmap& hot, QWidget* parent = nullptr);
    QSize sizeHint() const override { return m_normal.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_hot;
    bool m_hover = false;
};

} // namespace quillmark
