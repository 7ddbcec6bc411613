/*
 * Resets the game's archive list on request and saves the scan log to a folder the user picks,
 * with the prompter asking the questions and reporting failures. StrongRepair writes to the game
 * folder before it touches the run folder or the caller's list, so a failed write leaves those as
 * they were. ExportLog signals its outcome by the returned path alone.
 */
#include "quillmark/maintenance/repairtools.h"

#include "common/gamefolder/gamefolder.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"
#include "common/ui/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(RepairTools)
};
} // namespace

using namespace qmk;

namespace quillmark {

namespace RepairTools {
namespace {
const QString Caption = QStringLiteral("QuillMark");
}

bool StrongRepair(const QString& gameDir, const QString& runDir, Prompter& prompter,
                  const std::function<void()>& clearList)
{
    if (gameDir.isEmpty()) {
        prompter.message(Prompter::Icon::Error, Caption, GameFolder::NoGameDirMessage());
        return false;
    }
    if (!prompter.askYesNo(Prompter::Icon::Warning, Caption, Tx::tr("请确认是否使用此功能？")))
        return false;
    if (!GameFolder::writeStockList(gameDir)) {
        prompter.message(Prompter::Icon::Error, Caption,
                         Tx::tr("无法写入「") + QDir::toNativeSeparators(GameFolder::listPath(gameDir)) +
                             Tx::tr("」，强力修复未完成。"));
        return false;
    }
    const QDir run(runDir);
    // The results are ignored, so a file that does not exist, or cannot be deleted, does not stop
    // the repair.
    QFile::remove(run.filePath(QStringLiteral("vitaldata.dat")));
    QFile::remove(run.filePath(QStringLiteral("tidemere.ini")));
    // Called after the stock list is in place and before the closing message, so the caller's list
    // is already empty when the user reads it.
    if (clearList)
        clearList();
    ConfigSettings::MountedMap.remove(SettingsFile::inRunDir(runDir));
    prompter.message(
        Prompter::Icon::Information, Caption,
        Tx::tr("强制修复成功，若使用此功能后再添加皮肤出现「目标文件夹内有相同文件」的提示，请到「Game」"
               "文件夹内删除相关文件。\r\n另外，使用此功能后，「周免皮肤助手」中所使用的皮肤将失效，"
               "请重新操作使用。"));
    return true;
}

QString LogFileName(const QDateTime& when)
{
    return TimeText(when) + QStringLiteral("皮肤修复日志.txt");
}

QString ExportLog(const QString& log, Prompter& prompter, const Clock& clock)
{
    const QString folder = prompter.pickFolder(Tx::tr("请选择你要保存到哪个目录"));
    if (folder.isEmpty())
        return {};
    // The clock is read after the folder dialog closes, so the name carries the time of saving,
    // not of the click.
    const QString path = QDir(folder).filePath(LogFileName(clock()));
    if (!Gbk::writeFileAtomic(path, log)) {
        prompter.message(Prompter::Icon::Error, Caption,
                         Tx::tr("皮肤修复日志导出失败：无法写入「") + QDir::toNativeSeparators(path) +
                             Tx::tr("」。"));
        // The user has already seen the reason, so the caller needs only the empty path to know
        // that nothing was exported.
        return {};
    }
    return path;
}
} // namespace RepairTools

} // namespace quillmark
