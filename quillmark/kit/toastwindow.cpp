/*
 * Runs a toast from creation to deletion on three timers. The constructor puts the window just
 * past the right edge of the screen, plays the sound and starts the slide-in and hold timers
 * together, so the hold counts from creation. The last hold tick or dismiss() starts the
 * slide-out, whose final step closes the window and thereby deletes it. m_phase records how far
 * this has gone and keeps dismiss() from starting a second slide-out.
 */
#include "quillmark/kit/toastwindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

#include "common/widgets/soundcue.h"
#include "quillmark/kit/libraryresources.h"

using namespace qmk;

namespace quillmark {

namespace {
// The toast's sound, loaded once and played without waiting. A missing audio device only means
// the toast shows without it.
SoundCue* toastSound()
{
    // The initialiser runs once, on the first toast. The resources must be registered before the
    // ":/" path can be found.
    static SoundCue* sound = [] {
        InitLibraryResources();
        return new SoundCue(QStringLiteral(":/quillmark/library/sounds/toast.wav"), qApp);
    }();
    return sound;
}

QLabel* transparentLabel(QWidget* parent, const QRect& rect, const QString& text, const QFont& font,
                         const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Presses pass through the labels to the toast, whose own handlers tell the close mark from
    // the rest.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
} // namespace

ToastWindow::ToastWindow(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // close() also deletes the object, so a pointer kept across it must be one that clears itself,
    // such as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(Caption());
    setFixedSize(Width, Height);

    QFont titleFont = font();
    titleFont.setPixelSize(12);
    titleFont.setBold(true);
    QFont messageFont = font();
    messageFont.setPixelSize(12);
    m_title = transparentLabel(this, {56, 8, 260, 25}, Title(), titleFont, Qt::white);
    m_message = transparentLabel(this, {56, 29, 272, 25}, text, messageFont, QColor(220, 220, 220));
    // Has no text: the cross is drawn in paintEvent().
    m_closeMark = transparentLabel(this, closeMarkRect(), QString(), messageFont, Qt::white);

    const QRect screen = screenRect();
    // On a 1920 by 1080 screen the toast starts at x 1920, out of sight, and y 1080 - 64 - 50 =
    // 966.
    move(screen.width(), screen.height() - Height - BottomMargin);

    m_slideIn.setInterval(SlideInterval);
    m_hold.setInterval(HoldInterval);
    m_slideOut.setInterval(SlideInterval);
    connect(&m_slideIn, &QTimer::timeout, this, &ToastWindow::slideInTick);
    connect(&m_hold, &QTimer::timeout, this, &ToastWindow::holdTick);
    connect(&m_slideOut, &QTimer::timeout, this, &ToastWindow::slideOutTick);

    playSound();
    m_slideIn.start();
    m_hold.start();
}

bool ToastWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A modal window blocks every window but its own transient children. The toast belongs to no
    // window, so it becomes the blocking window's transient child: its close mark and press keep
    // working while the box waits for its answer.
    if (event->type() == QEvent::WindowBlocked) {
        // windowHandle() is null until the native window exists, hence the test below.
        QWindow* own = windowHandle();
        QWindow* modal = QGuiApplication::modalWindow();
        if (own && modal && modal != own)
            own->setTransientParent(modal);
    }
    return handled;
}

QRect ToastWindow::screenRect()
{
    // The whole primary screen, not its work area.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

void ToastWindow::playSound()
{
    toastSound()->play();
}

void ToastWindow::slideInTick()
{
    const int left = x() - Step;
    move(left, y());
    // On a 1920-pixel screen the slide ends at 1920 - 360 = 1560, after 18 steps of 20 pixels.
    if (left <= screenRect().width() - Width) {
        m_slideIn.stop();
        // A tick called after the slide-out has begun must not set the phase back to Shown.
        if (m_phase == Phase::SlidingIn)
            m_phase = Phase::Shown;
    }
}

void ToastWindow::holdTick()
{
    // The fourth one-second tick ends the hold, about four seconds after creation with the
    // slide-in included.
    if (++m_holdCount >= HoldTicks) {
        m_hold.stop();
        m_phase = Phase::SlidingOut;
        m_slideOut.start();
    }
}

void ToastWindow::slideOutTick()
{
    const int left = x() + Step;
    move(left, y());
    if (left >= screenRect().width()) {
        m_slideOut.stop();
        m_phase = Phase::Closed;
        close();
    }
}

void ToastWindow::dismiss()
{
    if (m_phase == Phase::SlidingOut || m_phase == Phase::Closed)
        return;
    // Both timers must stop: a running slide-in would pull against the slide-out.
    m_hold.stop();
    m_slideIn.stop();
    m_phase = Phase::SlidingOut;
    m_slideOut.start();
}

void ToastWindow::paintEvent(QPaintEvent*)
{
    // The background picture: a dark grey panel, a blue round information mark, a white close mark.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient panel(0, 0, 0, Height);
    panel.setColorAt(0, QColor(64, 66, 72));
    panel.setColorAt(1, QColor(40, 42, 46));
    p.fillRect(rect(), panel);
    p.setPen(QColor(90, 94, 102));
    // drawRect() puts its right and bottom lines one pixel beyond the rectangle's size, so it is
    // shrunk by one to stay inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRectF badge(12, 16, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 136, 229));
    p.drawEllipse(badge);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(badge.center().x() - 2.5, badge.top() + 6, 5, 5));
    p.drawRoundedRect(QRectF(badge.center().x() - 2.5, badge.top() + 13, 5, 13), 2, 2);

    // Insetting the 25-pixel square by 8 on each side leaves a 9 by 9 cross.
    const QRectF mark = QRectF(closeMarkRect()).adjusted(8, 8, -8, -8);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(mark.topLeft(), mark.bottomRight());
    p.drawLine(mark.topRight(), mark.bottomLeft());
}

void ToastWindow::mousePressEvent(QMouseEvent* event)
{
    // The m_pressed test applies the 2-pixel shift once per press, so the release can undo it
    // exactly.
    if (event->button() != Qt::LeftButton || m_pressed)
        return;
    m_pressed = true;
    move(x() - 2, y() + 2);
}

void ToastWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    move(x() + 2, y() - 2);
    // A release outside the window does neither, which lets the user cancel a press by dragging
    // away.
    if (closeMarkRect().contains(event->position().toPoint()))
        dismiss();
    else if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace quillmark
