#pragma once

#include "common/text/gbk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A Discuz-style picture listing of about `bytes` bytes in GBK, with the markup around each
// thread that real pages carry (author line, reply count, a heading link).
inline QByteArray forumListing(qsizetype bytes)
{
    QString page = QStringLiteral(
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gbk\" />\r\n<title>LOL皮肤分享 - 电玩巴士论坛</title>\r\n</head>\r\n<body>\r\n<ul "
        "id=\"waterfall\" "
        "class=\"ml waterfall cl\">\r\n");
    const QString block = QStringLiteral(
        "<li style=\"width:227px;\">\r\n<div class=\"c cl\">\r\n<a title=\"%1 皮肤 第%2款\" class=\"z\" "
        "href=\"forum.php?mod=viewthread&amp;tid=%2&amp;extra=page%3D1\"><img alt=\"%1\" "
        "src=\"data/attachment/forum/201503/02/%2.jpg\" width=\"215\" /> </a></div>\r\n<h3 class=\"xw0\"><a "
        "href=\"forum.php?mod=viewthread&amp;tid=%2\" title=\"%1\">%1 皮肤 第%2款</a></h3>\r\n<div "
        "class=\"auth "
        "cl\"><cite class=\"xg1 y\">回复&nbsp;<em>%3</em></cite><a "
        "href=\"home.php?mod=space&amp;uid=%3\">玩家%3</a>"
        "</div>\r\n</li>\r\n");
    const QStringList heroes{QStringLiteral("麦林炮手"), QStringLiteral("黑暗之女"),
                             QStringLiteral("无极剑圣"), QStringLiteral("九尾妖狐")};
    QByteArray out = qmk::Gbk::encode(page);
    for (int i = 0; out.size() < bytes; ++i)
        out += qmk::Gbk::encode(block.arg(heroes.at(i % heroes.size())).arg(300000 + i).arg(i % 97));
    out += qmk::Gbk::encode(QStringLiteral("</ul>\r\n</body>\r\n</html>\r\n"));
    return out;
}
