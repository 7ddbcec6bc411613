#pragma once

#include <QCoreApplication>
#include <QString>

namespace quillmark::SetTexts {

// Action names in the history: stored in the change journal as written here and translated when
// shown (HistoryText::action, context "StoreTexts").
inline const QString ActionSwitch = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "切换方案"));
inline const QString ActionImport = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "导入方案"));
inline const QString ActionWardrobe = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "英雄衣橱"));
inline const QString ActionLaunchFix = QStringLiteral(QT_TRANSLATE_NOOP("StoreTexts", "启动前修正"));

// %1 what was being written, %2 SQLite's reason.
inline QString TableFailed()
{
    return QCoreApplication::translate("SkinSets", "方案无法保存到记录文件（%1）：%2");
}
inline QString NoRecordFile()
{
    return QCoreApplication::translate("SkinSets", "还没有可用的记录文件（vitaldata.dat），请先挂载皮肤。");
}
inline QString BadFileTooBig()
{
    return QCoreApplication::translate("SkinSets", "这不是方案文件：文件太大。");
}
inline QString BadFileNotJson()
{
    return QCoreApplication::translate("SkinSets", "这不是方案文件：内容不是有效的 JSON 文本。");
}
inline QString BadFileNotSet()
{
    return QCoreApplication::translate("SkinSets",
                                       "这不是 QuillMark 的方案文件（缺少 \"format\": \"qmset\"）。");
}
inline QString BadFileVersion()
{
    return QCoreApplication::translate("SkinSets", "方案文件的版本不受支持，请更新 QuillMark。");
}
inline QString BadSetName()
{
    return QCoreApplication::translate("SkinSets", "方案名称为空或过长。");
}
inline QString BadFileSkins()
{
    return QCoreApplication::translate("SkinSets", "方案文件中的皮肤列表无效。");
}
// %1 the skin's position, from 1.
inline QString BadFileSkin()
{
    return QCoreApplication::translate("SkinSets",
                                       "方案文件中第 %1 个皮肤的信息无效（文件名、英雄、大小或 SHA-256）。");
}
inline QString BadCodePrefix()
{
    return QCoreApplication::translate("SkinSets", "这不是方案分享码：分享码以 QMSET1- 开头。");
}
inline QString BadCodeDamaged()
{
    return QCoreApplication::translate("SkinSets", "方案分享码不完整或有误，请重新复制完整的分享码。");
}
// %1 the set's name.
inline QString NoSuchSet()
{
    return QCoreApplication::translate("SkinSets", "没有名为「%1」的方案。");
}
inline QString SetExists()
{
    return QCoreApplication::translate("SkinSets", "已有名为「%1」的方案。");
}
// %1 file name, %2 hero.
inline QString MissingSkin()
{
    return QCoreApplication::translate("SkinSets", "「%1」（%2）");
}
// %1 the list of MissingSkin texts.
inline QString MissingLead()
{
    return QCoreApplication::translate("SkinSets", "方案中这些皮肤没有挂载：%1");
}
// %1 the set, %2 enabled count, %3 disabled count.
inline QString Switched()
{
    return QCoreApplication::translate("SkinSets", "已切换到方案「%1」：启用 %2 个，停用 %3 个。");
}
inline QString AlreadyActive()
{
    return QCoreApplication::translate("SkinSets", "当前已经是方案「%1」，没有需要更改的皮肤。");
}
// %1 the set, %2 the number of skins.
inline QString Saved()
{
    return QCoreApplication::translate("SkinSets", "已保存方案「%1」（%2 个皮肤）。");
}
// %1 the name saved under, %2 found mounted, %3 newly mounted, %4 missing.
inline QString Imported()
{
    return QCoreApplication::translate("SkinSets",
                                       "已导入方案「%1」：已挂载 %2 个，新挂载 %3 个，缺少 %4 个。");
}
inline QString RefusedLead()
{
    return QCoreApplication::translate("SkinSets", "引擎拒绝处理：%1");
}
inline QString ReadFailed()
{
    return QCoreApplication::translate("SkinSets", "无法读取文件「%1」。");
}
inline QString WriteFailed()
{
    return QCoreApplication::translate("SkinSets", "无法写入文件「%1」。");
}

} // namespace quillmark::SetTexts
