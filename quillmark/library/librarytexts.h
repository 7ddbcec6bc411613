/*
 * Supplies the wording for the skin library's messages, dialogs and status label. Translatable
 * texts are functions, so the translation is looked up at each call and follows the translators
 * installed at that moment; a namespace constant would be built before main() could install one.
 * The plain constants hold strings that bypass translation. Context and source text together form
 * the lookup key, so editing either one loses its existing translation and the source text is
 * returned instead.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace quillmark {

// The texts the skin library shows, declared once. Numbers and lists are filled in by the
// helpers of the flows that use them.
namespace LibraryTexts {
// Inline gives the whole program one object, where a plain const would make a copy for every
// source file that includes the header.
inline const QString Caption = QStringLiteral("QuillMark");
inline const QString CaptionLower = QStringLiteral("Quillmark");
inline QString ReportCaption()
{
    return QCoreApplication::translate("LibraryTexts", "引擎反馈结果");
}

// Start-up
inline QString AlreadyRunning()
{
    return QCoreApplication::translate("LibraryTexts", "QuillMark正在运行,请勿重复开启。");
}
inline QString MissingFileSuffix()
{
    return QCoreApplication::translate("LibraryTexts", "文件不存在。");
}
inline QString Security360Toast()
{
    return QCoreApplication::translate("LibraryTexts", "检测到360进程，可能会影响本程序的使用。");
}
inline QString RecordFileSetAside()
{
    // The caller fills %1 with the record file and %2 with its new name; a translation has to keep
    // both markers.
    return QCoreApplication::translate("LibraryTexts",
                                       "皮肤记录文件 %1 无法读取，已改名保存为 %2，皮肤列表将从空列表开始。");
}

// Mount run
inline QString PickTitle()
{
    return QCoreApplication::translate("LibraryTexts", "请选择要打开的ZIP皮肤资源文件");
}
inline QString PickFilter()
{
    // Qt file dialogs read the pattern from the parentheses, so a translation may change the words
    // but must keep (*.zip).
    return QCoreApplication::translate("LibraryTexts", "ZIP皮肤资源文件 (*.zip)");
}

// Removal and clear-all
inline QString AskRemove()
{
    return QCoreApplication::translate("LibraryTexts", "是否删除你选中的皮肤。");
}
inline QString NothingToClear()
{
    return QCoreApplication::translate("LibraryTexts", "你未挂载任何皮肤，不需要一键清除。");
}
inline QString AskClearAll()
{
    return QCoreApplication::translate("LibraryTexts", "请确认是否进行一键清除，建议事先备份皮肤文件。");
}

// Backup
inline QString NothingToBackUp()
{
    return QCoreApplication::translate("LibraryTexts", "你未挂载任何皮肤，无法进行一键备份。");
}
inline QString AskBackup()
{
    return QCoreApplication::translate("LibraryTexts", "请确认是否进行一键备份。");
}
inline QString BackupFolderTitle()
{
    return QCoreApplication::translate("LibraryTexts", "请选择备份文件保存目录。");
}
inline QString BackupFolderUnusable()
{
    return QCoreApplication::translate("LibraryTexts", "你选择的目录不可用，请重试。");
}
// Kept out of translation, so the prefix is the same in every interface language.
inline const QString BackupFolderPrefix = QStringLiteral("[QUILLMARK]");

// Entry editor
inline QString EditOneOnly()
{
    return QCoreApplication::translate("LibraryTexts", "请选择单独一个项目编辑。");
}
inline QString EditEmptyName()
{
    return QCoreApplication::translate("LibraryTexts", "编辑框不得为空。");
}
inline QString EditSaved()
{
    return QCoreApplication::translate("LibraryTexts", "信息修改成功。");
}
inline QString ArchivePresent()
{
    return QCoreApplication::translate("LibraryTexts", "文件存在正常");
}
inline QString ArchiveMissing()
{
    return QCoreApplication::translate("LibraryTexts", "文件不存在，建议删除");
}

// Status label
inline QString StatusRemoving()
{
    return QCoreApplication::translate("LibraryTexts", "正在删除");
}
inline QString StatusBackingUp()
{
    return QCoreApplication::translate("LibraryTexts", "正在备份");
}
inline QString StatusRemoved()
{
    return QCoreApplication::translate("LibraryTexts", "删除成功");
}
inline QString StatusBackedUp()
{
    return QCoreApplication::translate("LibraryTexts", "备份成功");
}

// "共" + rows + "条，选中" + selected + "条"
QString countText(int rows, int selected);
} // namespace LibraryTexts

} // namespace quillmark
