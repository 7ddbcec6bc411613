#include "downloadwindow.h"

#include "tidemerestyle.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

DownloadWindow::DownloadWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("下载"));
    setFixedSize(350, 120);
    m_status = TidemereStyle::label(this, QString(), 8, 8, 152, 16);
    TidemereStyle::label(this, QStringLiteral("下载皮肤中，请勿操作！"), 200, 8, 136, 16);
    m_total = TidemereStyle::label(this, QStringLiteral("不可视标签"), 112, 0, 80, 24);
    m_total->hide();
    m_progress = new QProgressBar(this);
    m_progress->setGeometry(8, 32, 328, 24);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_speed = TidemereStyle::label(this, QString(), 8, 64, 50, 16);
    TidemereStyle::label(this, QStringLiteral("KB/S"), 64, 64, 32, 16);
    m_amount = TidemereStyle::label(this, QString(), 104, 64, 50, 16);
    TidemereStyle::label(this, QStringLiteral("Bit"), 160, 64, 32, 16);
    TidemereStyle::label(this, QStringLiteral("剩余："), 192, 64, 32, 16);
    m_remaining = TidemereStyle::label(this, QString(), 224, 64, 26, 16);
    TidemereStyle::label(this, QStringLiteral("秒"), 256, 64, 32, 16);
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setGeometry(288, 60, 48, 24);
    connect(quit, &QPushButton::clicked, this, &DownloadWindow::quitClicked);
}

void DownloadWindow::display(const DownloadOutputs& o)
{
    m_status->setText(o.status);
    m_total->setText(o.total);
    m_progress->setValue(o.progress);
    m_speed->setText(o.speed);
    m_amount->setText(o.amount);
    m_remaining->setText(o.remaining);
}

void DownloadWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window is the same as its quit button.
    event->ignore();
    emit quitClicked();
}
