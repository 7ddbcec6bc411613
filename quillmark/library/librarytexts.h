#pragma once

#include <QString>

namespace quillmark {

// The texts the skin library shows, declared once. Numbers and lists are filled in by the
// helpers of the flows that use them.
namespace LibraryTexts {
inline const QString Caption = QStringLiteral("QuillMark");
inline const QString CaptionLower = QStringLiteral("Quillmark");
inline const QString ReportCaption = QStringLiteral("引擎反馈结果");

// Start-up
inline const QString AlreadyRunning = QStringLiteral("QuillMark正在运行,请勿重复开启。");
inline const QString MissingFileSuffix = QStringLiteral("文件不存在。");
inline const QString Security360Toast = QStringLiteral("检测到360进程，可能会影响本程序的使用。");
inline const QString RecordFileSetAside =
    QStringLiteral("皮肤记录文件 %1 无法读取，已改名保存为 %2，皮肤列表将从空列表开始。");

// Mount run
inline const QString PickTitle = QStringLiteral("请选择要打开的ZIP皮肤资源文件");
inline const QString PickFilter = QStringLiteral("ZIP皮肤资源文件 (*.zip)");

// Removal and clear-all
inline const QString AskRemove = QStringLiteral("是否删除你选中的皮肤。");
inline const QString NothingToClear = QStringLiteral("你未挂载任何皮肤，不需要一键清除。");
inline const QString AskClearAll = QStringLiteral("请确认是否进行一键清除，建议事先备份皮肤文件。");

// Backup
inline const QString NothingToBackUp = QStringLiteral("你未挂载任何皮肤，无法进行一键备份。");
inline const QString AskBackup = QStringLiteral("请确认是否进行一键备份。");
inline const QString BackupFolderTitle = QStringLiteral("请选择备份文件保存目录。");
inline const QString BackupFolderUnusable = QStringLiteral("你选择的目录不可用，请重试。");
inline const QString BackupFolderPrefix = QStringLiteral("[QUILLMARK]");

// Entry editor
inline const QString EditOneOnly = QStringLiteral("请选择单独一个项目编辑。");
inline const QString EditEmptyName = QStringLiteral("编辑框不得为空。");
inline const QString EditSaved = QStringLiteral("信息修改成功。");
inline const QString ArchivePresent = QStringLiteral("文件存在正常");
inline const QString ArchiveMissing = QStringLiteral("文件不存在，建议删除");

// Status label
inline const QString StatusRemoving = QStringLiteral("正在删除");
inline const QString StatusBackingUp = QStringLiteral("正在备份");
inline const QString StatusRemoved = QStringLiteral("删除成功");
inline const QString StatusBackedUp = QStringLiteral("备份成功");

// "共" + rows + "条，选中" + selected + "条"
QString countText(int rows, int selected);
} // namespace LibraryTexts

} // namespace quillmark
