/*
 * Removes the chosen rows from the store as one action and reports the outcome. begin() asks,
 * opens the action and starts the removal, step() works through it slice by slice, and end()
 * refreshes the window from the list as it then stands. The action is closed in begin() when the
 * start fails, otherwise in end().
 */
#include "quillmark/library/skinremoval.h"

#include "common/platform/fileops.h"
#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinlistui.h"
#include "quillmark/library/storetexts.h"
#include <QCoreApplication>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(SkinRemoval)
};
} // namespace

using namespace qmk;

namespace quillmark {

// The rows are settled once here; the removal and the report's total both use this list.
SkinRemoval::SkinRemoval(QuillMarkApp& app, SkinListUi& ui, QList<int> selectedRows, QObject* parent)
    : ListJob(app, ui, parent), m_rows(existingRowsInOrder(std::move(selectedRows)))
{
}

QString SkinRemoval::reportText(int total, int succeeded, int failed, const QString& successList,
                                const QString& failureList)
{
    // One pass of arg(): a file name holding "%1" stays as it is.
    return Tx::tr("你所选的皮肤已删除完成。\r\n总共需要被删除%1个皮肤，删除成功%2个，删除失败%3个\r\n"
                  "以下是删除成功的皮肤明细：\r\n%4\r\n以下是删除失败的皮肤明细：\r\n%5")
        .arg(QString::number(total), QString::number(succeeded), QString::number(failed), successList,
             failureList);
}

QString SkinRemoval::toastText(int succeeded)
{
    return Tx::tr("你已成功删除%1个皮肤，详情请自行查看。").arg(succeeded);
}

bool SkinRemoval::begin()
{
    if (m_rows.isEmpty())
        return false;
    m_ui.hideRowPanel(true);
    if (!m_app.requireGameDir())
        return false;
    if (!m_app.prompter().askYesNo(Prompter::Icon::Information, LibraryTexts::Caption,
                                   LibraryTexts::AskRemove()))
        return false;
    m_ui.setStatusText(LibraryTexts::StatusRemoving());
    // A zero from beginAction() counts as a failure and skips startRemoval(). The store's error
    // text is read before endAction(), while it still belongs to this failure.
    if (m_app.store().beginAction(StoreTexts::ActionRemove) == 0 || !startRemoval(m_rows)) {
        m_app.prompter().message(Prompter::Icon::Error, LibraryTexts::Caption, m_app.store().error());
        m_app.store().endAction();
        return false;
    }
    return true;
}

bool SkinRemoval::step()
{
    return removeSliceTallied();
}

void SkinRemoval::end()
{
    m_app.store().endAction();
    const int rows = m_app.skins().rowCount();
    // Only when no row is left does the empty hint appear and the folder from avatarSkinsDir() go.
    if (rows == 0) {
        m_ui.setEmptyHintVisible(true);
        FileOps::removeFolder(m_app.avatarSkinsDir());
    }
    m_ui.setCountText(LibraryTexts::countText(rows, 0));
    m_ui.setStatusText(LibraryTexts::StatusRemoved());
    m_ui.showToast(toastText(m_tally.succeeded));
    const QString notDone = removalNotReached();
    // The total is the number of rows settled at the start, not the sum of the tally; rows the run
    // did not reach are named after the report.
    m_app.prompter().message(Prompter::Icon::None, LibraryTexts::ReportCaption(),
                             reportText(int(m_rows.size()), m_tally.succeeded, m_tally.failed,
                                        m_tally.successList, m_tally.failureList) +
                                 notDoneText(notDone));
    m_ui.setStatusText(QString());
}

} // namespace quillmark
