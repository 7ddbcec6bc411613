#pragma once

#include <QWidget>

namespace vistrel {

// "正在检查网络连接。" while the start-up check runs. Not modal; it has no actions.
class CheckingWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit CheckingWindow(QWidget* parent = nullptr);
};

} // namespace vistrel
