#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace quillmark {

// The user-facing texts of the mounted-skin store: its messages about the record file, the
// recovery toast and the history.
namespace StoreTexts {
// %1 the record file, %2 what the check found, %3 the name it now has.
inline QString SetAside()
{
    return QCoreApplication::translate("StoreTexts",
                                       "记录文件「%1」已损坏（%2），已改名为「%3」保存，皮肤列表从空开始。");
}
// %1 the record file, %2 why it could not be moved.
inline QString DamagedKept()
{
    return QCoreApplication::translate(
        "StoreTexts", "记录文件「%1」已损坏（%2），也无法改名，皮肤列表从空开始，本次更改不会保存。");
}
// %1 the record file, %2 what is wrong, one problem per line.
inline QString JournalDamaged()
{
    return QCoreApplication::translate(
        "StoreTexts",
        "记录文件「%1」中的更改日志已损坏：\n%2\n皮肤列表照常读入，但不会依据它自动处理未完成的更改。");
}
// %1 the record file, %2 the reason.
inline QString OpenedReadOnly()
{
    return QCoreApplication::translate("StoreTexts",
                                       "记录文件「%1」无法写入：%2。已只读打开，本次的更改不会保存。");
}
inline QString FolderReadOnly()
{
    return QCoreApplication::translate("StoreTexts", "运行目录「%1」是只读的");
}
inline QString FileReadOnly()
{
    return QCoreApplication::translate("StoreTexts", "文件是只读的");
}
// %1 what was not saved, %2 the database's reason.
inline QString WriteFailed()
{
    return QCoreApplication::translate("StoreTexts", "记录文件写入失败，「%1」的更改未保存（%2）。");
}
inline QString NotWritable()
{
    return QCoreApplication::translate("StoreTexts", "记录文件不可写，更改未进行。");
}

// The one toast after a recovery at start: the lead line, then one line per archive.
inline QString RecoveredLead()
{
    return QCoreApplication::translate("StoreTexts", "上次未完成的操作已处理：");
}
inline QString RolledBackMount()
{
    return QCoreApplication::translate("StoreTexts", "撤销未完成的挂载「%1」");
}
inline QString FinishedRemoval()
{
    return QCoreApplication::translate("StoreTexts", "完成未完成的删除「%1」");
}
inline QString KeptRemoval()
{
    return QCoreApplication::translate("StoreTexts", "保留未删除完的「%1」");
}
// Many archives in one line: the first few by name, then how many there were in all.
inline QString SomeArchives(const QStringList& files)
{
    constexpr int shown = 3;
    QStringList names;
    for (qsizetype n = 0; n < files.size() && n < shown; ++n)
        names << QCoreApplication::translate("StoreTexts", "「%1」").arg(files[n]);
    const QString joined = names.join(QCoreApplication::translate("StoreTexts", "、"));
    return files.size() > shown ? QCoreApplication::translate("StoreTexts", "%1等").arg(joined) : joined;
}
// The removals of one start, grouped: a batch removal cut short leaves many.
inline QString FinishedRemovals(const QStringList& files)
{
    if (files.size() == 1)
        return FinishedRemoval().arg(files.first());
    return QCoreApplication::translate("StoreTexts", "完成%1个未完成的删除：%2")
        .arg(QString::number(files.size()), SomeArchives(files));
}
inline QString KeptRemovals(const QStringList& files)
{
    if (files.size() == 1)
        return KeptRemoval().arg(files.first());
    return QCoreApplication::translate("StoreTexts", "保留%1个未删除完的皮肤：%2")
        .arg(QString::number(files.size()), SomeArchives(files));
}
inline QString FinishedToggle()
{
    return QCoreApplication::translate("StoreTexts", "更正「%1」的启用状态");
}
inline QString FinishedDrop()
{
    return QCoreApplication::translate("StoreTexts", "移除已丢失的「%1」的记录");
}
inline QString UnfinishedPack()
{
    return QCoreApplication::translate("StoreTexts", "「%1」未装完，请重新安装");
}
inline QString RolledBackMapPack()
{
    return QCoreApplication::translate("StoreTexts", "撤销未装完的地图包「%1」，游戏恢复为之前的地图");
}
inline QString FinishedMapPack()
{
    return QCoreApplication::translate("StoreTexts", "完成地图包「%1」的安装");
}
inline QString CleanedTemporary()
{
    return QCoreApplication::translate("StoreTexts", "清理临时文件%1个");
}
// Copies in the holding folder that no change refers to (a restore cut short after it was recorded).
inline QString TrimmedStrayHeld()
{
    return QCoreApplication::translate("StoreTexts", "暂存区中有%1个不属于任何更改的文件，已删除");
}

// Action names in the history. They are stored in the change journal as written here (in
// Chinese) and translated when shown (HistoryText::action), so a journal reads the same in either language.
inline const QString ActionMount = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "挂载"));
inline const QString ActionRemove = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "删除"));
// A removal the user asked to make without keeping copies: the history says it cannot be undone.
inline const QString ActionRemoveWithoutCopy =
    QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "删除（不保留副本，不可撤销）"));
inline const QString ActionToggle = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "启用/停用"));
inline const QString ActionClear = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "一键清除"));
inline const QString ActionEdit = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "编辑"));
inline const QString ActionRepair = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "扫描修复"));
inline const QString ActionStrongRepair = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "强力修复"));
inline const QString ActionAdopt = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "收录皮肤"));
inline const QString ActionPack = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "地图/语音包"));
inline const QString ActionRelistAfterPatch =
    QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "游戏更新后重新启用"));
inline const QString UndoPrefix = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "撤销："));

// %1 the archives, joined by "、".
inline QString AskAdopt()
{
    return QCoreApplication::translate("StoreTexts", "游戏列表中有未记录的皮肤：%1。是否收录到皮肤列表？");
}

inline QString AlreadyUndone()
{
    return QCoreApplication::translate("StoreTexts", "这项更改已经撤销过了。");
}
inline QString CannotUndo()
{
    return QCoreApplication::translate("StoreTexts", "这项更改无法撤销。");
}
// Why a repair cannot be undone. %1 the archive.
inline QString CannotUndoDrop()
{
    return QCoreApplication::translate(
        "StoreTexts",
        "扫描修复移除的是已丢失的「%1」的记录，撤销只会让列表再次指向不存在的文件，因此无法撤销。"
        "若文件已放回游戏文件夹，再次扫描修复时会提议重新收录它。");
}
inline QString CannotUndoRelist()
{
    return QCoreApplication::translate(
        "StoreTexts", "扫描修复把已启用的「%"
                      "1」重新加入了游戏列表，使列表与记录一致；撤销会让两者再次不一致，因此无法撤销。");
}
inline QString CannotUndoWeekly()
{
    return QCoreApplication::translate("StoreTexts",
                                       "这是周免皮肤助手的更改，请在周免皮肤助手中更换周免皮肤。");
}
inline QString CannotUndoReset()
{
    return QCoreApplication::translate(
        "StoreTexts",
        "强力修复删除了记录文件连同其中的历史记录和暂存的皮肤，没有留下可以恢复的内容，因此无法撤销。");
}
inline QString NoSuchChange()
{
    return QCoreApplication::translate("StoreTexts", "历史记录中没有这项更改。");
}
inline QString NoLongerHeld()
{
    return QCoreApplication::translate("StoreTexts", "「%1」已不在暂存区中，无法恢复。");
}
inline QString UndoRefused()
{
    return QCoreApplication::translate("StoreTexts", "「%1」无法恢复，引擎拒绝了操作。");
}
} // namespace StoreTexts

} // namespace quillmark
