#pragma once

#include <QLabel>
#include <QPixmap>
#include <array>

// The close picture of the title strip: frame A (×) at rest. When the pointer comes over it the
// cross turns a quarter: A, B, C, D, A, each held 15 ms with window events handled in between;
// when it leaves, it turns back: A, D, C, B, A. A left-button release emits clicked().
class ClosePicture final : public QLabel
{
    Q_OBJECT
public:
    static constexpr int FrameMs = 15;

    explicit ClosePicture(QWidget* parent = nullptr);

    // The four frames, A to D, scaled to `size`.
    static std::array<QPixmap, 4> frames(const QSize& size);
    bool hovered() const { return m_hover; }
    // The frames shown so far, as indices 0..3 (tests follow the turn with it).
    const QList<int>& shownFrames() const { return m_shown; }

signals:
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void play(std::initializer_list<int> order);

    std::array<QPixmap, 4> m_frames;
    bool m_hover = false;
    QList<int> m_shown;
};
