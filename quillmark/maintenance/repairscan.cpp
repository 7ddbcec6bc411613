/*
 * Checks skins row by row, first against the names in the archive list, then against the disk, and
 * collects log, summary and removals in m_result. start(), repeated step() and finish() must come
 * in that order: start() loads the names step() looks up, and finish() releases them. run() does
 * all three in one go. Changes go out through hooks that may be absent; without enableOperation a
 * re-listing counts as failed.
 */
#include "quillmark/maintenance/repairscan.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

using namespace qmk;

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(RepairScan)
};
const QString Enabled = QStringLiteral("启用"); // the stored status, not a shown text
} // namespace

RepairScan::RepairScan(const QString& gameDir, Hooks hooks) : m_gameDir(gameDir), m_hooks(std::move(hooks)) {}

RepairScan::Result RepairScan::run(const QList<Row>& rows)
{
    start(rows);
    while (step()) {
    }
    return finish();
}

void RepairScan::append(const QString& text)
{
    m_result.log += text;
    if (m_hooks.line)
        m_hooks.line(text);
}

void RepairScan::start(const QList<Row>& rows)
{
    m_rows = rows;
    m_next = 0;
    m_result = {};
    // A snapshot: names put back during the scan do not appear in it, so a second row with the
    // same file name is re-listed again.
    m_list = std::make_unique<GameFolder::ListedNames>(GameFolder::readListText(m_gameDir));
    if (m_hooks.openRecords)
        m_hooks.openRecords();
}

bool RepairScan::step()
{
    // The call that handles the last row still returns true; three rows take a fourth call to get
    // false.
    if (m_next >= m_rows.size())
        return false;
    Result& r = m_result;
    const qsizetype i = ++m_next; // records count from 1
    const Row& row = m_rows[i - 1];
    const QString processing = Tx::tr("正在处理「") + row.fileName + Tx::tr("」");
    if (m_hooks.status)
        m_hooks.status(processing);
    append(processing + QStringLiteral("\r\n"));
    append(Tx::tr("正在检查ClientZips文件中此皮肤的信息\r\n"));
    if (row.status == Enabled) {
        if (m_list->contains(row.fileName)) {
            append(Tx::tr("ClientZips文件中此皮肤的信息正常\r\n"));
        } else {
            append(Tx::tr("ClientZips文件中不存在此皮肤信息\r\n正在尝试修复\r\n"));
            const bool mended = m_hooks.enableOperation && m_hooks.enableOperation(row.fileName, 1) == 1;
            append(mended ? Tx::tr("修复成功\r\n") : Tx::tr("修复失败\r\n"));
            // The summary tells a failed re-listing apart from a mended one.
            r.summary += Tx::tr("「") + row.fileName + Tx::tr("」，ClientZips文件中不存在此皮肤信息，") +
                         (mended ? Tx::tr("已修复") : Tx::tr("修复失败")) + QStringLiteral("\r\n");
        }
    } else {
        append(Tx::tr("此皮肤为停用状态\r\n"));
    }
    append(Tx::tr("正在检查Game文件夹中此皮肤的情况\r\n"));
    // An empty path counts as a missing archive. An enabled row missing from both list and disk is
    // first switched on, then off again below, and gives two summary lines.
    if (!row.path.isEmpty() && QFileInfo::exists(row.path)) {
        append(Tx::tr("Game文件夹中此皮肤文件存在正常\r\n"));
    } else {
        append(Tx::tr("Game文件夹中无此皮肤文件\r\n正在准备删除\r\n"));
        if (m_hooks.enableOperation)
            m_hooks.enableOperation(row.fileName, 0);
        if (m_hooks.markDeleted)
            m_hooks.markDeleted(static_cast<int>(i));
        r.rowsToDrop += QString::number(i - 1) + QLatin1Char(';');
        // Each earlier deletion moves later rows up by one. With rows 1 and 3 missing, rowsToDrop
        // is "1;3;" but deletions is 1, 2.
        r.deletions << static_cast<int>(i - 1 - r.deletions.size());
        append(Tx::tr("删除成功\r\n"));
        r.summary += Tx::tr("「") + row.fileName + Tx::tr("」，Game文件夹中无此皮肤文件，已删除\r\n");
    }
    return true;
}

RepairScan::Result RepairScan::finish()
{
    Result& r = m_result;
    // The purge has to come before the records close, and is skipped when no archive was missing.
    if (!r.deletions.isEmpty() && m_hooks.purgeRecords)
        m_hooks.purgeRecords();
    if (m_hooks.closeRecords)
        m_hooks.closeRecords();

    // Mended entries count as problems too, since they also write a summary line.
    r.foundProblems = !r.summary.isEmpty();
    if (r.foundProblems) {
        r.statusText = Tx::tr("扫描修复完成，扫描到问题，详情请查看修复处理结果");
        append(r.statusText + Tx::tr("\r\n以下为本次修复处理结果：\r\n") + r.summary);
        r.toast = Tx::tr("扫描到问题，详情请查看修复处理结果。");
    } else {
        r.statusText = Tx::tr("扫描修复完成，未扫描到任何问题");
        append(r.statusText);
        r.toast = Tx::tr("扫描修复完成，未扫描到任何问题。");
    }
    m_rows.clear();
    m_list.reset();
    // Moves the result out and leaves an empty one; with the rows cleared as well, a further
    // step() just returns false.
    return std::exchange(m_result, {});
}

} // namespace quillmark
