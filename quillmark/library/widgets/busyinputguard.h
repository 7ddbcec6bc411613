#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace quillmark {

// Keeps the user's input away from a window while it is busy. It filters rather than disables, so
// the window keeps its look and repaints while a job works through its items. One child (the
// progress strip with its cancel button) may stay usable.
//
// The guard is a child of the window. The window disengages it before it is torn down.
class BusyInputGuard final : public QObject
{
public:
    explicit BusyInputGuard(QWidget* window);
    ~BusyInputGuard() override;

    // Engaged, the guard filters every event of the application and swallows the input (mouse,
    // keys, wheel, touch, shortcuts, close) meant for the window or anything inside it.
    void setEngaged(bool engaged);
    bool isEngaged() const { return m_engaged; }
    // The child that still takes input while it is shown; null for none.
    void setPassage(QWidget* passage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool passesToPassage(QObject* watched, QEvent* event) const;

    QWidget* m_window;
    QPointer<QWidget> m_passage;
    bool m_engaged = false;
};

} // namespace quillmark
