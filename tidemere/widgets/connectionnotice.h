#pragma once

#include <QDialog>

namespace tidemere {

// The connection-lost notice. Modal without blocking anything: the monitor keeps checking and
// destroys it at the first good check. "关闭程序" ends the program, "继续等待" does nothing.
class ConnectionNotice final : public QDialog
{
    Q_OBJECT
public:
    explicit ConnectionNotice(QWidget* parent);

signals:
    void endProgramRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tidemere
