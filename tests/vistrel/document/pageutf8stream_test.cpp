#include "vistrel/document/pageutf8stream.h"

#include "common/text/gbk.h"
#include "vistrel/document/pagecharset.h"

#include <QList>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace qmk;
using namespace vistrel;

namespace {

// A GBK listing of about `bytes` bytes: markup, Chinese text in long runs, ASCII trail bytes
// ("\x81\x40"), and four-byte GB18030 codes.
QByteArray chinesePage(qsizetype bytes, const QByteArray& head)
{
    QByteArray page = head;
    for (int i = 0; page.size() < bytes; ++i) {
        page += Gbk::encode(QStringLiteral("<li><a title=\"麦林炮手 第%1款\">").arg(i));
        page += Gbk::encode(QStringLiteral("皮肤分享电玩巴士论坛").repeated(i % 50));
        page +=
            QByteArray("\x81\x40\x81\x7E", 4) + Gbk::encode(QStringLiteral("\U0002000B€")) + "</a></li>\r\n";
    }
    return page;
}

// `body` handed over in pieces of the given sizes, round and round.
QByteArray streamed(const QByteArray& body, const QByteArray& contentType, const QList<qsizetype>& sizes)
{
    PageUtf8Stream stream(contentType, body.size());
    qsizetype at = 0;
    for (int i = 0; at < body.size(); ++i) {
        const qsizetype n = std::min(sizes.at(i % sizes.size()), body.size() - at);
        stream.append(QByteArrayView(body).sliced(at, n));
        at += n;
    }
    return stream.finish(contentType);
}

TEST(PageUtf8Stream, GivesWhatTheWholePageGivesHoweverItArrives)
{
    const QByteArray gbkMeta =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">";
    struct Case
    {
        const char* name;
        QByteArray body;
        QByteArray contentType;
    };
    const Case cases[] = {
        {"gbk declared in the page", chinesePage(600 * 1024, gbkMeta), "text/html"},
        {"gbk from the header", chinesePage(300 * 1024, "<p>"), "text/html; charset=gb2312"},
        {"nothing declared: the sites' code page", chinesePage(300 * 1024, "<p>"), ""},
        {"utf-8 from the header", QStringLiteral("<p>麦林炮手</p>\n").repeated(20000).toUtf8(),
         "text/html; charset=utf-8"},
        {"utf-8 with a byte-order mark",
         "\xEF\xBB\xBF" + QStringLiteral("<p>麦林炮手</p>").repeated(20000).toUtf8(), ""},
        {"shorter than the bytes that decide the charset", chinesePage(3000, gbkMeta), ""},
        {"empty", QByteArray(), "text/html"},
    };
    // Pieces that end inside two-byte and four-byte codes, at and around the bytes that decide
    // the charset, small and large, and the whole page at once.
    const QList<QList<qsizetype>> sizes{{1, 2, 3, 5, 7}, {4095, 1},    {4096, 8191},
                                        {4097, 65535},   {300 * 1024}, {1 << 30}};
    for (const Case& c : cases) {
        const QByteArray whole = PageCharset::toUtf8(c.body, c.contentType);
        for (const QList<qsizetype>& s : sizes) {
            if (s.front() < 8 && c.body.size() > 100 * 1024)
                continue; // one byte at a time is tried on the smaller pages
            EXPECT_TRUE(streamed(c.body, c.contentType, s) == whole) << c.name << ", pieces of " << s.front();
        }
    }
    const QByteArray small = chinesePage(20 * 1024, "<p>");
    EXPECT_TRUE(streamed(small, "", {1}) == PageCharset::toUtf8(small, ""));
}

TEST(PageUtf8Stream, ConvertsAsItArrivesButNeverHalfACharacter)
{
    const QByteArray page = chinesePage(64 * 1024, "<p>");
    const QByteArray code = Gbk::encode(QStringLiteral("麦"));
    const qsizetype inside = page.indexOf(code, 8192) + 1;
    PageUtf8Stream stream;
    stream.append(QByteArrayView(page).first(inside));
    // Everything up to the last cut that ends between two ASCII bytes, never the lead byte.
    EXPECT_GT(stream.converted(), 0);
    EXPECT_LT(stream.converted(), inside);
    stream.append(QByteArrayView(page).sliced(inside));
    EXPECT_TRUE(stream.finish("") == PageCharset::toUtf8(page, ""));
}

TEST(PageUtf8Stream, AContentTypeChangedByTheEndDecidesAgain)
{
    const QByteArray page = QStringLiteral("<p>麦林炮手</p>").repeated(2000).toUtf8();
    PageUtf8Stream stream("text/html; charset=gbk");
    stream.append(page);
    EXPECT_EQ(stream.finish("text/html; charset=utf-8"), page);
}

TEST(PageCharset, CutsWhereBothSidesConvertAsTheWhole)
{
    // Random bytes, most of them above ASCII and digits after lead bytes, so that two-byte and
    // four-byte codes, broken ones and ASCII trail bytes fall on every side of a cut.
    QRandomGenerator random(1234);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes;
        for (int i = 0; i < 64; ++i) {
            const quint32 r = random.bounded(10);
            bytes += char(r < 4   ? 0x81 + random.bounded(0x7E)
                          : r < 7 ? '0' + random.bounded(10)
                          : r < 8 ? '@'
                                  : 'a');
        }
        QByteArray whole;
        PageCharset::appendChineseAsUtf8(whole, bytes);
        for (qsizetype at = 0; at <= bytes.size(); ++at) {
            if (!PageCharset::mayCutChineseAt(bytes, at))
                continue;
            QByteArray cut;
            PageCharset::appendChineseAsUtf8(cut, QByteArrayView(bytes).first(at));
            PageCharset::appendChineseAsUtf8(cut, QByteArrayView(bytes).sliced(at));
            ASSERT_EQ(cut, whole) << bytes.toHex().toStdString() << " cut at " << at;
        }
    }
}

TEST(PageCharset, LargePageConvertedInPartsMatchesTheCodec)
{
    const QByteArray page = chinesePage(2 * 1024 * 1024, "<p>");
    EXPECT_TRUE(QString::fromUtf8(PageCharset::toUtf8(page, "")) == PageCharset::decode(page, ""));
}

} // namespace
