#pragma once

#include <QLabel>

// A label that acts as a link: hand cursor, clicked() on a left-button release inside it.
class ActionLink final : public QLabel
{
    Q_OBJECT
public:
    explicit ActionLink(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
