#include "tidemere/widgets/connectionnotice.h"

#include "tidemere/widgets/tidemerestyle.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionNotice)
};
} // namespace

namespace tidemere {

ConnectionNotice::ConnectionNotice(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("tidemere"));
    setFixedSize(300, 124);
    setModal(true);
    // The notice wraps, so it holds its text in either language.
    QLabel* text = TidemereStyle::label(this, Tx::tr("服务器连接失败，无法正常使用。"), 16, 8, 268, 40);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto* end = new QPushButton(Tx::tr("关闭程序"), this);
    end->setGeometry(38, 60, 110, 30);
    auto* wait = new QPushButton(Tx::tr("继续等待"), this);
    wait->setGeometry(152, 60, 110, 30);
    connect(end, &QPushButton::clicked, this, &ConnectionNotice::endProgramRequested);
}

void ConnectionNotice::closeEvent(QCloseEvent* event)
{
    // The notice stays until the server answers again.
    event->ignore();
}

void ConnectionNotice::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace tidemere
