#pragma once

#include "quillmark/shell/widgets/waterripple.h"

#include <QBasicTimer>
#include <QWidget>

namespace quillmark {

// The about window's banner: its picture under a water surface that a 10 ms timer advances. A
// press raises a blob of radius 5 and height 500, a move one of radius 5 and height 200.
class RippleBanner final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StepMs = 10;
    static constexpr int BlobRadius = 5;
    static constexpr int PressHeight = 500;
    static constexpr int MoveHeight = 200;

    RippleBanner(const QImage& picture, QWidget* parent = nullptr);

    WaterRipple& surface() { return m_ripple; }
    bool ticking() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    WaterRipple m_ripple;
    QImage m_frame;
    QBasicTimer m_timer;
};

} // namespace quillmark
