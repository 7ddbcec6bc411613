#include "tidemere/widgets/downloadwindow.h"

#include "tidemere/widgets/tidemerestyle.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tidemere {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(DownloadWindow)
};
// The widest values the fields must show whole: 10 GB in bytes, a speed of that order in KB/s,
// and the seconds 10 GB take at 1 KB/s.
const QString WidestAmount = QStringLiteral("10737418240");
const QString WidestSpeed = QStringLiteral("9999999.99");
const QString WidestRemaining = QStringLiteral("10485760");
constexpr int Gap = 4;

int textWidth(const QString& text)
{
    return QFontMetrics(TidemereStyle::labelFont()).horizontalAdvance(text) + Gap;
}

// A label at (x, y), at least `minWidth` wide and as wide as `widest` needs; returns its right edge.
QLabel* placed(QWidget* parent, const QString& text, const QString& widest, int x, int y, int minWidth,
               int& right)
{
    const int w = std::max(minWidth, textWidth(widest));
    QLabel* label = TidemereStyle::label(parent, text, x, y, w, 16);
    right = x + w;
    return label;
}
} // namespace

DownloadWindow::DownloadWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(Tx::tr("下载"));
    // The rows are laid out from the left; the window is 350 wide unless a font wider than the
    // usual one needs more, and the right-hand controls keep their margins from its right edge.
    int right = 0;
    m_status = placed(this, QString(), Tx::tr("服务器不支持网络续传"), 8, 8, 152, right);
    const QString note = Tx::tr("下载皮肤中，请勿操作！");
    const int noteWidth = std::max(136, textWidth(note));
    int width = std::max(350, right + Gap + noteWidth + 8);

    // Speed and amount on one line, the remaining time below them beside the quit button.
    m_speed = placed(this, QString(), WidestSpeed, 8, 64, 50, right);
    placed(this, QStringLiteral("KB/S"), QStringLiteral("KB/S"), right + Gap, 64, 32, right);
    m_amount = placed(this, QString(), WidestAmount, right + 2 * Gap, 64, 50, right);
    // The amount counts bytes, not bits.
    placed(this, Tx::tr("字节"), Tx::tr("字节"), right + Gap, 64, 24, right);
    width = std::max(width, right + 8);
    placed(this, Tx::tr("剩余："), Tx::tr("剩余："), 8, 90, 32, right);
    m_remaining = placed(this, QString(), WidestRemaining, right + Gap, 90, 26, right);
    placed(this, Tx::tr("秒"), Tx::tr("秒"), right + Gap, 90, 16, right);
    constexpr int QuitWidth = 48;
    width = std::max(width, right + Gap + QuitWidth + 14);
    setFixedSize(width, 120);

    TidemereStyle::label(this, note, width - 8 - noteWidth, 8, noteWidth, 16);
    m_total = TidemereStyle::label(this, Tx::tr("不可视标签"), 112, 0, 80, 24);
    m_total->hide();
    m_progress = new QProgressBar(this);
    m_progress->setGeometry(8, 32, width - 22, 24);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    auto* quit = new QPushButton(Tx::tr("退出"), this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setGeometry(width - 14 - QuitWidth, 86, QuitWidth, 24);
    connect(quit, &QPushButton::clicked, this, &DownloadWindow::quitClicked);

    m_status->setObjectName(QStringLiteral("status"));
    m_speed->setObjectName(QStringLiteral("speed"));
    m_amount->setObjectName(QStringLiteral("amount"));
    m_remaining->setObjectName(QStringLiteral("remaining"));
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

void DownloadWindow::centreOnOwner()
{
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
}

void DownloadWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window is the same as its quit button.
    event->ignore();
    emit quitClicked();
}

} // namespace tidemere
