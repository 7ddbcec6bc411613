/*
 * Swallows mouse, key, wheel, touch, shortcut and close events aimed at one window while the guard
 * is engaged. setEngaged() puts the filter on the application object and takes it off again.
 * eventFilter() lets other event types through first, then what belongs to the passage, and stops
 * what remains for the window or its descendants.
 */
#include "quillmark/library/widgets/busyinputguard.h"

#include <QCoreApplication>
#include <QSinglePointEvent>
#include <QWidget>
#include <QWindow>

namespace quillmark {

namespace {
bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}
} // namespace

BusyInputGuard::BusyInputGuard(QWidget* window) : QObject(window), m_window(window) {}

BusyInputGuard::~BusyInputGuard()
{
    setEngaged(false);
}

void BusyInputGuard::setEngaged(bool engaged)
{
    // A repeated call changes nothing, so the destructor may call this on a guard that was not
    // engaged.
    if (engaged == m_engaged)
        return;
    m_engaged = engaged;
    if (engaged)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void BusyInputGuard::setPassage(QWidget* passage)
{
    // The QPointer turns null when the passage is destroyed, and eventFilter() then makes no
    // exception.
    m_passage = passage;
}

bool BusyInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_engaged || !isInputEvent(event->type()))
        return false;
    if (m_passage && m_passage->isVisible() && passesToPassage(watched, event))
        return false;
    // isAncestorOf() stops at window boundaries, so a dialog parented to the window still gets its
    // input.
    if (auto* widget = qobject_cast<QWidget*>(watched);
        widget && (widget == m_window || m_window->isAncestorOf(widget)))
        return true;
    if (auto* window = qobject_cast<QWindow*>(watched); window && window == m_window->windowHandle())
        return true;
    return false;
}

bool BusyInputGuard::passesToPassage(QObject* watched, QEvent* event) const
{
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget == m_passage || m_passage->isAncestorOf(widget);
    if (watched != m_window->windowHandle())
        return false;
    // The window's own surface gets the pointer before a widget does: let what lands on the
    // passage through.
    if (auto* pointer = dynamic_cast<QSinglePointEvent*>(event))
        return m_passage->geometry().contains(pointer->position().toPoint());
    // Key and close events carry no pointer position; at the window's surface they are swallowed.
    return false;
}

} // namespace quillmark
