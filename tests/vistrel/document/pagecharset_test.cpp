/*
 * Page bytes and a Content-Type value go through PageCharset, which must choose a charset and turn
 * the bytes into text. The tests first fix the order in which declarations count, then check that
 * decode() returns the text that was encoded. toUtf8() is a second way to the same text, so its
 * result is compared with the codec's on damaged samples and on the fixture pages. The last test
 * repeats detection on threads that end.
 */
#include "common/text/gbk.h"
#include "tests/vistrel/support/vistrelfixtures.h"
#include "vistrel/document/pagecharset.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

using namespace qmk;
using namespace vistrel;

namespace {

// Holds a literal "&nbsp;", which must come through unchanged: decoding the charset does not
// resolve references.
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
    // Declares gb2312, yet GB18030 is expected: that set contains the smaller ones, so a page
    // using characters beyond its declaration still decodes.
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
    // With no header and no declaration in the bytes, the fallback alone has to give the right
    // text.
    EXPECT_EQ(PageCharset::decode(Gbk::encode(Sample), ""), Sample);
    // The byte-order mark selects UTF-8 and must not appear in the text.
    EXPECT_EQ(PageCharset::decode("\xEF\xBB\xBF" + Sample.toUtf8(), ""), Sample);
#ifdef Q_OS_WIN
    // The skip leaves the test here, so the three checks above still count on Windows and only the
    // one below is left out.
    GTEST_SKIP() << "Windows converts with code page 936, which has no four-byte GB18030 forms";
#endif
    // A character outside GBK survives in a GB18030 page.
    const QString rare = QStringLiteral("\U0002000B");
    EXPECT_EQ(PageCharset::decode(Gbk::encode(rare), "text/html; charset=gb2312"), rare);
}

TEST(PageCharset, Utf8ForTheParserMatchesTheCodec)
{
    // Two-byte and four-byte codes, ASCII trail bytes, a lone lead byte, 0x80 and 0xFF, a code
    // cut off at the end.
    const QList<QByteArray> samples{
        Gbk::encode(QStringLiteral("<a href=\"/u/1\">麦林炮手</a> &nbsp;<span>【新】€</span>")),
        Gbk::encode(QStringLiteral("a\U0002000B b \u00E9 \u20AC c")),
        QByteArray("\x81\x40\x81\x7F\xFE\xFEz\x80\xFF\x81", 10),
        QByteArray("x\x81\x30\x81\x30y\xB0", 7),
        QByteArray("\xD6\xD0\xCE\xC4"
                   "abc"),
    };
    for (const QByteArray& bytes : samples) {
        // The codec's own result is the reference, so invalid bytes must also come out the same
        // both ways, whatever they are replaced with.
        const QString viaCodec = Gbk::decode(bytes);
        EXPECT_EQ(QString::fromUtf8(PageCharset::toUtf8(bytes, "text/html; charset=gbk")), viaCodec)
            << bytes.toHex().toStdString();
    }
    // Bytes that are already UTF-8 pass through unchanged except for the mark, which is removed.
    EXPECT_EQ(PageCharset::toUtf8("\xEF\xBB\xBF<p>\xC3\xA9", ""), QByteArray("<p>\xC3\xA9"));
}

TEST(PageCharset, Utf8ForTheParserOfEveryFixturePage)
{
    const QString root = VistrelFixtures::demoRoot();
    QDirIterator it(root, {QStringLiteral("*.html"), QStringLiteral("*.php"), QStringLiteral("835*")},
                    QDir::Files, QDirIterator::Subdirectories);
    int pages = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The header is empty, so the charset must come from the page itself or from the fallback,
        // and both ways must choose the same one.
        EXPECT_EQ(QString::fromUtf8(PageCharset::toUtf8(bytes, "")), PageCharset::decode(bytes, ""))
            << file.fileName().toStdString();
        ++pages;
    }
    // Guards against a wrong or empty fixture folder, with which the loop would check nothing and
    // still pass.
    EXPECT_GE(pages, 12);
}

// Pages are decoded on pool threads, which end when idle. The charset is found by regular
// expressions, whose per-thread state must be given back cleanly when such a thread ends
// (the Windows runtime once freed it twice and corrupted the heap).
TEST(PageCharset, DetectsOnThreadsThatComeAndGo)
{
    const QByteArray page =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
        "</head><body>" +
        Gbk::encode(Sample) + "</body></html>";
    for (int round = 0; round < 12; ++round) {
        QByteArray found[2];
        std::unique_ptr<QThread> threads[2];
        for (int i = 0; i < 2; ++i) {
            // Each thread writes only its own element of found, which is read after the wait
            // below.
            threads[i].reset(QThread::create([&, i] { found[i] = PageCharset::detect(page, "text/html"); }));
            threads[i]->start();
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(threads[i]->wait(QDeadlineTimer(60000)));
            threads[i].reset();
            ASSERT_EQ(found[i], QByteArray("GB18030")) << "round " << round;
        }
        // Runs on the main thread, whose own state must still work after the two workers have
        // ended.
        ASSERT_TRUE(PageCharset::decode(page, "text/html").contains(Sample)) << "round " << round;
    }
}

} // namespace
