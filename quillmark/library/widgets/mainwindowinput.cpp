// The main window's input besides the mouse on its controls (files dropped on it, keys) and the
// count label that follows the list.
#include "quillmark/library/widgets/mainwindow.h"

#include "common/ui/prompter.h"
#include "quillmark/kit/droppedfiles.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountrun.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinfiltermodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QShortcut>
#include <QTreeView>

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(LibraryWindow)
};
} // namespace

void MainWindow::buildKeys()
{
    // Delete removes the selected rows with the same question as the panel's "删除".
    auto* remove =
        new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(remove, &QShortcut::activated, this, [this] {
        if (!m_busy && !selectedRows().isEmpty()) {
            hideRowPanel(false);
            startRemoval();
        }
    });
}

void MainWindow::followListState()
{
    // "共N条，选中M条" follows every change of the rows or the selection: Ctrl+A, a filter, a
    // mount or a removal, not only clicks.
    const auto recount = [this] { updateCountFromSelection(); };
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, recount);
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, recount);
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, recount);
    connect(m_filter, &QAbstractItemModel::modelReset, this, recount);
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, recount);
}

void MainWindow::mountDropped(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    hideRowPanel(false);
    startJob(new MountRun(m_app, *this, paths, this));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_busy && !droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_busy)
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedFiles(event->mimeData());
    if (m_busy || paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The run asks questions and shows its report: let the drag finish first.
    QMetaObject::invokeMethod(
        this, [this, paths] { takeDropped(paths); }, Qt::QueuedConnection);
}

void MainWindow::takeDropped(const QStringList& paths)
{
    const DroppedKinds kinds = sortDropped(paths);
    // Map and voice packs dropped on their own go to the pack manager; beside skins they are set
    // aside with the other files that are not skins.
    QStringList refused = kinds.others;
    if (!kinds.skins.isEmpty())
        refused += kinds.packs;
    if (!refused.isEmpty()) {
        QStringList names;
        for (const QString& path : refused)
            names << QDir::toNativeSeparators(path);
        m_app.prompter().message(
            qmk::Prompter::Icon::Warning, LibraryTexts::Caption,
            (kinds.skins.isEmpty() && kinds.packs.isEmpty()
                 ? Tx::tr("只能挂载后缀名为zip的皮肤文件，地图（.map）和语音（."
                          "sou）请交给地图语音管理器。以下文件未挂载：\n")
                 : Tx::tr("以下文件不是ZIP皮肤文件，未挂载（地图和语音请单独拖入）：\n")) +
                names.join(QLatin1Char('\n')));
    }
    if (!kinds.skins.isEmpty())
        mountDropped(kinds.skins);
    else if (!kinds.packs.isEmpty())
        emit packFilesDropped(kinds.packs);
}

} // namespace quillmark
