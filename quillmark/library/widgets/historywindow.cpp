/*
 * Lists the store's change batches and lets the user take them back. refresh() rebuilds the rows,
 * the button states and the holding note from the store. Both undo slots go through startUndo(),
 * which disables the buttons and hands the batch to m_run; its finished signal leads to
 * afterUndo(), which refreshes, warns on failure and emits undoFinished(). emptyHolding() works
 * without m_run and refreshes as soon as the store call returns.
 */
#include "quillmark/library/widgets/historywindow.h"

#include "common/text/timetext.h"
#include "common/ui/prompter.h"
#include "quillmark/library/historytext.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/undorun.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(HistoryWindow)
};
const QString Caption = QStringLiteral("QuillMark");
// Item data role for the batch number, so undoBackToSelected() need not parse the "#3" shown in
// the first column.
constexpr int IdRole = Qt::UserRole + 1;
} // namespace

HistoryWindow::HistoryWindow(MountedSkins& store, Prompter& prompter, qint64 holdingCapBytes, QWidget* parent)
    : QDialog(parent), m_store(store), m_prompter(prompter), m_cap(holdingCapBytes),
      m_list(new QTreeWidget(this)), m_note(new QLabel(this)),
      m_undoLast(new QPushButton(Tx::tr("撤销上一次更改"), this)),
      m_backTo(new QPushButton(Tx::tr("回到所选更改之前"), this)),
      m_empty(new QPushButton(Tx::tr("清空暂存区"), this)), m_run(new UndoRun(store, this))
{
    setWindowTitle(Title());
    m_undoLast->setObjectName(QStringLiteral("undoLast"));
    resize(640, 420);
    // The number column is the one the results cite ("撤销了 #3").
    m_list->setHeaderLabels({Tx::tr("编号"), Tx::tr("时间"), Tx::tr("操作"), Tx::tr("皮肤"), Tx::tr("结果")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionResizeMode(QHeaderView::Interactive);
    m_note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_undoLast);
    buttons->addWidget(m_backTo);
    buttons->addStretch();
    buttons->addWidget(m_empty);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_note);
    layout->addLayout(buttons);

    connect(m_undoLast, &QPushButton::clicked, this, &HistoryWindow::undoLast);
    connect(m_backTo, &QPushButton::clicked, this, &HistoryWindow::undoBackToSelected);
    connect(m_empty, &QPushButton::clicked, this, &HistoryWindow::emptyHolding);
    connect(m_run, &UndoRun::finished, this, &HistoryWindow::afterUndo);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_backTo->setEnabled(!m_list->selectedItems().isEmpty()); });
    refresh();
}

void HistoryWindow::refresh()
{
    m_list->clear();
    // Becomes the first batch in the list whose undoneBy is 0. That is the newest one because
    // batches() is walked newest first; 0 means there is none.
    qint64 newestOpen = 0;
    for (const ChangeJournal::Batch& b : m_store.journal().batches()) {
        auto* item = new QTreeWidgetItem(m_list, {QStringLiteral("#%1").arg(b.id), ShownTimeText(b.time),
                                                  HistoryText::action(b), HistoryText::files(b),
                                                  HistoryText::result(b)});
        item->setData(0, IdRole, b.id);
        item->setToolTip(1, b.time);
        item->setToolTip(3, HistoryText::files(b, 1000));
        if (newestOpen == 0 && b.undoneBy == 0)
            newestOpen = b.id;
    }
    // Whole times, numbers and actions; the archives take what is left.
    for (int c = 0; c < 3; ++c)
        m_list->resizeColumnToContents(c);
    // The skin column gets what the first three leave, less 120 pixels kept for the result, but at
    // least 160. With a viewport of 620 and 260 used, it gets 240; with a viewport of 500 the rest
    // would be 120, so it gets 160.
    m_list->setColumnWidth(3, qMax(160, m_list->viewport()->width() - m_list->columnWidth(0) -
                                            m_list->columnWidth(1) - m_list->columnWidth(2) - 120));
    // The button is usable only for a change it can undo; otherwise it says why not.
    const QString refusal = undoRefusal(newestOpen);
    m_undoLast->setEnabled(newestOpen != 0 && refusal.isEmpty());
    m_undoLast->setToolTip(newestOpen == 0 ? Tx::tr("没有可以撤销的更改。") : refusal);
    // Clearing the list dropped the selection, so there is no row to go back to until the user
    // picks one.
    m_backTo->setEnabled(false);
    // The size is shown in MB with one decimal, the cap in whole MB rounded down: 1572864 bytes
    // read as 1.5 for the size but as 1 for the cap.
    const qint64 size = m_store.holdingSize();
    m_note->setText(
        Tx::tr("删除的皮肤会先暂存在运行目录的 Holding 文件夹中，以便撤销删除。"
               "暂存区现占 %1 MB，上限 %2 MB（可在偏好设置的基本设置中修改），超出时最早暂存的先被清掉；"
               "清空暂存区后，这些删除就不能再撤销了。")
            .arg(QString::number(double(size) / (1024 * 1024), 'f', 1))
            .arg(m_cap / (1024 * 1024)));
    m_empty->setEnabled(size > 0);
}

QString HistoryWindow::undoRefusal(qint64 batch) const
{
    // Zero means no batch to ask about; refresh() supplies its own tooltip for that case.
    if (batch == 0)
        return {};
    // Only the first planned action is looked at. An empty plan means the store could not make
    // one, and its error text becomes the reason.
    const QList<MountedSkins::UndoAction> plan = m_store.planUndo(batch, false);
    if (plan.isEmpty())
        return m_store.error();
    if (!plan.first().refusal.isEmpty())
        return plan.first().refusal;
    // Nothing in it was done (every step refused): there is nothing to take back.
    if (plan.first().batch.intents.isEmpty())
        return Tx::tr("这项更改没有完成任何操作，无需撤销。");
    return {};
}

// Reads the cells back from the tree items, so the result is what the list holds now and not a
// fresh look at the journal.
QStringList HistoryWindow::rowTexts() const
{
    QStringList out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < m_list->columnCount(); ++c)
            cells << item->text(c);
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

// Refreshes on failure too, since part of the undo may have been carried out and the buttons are
// still disabled from startUndo(). The signal goes out last, when the list already shows the new
// state.
void HistoryWindow::afterUndo(bool ok, const QString& error)
{
    refresh();
    if (!ok)
        m_prompter.message(Prompter::Icon::Warning, Caption, Tx::tr("撤销未能全部完成：") + error);
    emit undoFinished(ok);
}

void HistoryWindow::startUndo(qint64 batch, bool backTo)
{
    // The slots are public, and selecting a row enables m_backTo even during a run, so a second
    // request can arrive here; it is dropped.
    if (m_run->isRunning())
        return;
    for (QPushButton* button : {m_undoLast, m_backTo, m_empty})
        button->setEnabled(false);
    // This text replaces the holding note until refresh() writes it again after the run.
    m_note->setText(Tx::tr("正在撤销，请稍候…"));
    m_run->start(batch, backTo);
}

bool HistoryWindow::undoRunning() const
{
    return m_run->isRunning();
}

// QDialog sends both Escape and the window's close button through reject(), so this one check
// covers both.
void HistoryWindow::reject()
{
    // The undo in hand finishes first; it keeps the list, the records and the game in step.
    if (!m_run->isRunning())
        QDialog::reject();
}

void HistoryWindow::undoLast()
{
    // The store is asked at the moment of the click, and 0 means there is nothing to undo.
    if (const qint64 id = m_store.lastUndoable(); id != 0)
        startUndo(id, false);
}

void HistoryWindow::undoBackToSelected()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // The number is taken out before the question is asked, so the item itself is not needed
    // afterwards.
    const qint64 id = selected.first()->data(0, IdRole).toLongLong();
    if (!m_prompter.askYesNo(Prompter::Icon::Question, Caption, Tx::tr("要撤销这项更改及其后的所有更改吗？")))
        return;
    startUndo(id, true);
}

void HistoryWindow::emptyHolding()
{
    if (!m_prompter.askYesNo(Prompter::Icon::Question, Caption,
                             Tx::tr("清空暂存区后，已删除的皮肤将无法再恢复。确定清空吗？")))
        return;
    m_store.emptyHolding();
    // Brings the shown size up to date and checks again whether the newest open change can still
    // be undone, now that the held files were to be cleared.
    refresh();
}

} // namespace quillmark
