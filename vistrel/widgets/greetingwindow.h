#pragma once

#include <QDialog>

namespace vistrel {

// The greeting shown before anything else: the background picture, partly transparent, with two
// short lines. A left click on it (the release of the button) closes it; start-up waits for that.
class GreetingWindow final : public QDialog
{
    Q_OBJECT
public:
    explicit GreetingWindow(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace vistrel
