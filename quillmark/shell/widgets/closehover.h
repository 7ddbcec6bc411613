#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QTimer>
#include <array>

class QLabel;

namespace quillmark {

// The close picture's hover turn: frame A (×) at rest. When the pointer comes over the picture
// the cross turns a quarter, A, B, C, D, A, each frame held 15 ms by a timer; when it leaves, it
// turns back, A, D, C, B, A. A turn asked for while one plays follows it.
class CloseHover final : public QObject
{
    Q_OBJECT
public:
    static constexpr int FrameMs = 15;

    // Hooks the picture (mouse tracking on, frame A shown) and lives as its child.
    static CloseHover* attach(QLabel* picture);
    // The four frames, A to D, scaled into `size`.
    static std::array<QPixmap, 4> frames(const QSize& size);

    bool hovered() const { return m_hover; }
    // Every frame shown so far, as 0..3 for A..D (tests follow the turn with it).
    const QList<int>& shownFrames() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CloseHover(QLabel* picture);
    void play(std::initializer_list<int> order);
    void showNext();

    QLabel* m_picture;
    std::array<QPixmap, 4> m_frames;
    bool m_hover = false;
    QList<int> m_shown;
    QList<int> m_queue;
    QTimer m_hold;
};

} // namespace quillmark
