#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tidemere {

class AdminGate;

// "管理员权限": asks for the maintenance password. Accepted only by a correct password; a wrong
// password, the quit button or closing the window rejects it, which ends the program.
class AdminWindow final : public QDialog
{
    Q_OBJECT
public:
    AdminWindow(AdminGate& gate, QWidget* parent);

private:
    void confirm();

    AdminGate& m_gate;
    QLabel* m_prompt;
    QLineEdit* m_password;
    QPushButton* m_confirm;
};

} // namespace tidemere
