#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class QPushButton;
class QWidget;

namespace quillmark {

// Paints push buttons that carry an icon: icon, a 5-pixel gap and the caption, centred as a
// group, over the style's own push-button frame in one of four looks (normal, hot, pressed,
// disabled) that follow the pointer. Buttons without an icon keep the style's painting.
//
// A painter is a child of its button and lives as long as the button; applying it again changes
// nothing. User-interface thread only.
class IconButtonPainter final : public QObject
{
    Q_OBJECT
public:
    enum DrawState { Normal = 0, Default = 1, Hot = 2, Pressed = 3, Disabled = 4 };
    static constexpr int Gap = 5;
    static constexpr int HoverDelay = 50;

    // Walks `window` and its descendants and installs a painter on every push button with an icon.
    static void apply(QWidget* window);
    // The painter of a button, or nullptr.
    static IconButtonPainter* of(const QPushButton* button);

    DrawState drawState() const { return m_state; }
    // Stores the state; repaints when it changed, or always with `repaint`.
    void setDrawState(DrawState state, bool repaint = false);
    // Caption colours when enabled and when disabled; an invalid colour means the style's own.
    void setTextColours(const QColor& enabled, const QColor& disabled);

    // The button's picture in its current state, as it is copied onto the button.
    QPixmap render() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit IconButtonPainter(QPushButton* button);

    QPushButton* m_button;
    DrawState m_state = Normal;
    QColor m_textEnabled;
    QColor m_textDisabled;
    QTimer m_hover;
    // The button that has the pointer, so hover and leave are asked for once per entry.
    static QPointer<QPushButton> s_pointerButton;
};

} // namespace quillmark
