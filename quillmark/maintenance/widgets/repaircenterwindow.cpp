/*
 * Lays out a fixed-size modal dialog of three stacked pages (start, scan result, known problems).
 * Clicks that need work go to m_flow, which reports back through the private RepairCenterUi
 * overrides; moves between pages by link are mostly handled here. Closing and scanning share
 * m_closeAfterScan: reject() sets it while a scan runs, and the scanFinished handler clears it and
 * closes the dialog.
 */
#include "quillmark/maintenance/widgets/repaircenterwindow.h"

#include "common/widgets/clicklabel.h"
#include "quillmark/kit/linklabel.h"
#include "quillmark/kit/shellresources.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>

using namespace qmk;

namespace quillmark {

namespace {

// The scan button's picture: the blue button of the design with its caption drawn in the
// interface language (a picture with the words in it would stay Chinese).
QPixmap scanArt(const QString& caption)
{
    // The size matches the button and its icon size in the constructor, so the picture is shown
    // unscaled.
    QPixmap art(170, 60);
    art.fill(Qt::transparent);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(45, 140, 240));
    // The one-pixel inset on each side (1 + 168 + 1 = 170, 1 + 58 + 1 = 60) leaves room for the
    // antialiased edge.
    p.drawRoundedRect(QRectF(1, 1, 168, 58), 6, 6);
    QFont font = p.font();
    // Longer translations get a smaller font so that they fit the button: the four characters of
    // "一键扫描" are drawn at 22 pixels, a caption of eight at 18.
    font.setPixelSize(caption.size() > 6 ? 18 : 22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(art.rect(), Qt::AlignCenter, caption);
    return art;
}
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(RepairCenterWindow)
};
QLabel* label(const QString& text, QWidget* parent, int x, int y, int w = 0, int h = 0)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    // Without a width the label is left unsized, and Qt fits it to its text when it is first
    // shown. With a width it wraps inside a fixed w by h box, which suits text that changes later.
    if (w > 0) {
        l->setWordWrap(true);
        l->resize(w, h);
    }
    return l;
}

ClickLabel* link(const QString& text, QWidget* parent, int x, int y)
{
    auto* l = LinkLabel(text, parent);
    l->move(x, y);
    return l;
}

// A link whose right edge stays at `right` however long its text is in the interface language.
ClickLabel* rightLink(const QString& text, QWidget* parent, int right, int y)
{
    auto* l = LinkLabel(text, parent);
    // The width is right only after adjustSize(), as nothing has laid the label out yet. With
    // `right` at 484 and a text 60 pixels wide, the link starts at x = 424.
    l->adjustSize();
    l->move(right - l->width(), y);
    return l;
}
} // namespace

// The toast is moved out before the RepairCenter::Services part of `services` goes into m_flow.
// m_flow gets *this while the control pointers are still unset.
RepairCenterWindow::RepairCenterWindow(Services services, Prompter& prompter, Desktop& desktop,
                                       QWidget* parent)
    : QDialog(parent), m_toast(std::move(services.toast)),
      m_flow(std::move(static_cast<RepairCenter::Services&>(services)), *this, prompter, desktop)
{
    InitShellResources();
    setWindowTitle(Tx::tr("修复中心"));
    setFixedSize(500, 400);
    setModal(true);
    // The order of the addWidget() calls fixes the page indexes, and Page values are passed
    // straight to setCurrentIndex(). Reordering the pages means changing that enumeration as well.
    m_pages = new QStackedWidget(this);
    m_pages->setGeometry(0, 0, 500, 400);

    // Page 0: start.
    auto* start = new QWidget;
    auto* title = label(Tx::tr("修复中心"), start, 24, 20);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    auto* scanButton = new QPushButton(start);
    scanButton->setGeometry(165, 120, 170, 60);
    scanButton->setIcon(QIcon(scanArt(Tx::tr("一键扫描"))));
    scanButton->setIconSize(QSize(170, 60));
    scanButton->setFlat(true);
    scanButton->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, since the caption exists only as pixels in the icon; the
    // tooltip gives it as real text.
    scanButton->setToolTip(Tx::tr("一键扫描"));
    connect(scanButton, &QPushButton::clicked, &m_flow, &RepairCenter::scan);
    label(Tx::tr("点击「一键扫描」按钮，进行对所挂载皮肤进行扫描并修复。"), start, 60, 200, 380, 40)
        ->setAlignment(Qt::AlignCenter);
    connect(link(Tx::tr("挂载不上去或者游戏崩溃点我"), start, 170, 340), &ClickLabel::clicked, this,
            [this] { m_pages->setCurrentIndex(KnownProblemsPage); });
    m_pages->addWidget(start);

    // Page 1: scan result.
    auto* result = new QWidget;
    // The box ends at x = 396, so a long status wraps instead of running under the rescan link at
    // the right edge.
    m_status = label(Tx::tr("正在处理："), result, 16, 6, 380, 34);
    m_rescan = rightLink(Tx::tr("重新扫描"), result, 484, 12);
    connect(m_rescan, &ClickLabel::clicked, &m_flow, &RepairCenter::scan);
    label(Tx::tr("详情："), result, 16, 44);
    m_export = rightLink(Tx::tr("导出文本"), result, 484, 44);
    // Stays hidden until the flow calls setExportVisible(true).
    m_export->hide();
    connect(m_export, &ClickLabel::clicked, &m_flow, &RepairCenter::exportLog);
    m_detail = new QPlainTextEdit(result);
    m_detail->setGeometry(16, 66, 468, 290);
    m_detail->setReadOnly(true);
    // A permanent scroll bar keeps the text width constant, so lines do not rewrap when the log
    // outgrows the box.
    m_detail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(link(Tx::tr("未解决？点击我"), result, 16, 366), &ClickLabel::clicked, this,
            [this] { m_pages->setCurrentIndex(KnownProblemsPage); });
    m_pages->addWidget(result);

    // Page 2: known problems.
    auto* known = new QWidget;
    connect(rightLink(Tx::tr("返回"), known, 484, 8), &ClickLabel::clicked, this,
            [this] { m_pages->setCurrentIndex(StartPage); });
    label(Tx::tr("出现「目标文件夹中有相同文件」类似的错误语句"), known, 16, 32)
        ->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label(
        Tx::tr(
            "原因：英雄联盟Game文件夹内有和你要添加的皮肤相同的文件\n解决方法：打开Game文件夹删除相应的文件，"
            "请注意游戏本身自带的文件"),
        known, 16, 56, 468, 60);
    connect(link(Tx::tr("打开Game文件夹"), known, 16, 120), &ClickLabel::clicked, &m_flow,
            &RepairCenter::openGameFolder);
    label(Tx::tr("游戏崩溃且一键清除无法解决问题【慎重使用】"), known, 16, 164)
        ->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label(Tx::tr("原因：ClientZips文件遭到破坏\n解决方法：修复ClientZips文件（会导致「相同文件」错误"
                 "，可以使用上面的"
                 "解决方案解决）"),
          known, 16, 188, 468, 60);
    connect(link(Tx::tr("强力修复ClientZip文件"), known, 16, 252), &ClickLabel::clicked, &m_flow,
            &RepairCenter::strongRepair);
    connect(link(Tx::tr("没有您需要的？打开反馈网页"), known, 16, 340), &ClickLabel::clicked, this,
            [this] { m_flow.openFeedback(); });
    m_pages->addWidget(known);
    m_pages->setCurrentIndex(StartPage);
    // The exchange clears the flag as it reads it, so one postponed close cannot also end a later
    // scan. QDialog::reject() is called directly because the override would only set the flag
    // again if scanning() were still true.
    connect(&m_flow, &RepairCenter::scanFinished, this, [this] {
        if (std::exchange(m_closeAfterScan, false))
            QDialog::reject();
    });
}

QString RepairCenterWindow::detailText() const
{
    return m_detail->toPlainText();
}

void RepairCenterWindow::reject()
{
    // During a scan the request is only noted and the dialog stays open; asking again changes
    // nothing. The title bar's close button comes here too, through QDialog's close handler.
    if (m_flow.scanning())
        m_closeAfterScan = true;
    else
        QDialog::reject();
}

void RepairCenterWindow::showPage(Page page)
{
    m_pages->setCurrentIndex(page);
}

void RepairCenterWindow::setStatusText(const QString& text)
{
    m_status->setText(text);
}

void RepairCenterWindow::clearDetail()
{
    m_detail->clear();
}

void RepairCenterWindow::appendDetail(const QString& text)
{
    // A separate cursor inserts at the end wherever the visible cursor stands. Unlike
    // appendPlainText() it starts no new paragraph, so callers supply their own line breaks.
    // Moving the visible cursor afterwards scrolls to the newest text and drops any selection.
    QTextCursor end(m_detail->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    m_detail->moveCursor(QTextCursor::End);
}

void RepairCenterWindow::setRescanVisible(bool visible)
{
    m_rescan->setVisible(visible);
}

void RepairCenterWindow::setExportVisible(bool visible)
{
    m_export->setVisible(visible);
}

void RepairCenterWindow::setBusy(bool busy)
{
    // Disables the pages but not the dialog itself, so a close request still reaches reject().
    m_pages->setEnabled(!busy);
}

void RepairCenterWindow::showToast(const QString& text)
{
    // An empty std::function would throw when called, so a window without a toast skips it.
    if (m_toast)
        m_toast(text);
}

} // namespace quillmark
