/*
 * Takes over the painting of push buttons that have an icon, by means of an event filter on each.
 * apply() attaches the filters; pointer, press and enable events then become a draw state, and
 * setDrawState() asks for an update. The Paint event that follows copies the pixmap from render()
 * onto the button and stops the button's own painting. The painters share s_pointerButton, so a
 * delayed hover only takes effect if the pointer is still on the same button.
 */
#include "quillmark/kit/iconbuttonpainter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

namespace quillmark {

// A QPointer turns null when its button is destroyed, so the comparisons below never meet a
// dangling address.
QPointer<QPushButton> IconButtonPainter::s_pointerButton;

void IconButtonPainter::apply(QWidget* window)
{
    if (!window)
        return;
    QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    // findChildren() returns descendants only, so a window that is itself a button has to be
    // added.
    if (auto* self = qobject_cast<QPushButton*>(window))
        buttons.prepend(self);
    // The of() test keeps a second filter off a button. Icons are looked at only now: a button
    // given its icon later needs another apply().
    for (QPushButton* button : buttons)
        if (!button->icon().isNull() && !of(button))
            new IconButtonPainter(button);
}

IconButtonPainter* IconButtonPainter::of(const QPushButton* button)
{
    // Direct children only, so the painter of a button nested inside this one is not returned by
    // mistake.
    return button ? button->findChild<IconButtonPainter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

IconButtonPainter::IconButtonPainter(QPushButton* button) : QObject(button), m_button(button)
{
    m_hover.setSingleShot(true);
    m_hover.setInterval(HoverDelay);
    // Runs 50 ms after the pointer entered. By then it may have moved to another button or this
    // one may be disabled, so both are checked again.
    connect(&m_hover, &QTimer::timeout, this, [this] {
        if (s_pointerButton == m_button && m_button->isEnabled())
            setDrawState(Hot);
    });
    button->installEventFilter(this);
    // m_state starts as Normal, so a button that is already disabled needs its state set here; no
    // EnabledChange will announce it.
    if (!button->isEnabled())
        setDrawState(Disabled, true);
}

void IconButtonPainter::setDrawState(DrawState state, bool repaint)
{
    const bool changed = state != m_state;
    m_state = state;
    if (changed || repaint)
        m_button->update();
}

void IconButtonPainter::setTextColours(const QColor& enabled, const QColor& disabled)
{
    m_textEnabled = enabled;
    m_textDisabled = disabled;
    m_button->update();
}

bool IconButtonPainter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_button)
        return false;
    switch (event->type()) {
    case QEvent::EnabledChange:
        setDrawState(m_button->isEnabled() ? Normal : Disabled);
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        // Only the first event of an entry starts the timer. Restarting it on each move would put
        // the hot look off for as long as the pointer keeps moving.
        if (s_pointerButton != m_button) {
            s_pointerButton = m_button;
            m_hover.start();
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_button->isEnabled())
            setDrawState(Pressed);
        break;
    case QEvent::MouseButtonRelease:
        // Only a button still drawn as pressed becomes hot. If a Leave has already reset it to
        // Normal, it stays Normal.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_button->isEnabled())
            setDrawState(m_state == Pressed ? Hot : Normal);
        break;
    case QEvent::Leave:
        if (s_pointerButton == m_button)
            s_pointerButton = nullptr;
        m_hover.stop();
        // A disabled button keeps its Disabled look when the pointer leaves.
        if (m_button->isEnabled())
            setDrawState(Normal);
        break;
    case QEvent::Paint: {
        QPainter painter(m_button);
        painter.drawPixmap(0, 0, render());
        return true; // the button's own painting is replaced
    }
    default:
        break;
    }
    return false;
}

QPixmap IconButtonPainter::render() const
{
    const qreal ratio = m_button->devicePixelRatioF();
    // The pixmap is sized in device pixels: a 100 by 30 button at ratio 1.5 gets 150 by 45.
    // Setting the ratio on it lets all drawing below use the button's own coordinates.
    QPixmap picture(m_button->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(m_button->palette().color(QPalette::Button));

    QPainter p(&picture);
    QStyle* style = m_button->style();
    QStyleOptionButton option;
    option.initFrom(m_button);
    option.features = QStyleOptionButton::None;
    // initFrom() copies the widget's live flags. They are cleared so that m_state alone decides
    // the look.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On |
                      QStyle::State_Raised | QStyle::State_HasFocus);
    switch (m_state) {
    case Normal:
        option.state |= QStyle::State_Enabled | QStyle::State_Raised;
        break;
    case Default:
        option.state |= QStyle::State_Enabled | QStyle::State_Raised;
        option.features |= QStyleOptionButton::DefaultButton;
        break;
    case Hot:
        option.state |= QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_MouseOver;
        break;
    case Pressed:
        option.state |= QStyle::State_Enabled | QStyle::State_Sunken;
        break;
    case Disabled:
        option.state &= ~QStyle::State_Enabled;
        break;
    }
    // Draws the frame without its label, since the icon and caption are placed by hand below.
    style->drawControl(QStyle::CE_PushButtonBevel, &option, &p, m_button);

    // Icon, gap, caption: centred as a group.
    const QString caption = m_button->text();
    const QFontMetrics metrics(m_button->font());
    // Removes mnemonic marks so that the measured width matches what is shown: "&Open" counts as
    // "Open", and "A && B" as "A & B".
    const QString shown = QString(caption).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int textWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(shown);
    const QSize iconSize = m_button->iconSize();
    // With a 16-pixel icon and a 40-pixel caption the group is 16 + 5 + 40 = 61 wide. In a
    // 101-pixel button it starts at 20 and the caption at 41.
    const int groupWidth = iconSize.width() + (textWidth > 0 ? Gap + textWidth : 0);
    const int shift = m_state == Pressed ? 1 : 0;
    int left = (m_button->width() - groupWidth) / 2;

    const QIcon::Mode mode = m_state == Disabled ? QIcon::Disabled : QIcon::Normal;
    const QPixmap icon = m_button->icon().pixmap(iconSize, ratio, mode);
    const QRect iconRect(left + shift, (m_button->height() - iconSize.height()) / 2 + shift, iconSize.width(),
                         iconSize.height());
    p.drawPixmap(iconRect, icon);
    if (textWidth == 0)
        return picture;

    left += iconSize.width() + Gap;
    const QRect textRect(left + shift, shift, textWidth + 2, m_button->height());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    QPalette palette = m_button->palette();
    const bool enabled = m_state != Disabled;
    if (enabled && m_textEnabled.isValid())
        palette.setColor(QPalette::ButtonText, m_textEnabled);
    // A custom disabled colour is drawn with the pen directly, because drawItemText() leaves the
    // disabled look to the style.
    if (!enabled && m_textDisabled.isValid()) {
        p.setPen(m_textDisabled);
        p.setFont(m_button->font());
        p.drawText(textRect, flags, caption);
    } else {
        p.setFont(m_button->font());
        style->drawItemText(&p, textRect, flags, palette, enabled, caption, QPalette::ButtonText);
    }
    return picture;
}

} // namespace quillmark
