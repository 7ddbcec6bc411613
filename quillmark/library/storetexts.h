#pragma once

#include <QString>

namespace quillmark {

// The user-facing texts of the mounted-skin store: its messages about the record file, the
// recovery toast and the history.
namespace StoreTexts {
// %1 the record file, %2 what the check found, %3 the name it now has.
inline const QString SetAside = QStringLiteral("记录文件「%1」已损坏（%2），已改名为「%3」保存，皮肤列表从空开始。");
// %1 the record file, %2 why it could not be moved.
inline const QString DamagedKept = QStringLiteral("记录文件「%1」已损坏（%2），也无法改名，皮肤列表从空开始，本次更改不会保存。");
// %1 the record file, %2 the reason.
inline const QString OpenedReadOnly = QStringLiteral("记录文件「%1」无法写入：%2。已只读打开，本次的更改不会保存。");
inline const QString FolderReadOnly = QStringLiteral("运行目录「%1」是只读的");
inline const QString FileReadOnly = QStringLiteral("文件是只读的");
// %1 what was not saved, %2 the database's reason.
inline const QString WriteFailed = QStringLiteral("记录文件写入失败，「%1」的更改未保存（%2）。");
inline const QString NotWritable = QStringLiteral("记录文件不可写，更改未进行。");

// The one toast after a recovery at start: the lead line, then one line per archive.
inline const QString RecoveredLead = QStringLiteral("上次未完成的操作已处理：");
inline const QString RolledBackMount = QStringLiteral("撤销未完成的挂载「%1」");
inline const QString FinishedRemoval = QStringLiteral("完成未完成的删除「%1」");
inline const QString KeptRemoval = QStringLiteral("保留未删除完的「%1」");
inline const QString FinishedToggle = QStringLiteral("更正「%1」的启用状态");
inline const QString FinishedDrop = QStringLiteral("移除已丢失的「%1」的记录");
inline const QString UnfinishedPack = QStringLiteral("「%1」未装完，请重新安装");
inline const QString RolledBackMapPack = QStringLiteral("撤销未装完的地图包「%1」，游戏恢复为之前的地图");
inline const QString FinishedMapPack = QStringLiteral("完成地图包「%1」的安装");
inline const QString CleanedTemporary = QStringLiteral("清理临时文件%1个");

// Action names in the history.
inline const QString ActionMount = QStringLiteral("挂载");
inline const QString ActionRemove = QStringLiteral("删除");
inline const QString ActionToggle = QStringLiteral("启用/停用");
inline const QString ActionClear = QStringLiteral("一键清除");
inline const QString ActionEdit = QStringLiteral("编辑");
inline const QString ActionRepair = QStringLiteral("扫描修复");
inline const QString ActionStrongRepair = QStringLiteral("强力修复");
inline const QString ActionAdopt = QStringLiteral("收录皮肤");
inline const QString ActionPack = QStringLiteral("地图/语音包");
inline const QString ActionRelistAfterPatch = QStringLiteral("游戏更新后重新启用");
inline const QString UndoPrefix = QStringLiteral("撤销：");

// %1 the archives, joined by "、".
inline const QString AskAdopt = QStringLiteral("游戏列表中有未记录的皮肤：%1。是否收录到皮肤列表？");

inline const QString AlreadyUndone = QStringLiteral("这项更改已经撤销过了。");
inline const QString CannotUndo = QStringLiteral("这项更改无法撤销。");
// Why a repair cannot be undone. %1 the archive.
inline const QString CannotUndoDrop = QStringLiteral(
    "扫描修复移除的是已丢失的「%1」的记录，撤销只会让列表再次指向不存在的文件，因此无法撤销。"
    "若文件已放回游戏文件夹，再次扫描修复时会提议重新收录它。");
inline const QString CannotUndoRelist = QStringLiteral(
    "扫描修复把已启用的「%1」重新加入了游戏列表，使列表与记录一致；撤销会让两者再次不一致，因此无法撤销。");
inline const QString CannotUndoWeekly = QStringLiteral("这是周免皮肤助手的更改，请在周免皮肤助手中更换周免皮肤。");
inline const QString CannotUndoReset = QStringLiteral(
    "强力修复删除了记录文件连同其中的历史记录和暂存的皮肤，没有留下可以恢复的内容，因此无法撤销。");
inline const QString NoSuchChange = QStringLiteral("历史记录中没有这项更改。");
inline const QString NoLongerHeld = QStringLiteral("「%1」已不在暂存区中，无法恢复。");
inline const QString UndoRefused = QStringLiteral("「%1」无法恢复，引擎拒绝了操作。");
} // namespace StoreTexts

} // namespace quillmark
