#pragma once

#include "common/text/gbk.h"
#include "tests/support/makerdserver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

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

// A listing of `bytes` bytes served by makerd on 127.0.0.1 as the forum site's page:
// dwbusBase() is the address the search tool's settings take. running() false: it could not be
// written or served.
struct ServedForumListing
{
    QTemporaryDir dir;
    QByteArray page;
    std::unique_ptr<MakerdServer> server;

    explicit ServedForumListing(qsizetype bytes) : page(forumListing(bytes))
    {
        QDir(dir.path()).mkpath(QStringLiteral("dwbus"));
        QFile file(dir.filePath(QStringLiteral("dwbus/forum.php")));
        if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
            return;
        file.close();
        server = std::make_unique<MakerdServer>(dir.path());
    }
    bool running() const { return server && server->running(); }
    QString dwbusBase() const { return server->baseUrl() + QStringLiteral("/dwbus/"); }
};
