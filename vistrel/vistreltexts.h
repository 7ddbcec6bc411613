/*
 * Supplies the tool's messages and labels, mostly through functions that look the text up on each
 * call. That way a text follows the translator installed at that moment, while a constant set
 * before main would stay in the source language. The Chinese source text is itself the lookup key,
 * together with the context name, so changing either one loses the translation until the
 * translation file has the same key.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace vistrel {

// The search tool's user texts, declared once.
namespace VistrelTexts {
inline const QString Caption = QStringLiteral("QuillMark");
inline QString CloseCaption()
{
    return QCoreApplication::translate("VistrelTexts", "询问");
}
inline QString CloseQuestion()
{
    return QCoreApplication::translate("VistrelTexts", "请确认是否关闭？");
}
inline QString WindowTitle()
{
    return QCoreApplication::translate("VistrelTexts", "QuillMark皮肤搜索工具");
}
inline QString Checking()
{
    return QCoreApplication::translate("VistrelTexts", "正在检查网络连接。");
}
inline QString CheckFailed()
{
    return QCoreApplication::translate("VistrelTexts", "连接到网络失败，请检查网络连接。");
}

inline QString EnterHeroName()
{
    return QCoreApplication::translate("VistrelTexts", "请输入英雄的名称。");
}
inline QString HeroHasNoSkins()
{
    return QCoreApplication::translate("VistrelTexts", "这个英雄在这个网站上暂时没有皮肤。");
}
inline QString HeroNotFound()
{
    return QCoreApplication::translate("VistrelTexts",
                                       "查询不到你要找的英雄，请输入英雄的官方名称,比如：“麦林炮手”。");
}
inline QString EnterKeyword()
{
    return QCoreApplication::translate("VistrelTexts", "请输入关键字。");
}
inline QString KeywordNotFound()
{
    return QCoreApplication::translate("VistrelTexts",
                                       "你搜索的关键字未搜到任何内容，请点击下一页继续尝试。");
}
inline QString FirstPage()
{
    return QCoreApplication::translate("VistrelTexts", "已经是第一页。");
}
inline QString Copied()
{
    return QCoreApplication::translate("VistrelTexts", "复制成功！");
}
inline QString SelectRow()
{
    return QCoreApplication::translate("VistrelTexts", "请选中一个表项。");
}
inline QString Win8Hint()
{
    // The adjoining literals form one string and so one lookup key; splitting them differently
    // changes nothing, but changing a character does.
    return QCoreApplication::translate(
        "VistrelTexts", "WIN8/WIN8.1系统出现此问题，请进入控制面板-更新，找到ie浏览器的升级补丁并安装，"
                        "若找不到请把所有的补丁安装后即可。");
}
// Shown when a scraped link does not lead to a web page of the site it came from.
inline QString LinkRefused()
{
    return QCoreApplication::translate("VistrelTexts", "该链接不是本站的网页地址，已拒绝打开。");
}

// Compared with the text of the site's hero list, so never translated.
inline const QString NoticePrefix = QStringLiteral("1这里会一直更新维护，请大家收藏本页，网址是");

inline QString pageLabel(int page)
{
    // The number is put in after the lookup, so one translation serves every page and has to keep
    // the %1 marker: page 3 gives "第3页".
    return QCoreApplication::translate("VistrelTexts", "第%1页").arg(page);
}
} // namespace VistrelTexts

} // namespace vistrel
