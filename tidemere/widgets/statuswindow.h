#pragma once

#include <QWidget>

class QLabel;

namespace tidemere {

// The window that shows the current step of the start-up sequence over a built-in picture.
class StatusWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit StatusWindow(QWidget* owner);
    void setStatus(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_status;
};

} // namespace tidemere
