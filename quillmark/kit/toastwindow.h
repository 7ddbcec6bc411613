#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace quillmark {

// The toast: a 360 by 64 borderless window with one line of text that slides in at the bottom
// right of the primary screen in 20-pixel steps every 10 ms, plays its sound, stays four ticks of
// a one-second timer, then slides out and closes itself. The close mark sends it out at once.
// While the left button is down on it, it stands 2 pixels further left and lower.
// Create it through ShowToast, which keeps it to one at a time.
class ToastWindow final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 360;
    static constexpr int Height = 64;
    static constexpr int Step = 20;
    static constexpr int SlideInterval = 10;
    static constexpr int HoldInterval = 1000;
    static constexpr int HoldTicks = 4;
    static constexpr int BottomMargin = 50;
    inline static QString Title() { return QCoreApplication::translate("ToastWindow", "QuillMark皮肤挂载"); }
    inline static QString Caption() { return QCoreApplication::translate("ToastWindow", "提示"); }

    enum class Phase { SlidingIn, Shown, SlidingOut, Closed };

    explicit ToastWindow(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_message->text(); }
    Phase phase() const { return m_phase; }
    int holdCount() const { return m_holdCount; }
    // Where the close mark sits, in the window's coordinates.
    static QRect closeMarkRect() { return {328, 8, 25, 25}; }

    // One tick of each timer; the timers call them, tests may too.
    void slideInTick();
    void holdTick();
    void slideOutTick();
    // The close mark: stop holding and sliding in, slide out now.
    void dismiss();

signals:
    // A left click on the toast outside its close mark.
    void clicked();

protected:
    // A report box follows most toasts and is application-modal; the toast stays usable above it.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QRect screenRect();
    void playSound();

    QLabel* m_title;
    QLabel* m_message;
    QLabel* m_closeMark;
    QTimer m_slideIn;
    QTimer m_hold;
    QTimer m_slideOut;
    int m_holdCount = 0;
    bool m_pressed = false;
    Phase m_phase = Phase::SlidingIn;
};

} // namespace quillmark
