#pragma once

#include <QObject>

namespace quillmark {

// Makes a widget a drag strip: a left-button press on it starts the system's window move of its
// top-level window, as if the user had grabbed a title bar.
class WindowDragger final : public QObject
{
    Q_OBJECT
public:
    // Installs itself on `strip` and lives as its child.
    static WindowDragger* attach(QWidget* strip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace quillmark
