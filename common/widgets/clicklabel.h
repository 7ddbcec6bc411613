#pragma once

#include <QLabel>

namespace qmk {

// A label that acts as a link: hand cursor, clicked() on a left-button release inside it.
// Shared by the windows of every program; a caller that wants link colours styles it itself.
class ClickLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace qmk
