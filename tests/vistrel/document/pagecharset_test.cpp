#include "document/pagecharset.h"
#include "text/gbk.h"

#include <gtest/gtest.h>

namespace {

const QString Sample = QStringLiteral("麦林炮手 &nbsp;《龙骑士》");

TEST(PageCharset, PicksTheCharsetLikeABrowser)
{
    struct Case
    {
        const char* name;
        QByteArray body;
        QByteArray contentType;
        QByteArray expected;
    };
    const QByteArray gbkMeta =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">";
    const Case cases[] = {
        {"header gbk", "<p>x", "text/html; charset=GBK", "GB18030"},
        {"header wins over meta", gbkMeta, "text/html;charset=\"utf-8\"", "UTF-8"},
        {"meta http-equiv", gbkMeta, "text/html", "GB18030"},
        {"meta charset", "<meta charset='utf-8'>", "", "UTF-8"},
        {"nothing declared: the sites' code page", "<p>x", "", "GB18030"},
        {"unknown name falls back", "<p>x", "text/html; charset=no-such-set", "GB18030"},
        {"byte-order mark wins", "\xEF\xBB\xBF<meta charset=gbk>", "text/html; charset=gbk", "UTF-8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageCharset::detect(c.body, c.contentType), c.expected) << c.name;
}

TEST(PageCharset, DecodesGbkAndUtf8WithoutLoss)
{
    EXPECT_EQ(PageCharset::decode(Gbk::encode(Sample), "text/html; charset=gbk"), Sample);
    EXPECT_EQ(PageCharset::decode(Gbk::encode(Sample), ""), Sample);
    EXPECT_EQ(PageCharset::decode("\xEF\xBB\xBF" + Sample.toUtf8(), ""), Sample);
    // A character outside GBK survives in a GB18030 page.
    const QString rare = QStringLiteral("\U0002000B");
    EXPECT_EQ(PageCharset::decode(Gbk::encode(rare), "text/html; charset=gb2312"), rare);
}

} // namespace
