/*
 * Shows the flow's saved sets and passes the buttons' actions on to the flow, by the name of the
 * selected set where one is needed. The window keeps no sets of its own: setsChanged makes it
 * reread the list, and busyChanged and progress drive the bar. A change of selection or of the
 * busy state ends in setBusy(), which decides which buttons are enabled.
 */
#include "quillmark/library/widgets/skinsetwindow.h"

#include "quillmark/library/sets/skinsetflow.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmark {

namespace {
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(SkinSetWindow)
};
// Holds the bare name, since the row's text also carries the skin count and cannot be used to look
// a set up.
constexpr int NameRole = Qt::UserRole + 1;
} // namespace

SkinSetWindow::SkinSetWindow(SkinSetFlow& flow, QWidget* parent)
    : QDialog(parent), m_flow(flow), m_list(new QListWidget(this)), m_hint(new QLabel(this)),
      m_progress(new QProgressBar(this)), m_cancel(new QPushButton(Tx::tr("取消"), this))
{
    setWindowTitle(Title());
    resize(460, 360);
    m_hint->setWordWrap(true);
    m_hint->setText(Tx::tr("方案记下哪些皮肤启用。切换方案一步完成，可在历史记录中撤销；"
                           "分享码或方案文件可以发给朋友导入。"));
    // Each button is appended to m_buttons in the order of the calls below, and setBusy() goes by
    // that position: 0 is save, 6 and 7 are the imports. A button added or moved here needs the
    // numbers there changed too.
    const auto button = [this](const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        m_buttons << b;
        return b;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(button(Tx::tr("保存当前状态…"), &SkinSetWindow::askSave), 0, 0);
    grid->addWidget(button(Tx::tr("切换到此方案"), [this] { m_flow.switchTo(selected()); }), 0, 1);
    grid->addWidget(button(Tx::tr("重命名…"), &SkinSetWindow::askRename), 1, 0);
    grid->addWidget(button(Tx::tr("删除"), [this] { m_flow.remove(selected()); }), 1, 1);
    grid->addWidget(button(Tx::tr("导出文件…"), [this] { m_flow.exportFile(selected()); }), 2, 0);
    grid->addWidget(button(Tx::tr("复制分享码"), &SkinSetWindow::copyCode), 2, 1);
    grid->addWidget(button(Tx::tr("导入方案文件…"), [this] { m_flow.importFile(); }), 3, 0);
    grid->addWidget(button(Tx::tr("导入分享码…"), &SkinSetWindow::askImportCode), 3, 1);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress);
    progressRow->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addWidget(m_list);
    layout->addLayout(grid);
    layout->addLayout(progressRow);
    m_progress->hide();
    m_cancel->hide();

    connect(m_cancel, &QPushButton::clicked, &m_flow, &SkinSetFlow::cancel);
    connect(&m_flow, &SkinSetFlow::busyChanged, this, &SkinSetWindow::setBusy);
    connect(&m_flow, &SkinSetFlow::setsChanged, this, &SkinSetWindow::refresh);
    connect(&m_flow, &SkinSetFlow::progress, this, [this](int done, int total, const QString& file) {
        // A total of 0 would give the range 0 to 0, which Qt draws as a busy indicator, so the
        // maximum is at least 1.
        m_progress->setRange(0, qMax(total, 1));
        m_progress->setValue(done);
        m_progress->setFormat(file.isEmpty() ? QStringLiteral("%p%") : file);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_flow.switchTo(selected()); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { setBusy(m_flow.busy()); });
    refresh();
}

QString SkinSetWindow::selected() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(NameRole).toString() : QString();
}

void SkinSetWindow::refresh()
{
    // Taken before clear(), which drops the current item. A set that was renamed or deleted is not
    // found again, and the first row is selected instead.
    const QString keep = selected();
    m_list->clear();
    for (const SkinSetFlow::Listed& set : m_flow.sets()) {
        auto* item = new QListWidgetItem(Tx::tr("%1（%2 个皮肤）").arg(set.name).arg(set.skins), m_list);
        item->setData(NameRole, set.name);
        if (set.name == keep)
            m_list->setCurrentItem(item);
    }
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    setBusy(m_flow.busy());
}

void SkinSetWindow::setBusy(bool busy)
{
    const bool chosen = !selected().isEmpty();
    for (int n = 0; n < m_buttons.size(); ++n) {
        // Save and the two imports need no selection; the others act on the selected set.
        const bool needsSet = n != 0 && n != 6 && n != 7;
        // With nothing selected and no work running, only buttons 0, 6 and 7 are enabled; while
        // busy, none is.
        m_buttons[n]->setEnabled(!busy && (chosen || !needsSet));
    }
    m_progress->setVisible(busy);
    m_cancel->setVisible(busy);
    // No total is known yet: the empty range shows a moving bar until a progress signal sets one.
    if (busy)
        m_progress->setRange(0, 0);
}

void SkinSetWindow::askSave()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, Title(), Tx::tr("方案名称："), QLineEdit::Normal,
                                               selected().isEmpty() ? Tx::tr("我的方案") : selected(), &ok);
    if (ok)
        m_flow.save(name);
}

void SkinSetWindow::askRename()
{
    // Read before the dialog opens: its event loop can run a refresh() that moves the selection,
    // and the rename must still apply to the set asked about.
    const QString from = selected();
    bool ok = false;
    const QString to = QInputDialog::getText(this, Title(), Tx::tr("新名称："), QLineEdit::Normal, from, &ok);
    if (ok)
        m_flow.rename(from, to);
}

void SkinSetWindow::copyCode()
{
    const QString code = m_flow.code(selected());
    // Without a code the clipboard and the hint stay as they were.
    if (code.isEmpty())
        return;
    QApplication::clipboard()->setText(code);
    m_hint->setText(Tx::tr("已复制方案「%1」的分享码（%2 个字符），可直接粘贴到聊天中。")
                        .arg(selected())
                        .arg(code.size()));
}

void SkinSetWindow::askImportCode()
{
    bool ok = false;
    const QString code =
        QInputDialog::getMultiLineText(this, Title(), Tx::tr("粘贴朋友发来的分享码（QMSET1-…）："), {}, &ok);
    if (ok)
        m_flow.importCode(code);
}

} // namespace quillmark
