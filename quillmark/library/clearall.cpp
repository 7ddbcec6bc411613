/*
 * Unmounts all skins in the list as one store action and reports how it went. begin() makes sure
 * there are rows and a game folder, asks the user, opens the action and hands the rows to
 * startRemoval(). step() passes each turn on to removeSliceTallied(), and end() closes the action
 * and shows the results from m_tally.
 */
#include "quillmark/library/clearall.h"

#include "common/platform/fileops.h"
#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/quillmarkapp.h"
#include "quillmark/library/skinlistui.h"
#include "quillmark/library/skinremoval.h"
#include "quillmark/library/storetexts.h"
#include <QCoreApplication>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(ClearAll)
};
} // namespace

using namespace qmk;

namespace quillmark {

QString ClearAll::reportText(int total, int succeeded, int failed, const QString& successList,
                             const QString& failureList)
{
    // One pass of arg(): a file name holding "%1" stays as it is.
    return Tx::tr("一键清除操作完成。\r\n总共需要被删除%1个皮肤，删除成功%2个，删除失败%3个\r\n"
                  "以下是删除成功的皮肤明细：\r\n%4\r\n以下是删除失败的皮肤明细：\r\n%5")
        .arg(QString::number(total), QString::number(succeeded), QString::number(failed), successList,
             failureList);
}

bool ClearAll::begin()
{
    m_ui.hideRowPanel(false);
    // Taken before anything is removed, since the report needs the starting count and rowCount()
    // shrinks as rows leave.
    m_total = m_app.skins().rowCount();
    if (m_total == 0) {
        m_app.prompter().message(Prompter::Icon::Information, LibraryTexts::Caption,
                                 LibraryTexts::NothingToClear());
        return false;
    }
    if (!m_app.requireGameDir())
        return false;
    if (!m_app.prompter().askYesNo(Prompter::Icon::Question, LibraryTexts::Caption,
                                   LibraryTexts::AskClearAll()))
        return false;
    m_ui.setStatusText(LibraryTexts::StatusRemoving());
    QList<int> rows;
    for (int r = 0; r < m_total; ++r)
        rows << r;
    // The order matters: a 0 from beginAction() stops the condition there, so startRemoval() does
    // not run without an action. The message takes its text from error() before endAction() is
    // called.
    if (m_app.store().beginAction(StoreTexts::ActionClear) == 0 || !startRemoval(rows)) {
        m_app.prompter().message(Prompter::Icon::Error, LibraryTexts::Caption, m_app.store().error());
        m_app.store().endAction();
        return false;
    }
    return true;
}

bool ClearAll::step()
{
    return removeSliceTallied();
}

void ClearAll::end()
{
    m_app.store().endAction();
    // Refused rows are still in the list. With 10 rows at the start and 8 removed, this is 2, so
    // the empty hint stays as it was and the avatar folder is kept.
    const int rows = m_app.skins().rowCount();
    if (rows == 0) {
        m_ui.setEmptyHintVisible(true);
        FileOps::removeFolder(m_app.avatarSkinsDir());
    }
    m_ui.showToast(SkinRemoval::toastText(m_tally.succeeded));
    m_ui.setCountText(LibraryTexts::countText(rows, 0));
    m_ui.setStatusText(LibraryTexts::StatusRemoved());
    m_app.prompter().message(
        Prompter::Icon::None, LibraryTexts::ReportCaption(),
        reportText(m_total, m_tally.succeeded, m_tally.failed, m_tally.successList, m_tally.failureList) +
            notDoneText(removalNotReached()));
    m_ui.setStatusText(QString());
}

} // namespace quillmark
