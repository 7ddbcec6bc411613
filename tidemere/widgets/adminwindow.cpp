/*
 * Passes the typed password to AdminGate and turns its verdict into the dialog's result, while the
 * gate's signals keep the prompt and the confirm button current.
 */
#include "tidemere/widgets/adminwindow.h"

#include "tidemere/admingate.h"
#include "tidemere/widgets/tidemerestyle.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    // The dialog class's own tr() would search under tidemere::AdminWindow, so the texts here go
    // through Tx.
    Q_DECLARE_TR_FUNCTIONS(AdminWindow)
};
} // namespace

namespace tidemere {

AdminWindow::AdminWindow(AdminGate& gate, QWidget* parent) : QDialog(parent), m_gate(gate)
{
    setWindowTitle(Tx::tr("管理员权限"));
    setFixedSize(240, 160);
    setModal(true);
    m_prompt = TidemereStyle::label(this, gate.prompt(), 16, 8, 208, 24);
    TidemereStyle::label(this, Tx::tr("密码："), 16, 48, 32, 24);
    m_password = new QLineEdit(this);
    m_password->setGeometry(56, 48, 160, 24);
    m_password->setEchoMode(QLineEdit::Password);
    m_confirm = new QPushButton(Tx::tr("确认（&Y）"), this);
    m_confirm->setGeometry(16, 88, 95, 30);
    // Read from the gate once here, since the signal connected below reports only later changes.
    m_confirm->setEnabled(gate.confirmEnabled());
    m_confirm->setDefault(true);
    auto* quit = new QPushButton(Tx::tr("退出（&C）"), this);
    // 16 + 95 + a gap of 10 gives 121; the right edge, 216, lines up with the password field's.
    quit->setGeometry(121, 88, 95, 30);

    connect(&gate, &AdminGate::promptChanged, m_prompt, &QLabel::setText);
    connect(&gate, &AdminGate::confirmEnabledChanged, m_confirm, &QPushButton::setEnabled);
    connect(m_confirm, &QPushButton::clicked, this, &AdminWindow::confirm);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void AdminWindow::confirm()
{
    switch (m_gate.confirm(m_password->text())) {
    // The dialog stays open for another try.
    case AdminGate::Verdict::Empty:
        break;
    // One wrong try closes the dialog with the same result as the quit button.
    case AdminGate::Verdict::Wrong:
        reject();
        break;
    case AdminGate::Verdict::Correct:
        accept();
        break;
    }
}

} // namespace tidemere
