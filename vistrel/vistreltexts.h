#pragma once

#include <QString>

namespace vistrel {

// The search tool's user texts, declared once.
namespace VistrelTexts {
inline const QString Caption = QStringLiteral("QuillMark");
inline const QString CloseCaption = QStringLiteral("询问");
inline const QString CloseQuestion = QStringLiteral("请确认是否关闭？");
inline const QString WindowTitle = QStringLiteral("QuillMark皮肤搜索工具");
inline const QString Checking = QStringLiteral("正在检查网络连接。");
inline const QString CheckFailed = QStringLiteral("连接到网络失败，请检查网络连接。");

inline const QString EnterHeroName = QStringLiteral("请输入英雄的名称。");
inline const QString HeroNotFound =
    QStringLiteral("查询不到你要找的英雄，请输入英雄的官方名称,比如：“麦林炮手”。");
inline const QString EnterKeyword = QStringLiteral("请输入关键字。");
inline const QString KeywordNotFound = QStringLiteral("你搜索的关键字未搜到任何内容，请点击下一页继续尝试。");
inline const QString FirstPage = QStringLiteral("已经是第一页。");
inline const QString Copied = QStringLiteral("复制成功！");
inline const QString SelectRow = QStringLiteral("请选中一个表项。");
inline const QString Win8Hint =
    QStringLiteral("WIN8/WIN8.1系统出现此问题，请进入控制面板-更新，找到ie浏览器的升级补丁并安装，"
                   "若找不到请把所有的补丁安装后即可。");
// Shown when a scraped link does not lead to a web page of the site it came from.
inline const QString LinkRefused = QStringLiteral("该链接不是本站的网页地址，已拒绝打开。");

inline const QString NoticePrefix = QStringLiteral("1这里会一直更新维护，请大家收藏本页，网址是");

inline QString pageLabel(int page)
{
    return QStringLiteral("第%1页").arg(page);
}
} // namespace VistrelTexts

} // namespace vistrel
