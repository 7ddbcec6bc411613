// The forum scrape of a large listing page (the one the load benchmark uses): every thread of the
// page gives its row, unchanged by the parser's reused memory from one page to the next.
#include "bench/vistrel/forumlisting.h"
#include "vistrel/document/documentserializer.h"
#include "vistrel/document/pagecharset.h"
#include "vistrel/sitescrapes.h"

#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

using namespace vistrel;

namespace {

const QStringList Heroes{QStringLiteral("麦林炮手"), QStringLiteral("黑暗之女"), QStringLiteral("无极剑圣"),
                         QStringLiteral("九尾妖狐")};

SiteScrapes::Rows scrape(const QByteArray& page)
{
    return SiteScrapes::forumPage(DocumentSerializer::serializeUtf8(PageCharset::toUtf8(page, QByteArray())));
}

TEST(ForumListing, EveryThreadOfATwoMegabytePageGivesItsRow)
{
    const QByteArray page = forumListing(2 * 1024 * 1024);
    const SiteScrapes::Rows rows = scrape(page);
    // The page holds as many threads as its picture links.
    ASSERT_EQ(rows.size(), page.count("<img alt="));
    ASSERT_GT(rows.size(), 4000);
    for (int i = 0; i < rows.size(); ++i) {
        const QString tid = QString::number(300000 + i);
        const QStringList expected{
            QString::number(i + 1),
            QStringLiteral("\"%1 皮肤 第%2款\"").arg(Heroes.at(i % Heroes.size()), tid),
            // The page's generator fills its third placeholder into the link's "%3D1" too.
            QStringLiteral("forum.php?mod=viewthread&amp;tid=") + tid + QStringLiteral("&amp;extra=page") +
                QString::number(i % 97) + QStringLiteral("D1"),
            QStringLiteral("data/attachment/forum/201503/02/%1.jpg").arg(tid),
        };
        ASSERT_EQ(rows.at(i).join(QLatin1Char('|')).toStdString(),
                  expected.join(QLatin1Char('|')).toStdString());
    }
}

// The parser's memory and the text buffer are kept per thread for the next page: a page after a
// larger one, the same page again and the page on another thread all give the same document.
TEST(ForumListing, ReusedParserMemoryGivesTheSameDocument)
{
    const QByteArray large = PageCharset::toUtf8(forumListing(2 * 1024 * 1024), QByteArray());
    const QByteArray small = PageCharset::toUtf8(forumListing(64 * 1024), QByteArray());
    const QString first = DocumentSerializer::serializeUtf8(small);
    const QString largeText = DocumentSerializer::serializeUtf8(large);
    EXPECT_EQ(DocumentSerializer::serializeUtf8(small), first);
    EXPECT_EQ(DocumentSerializer::serializeUtf8(large), largeText);
    EXPECT_EQ(QtConcurrent::run([&] { return DocumentSerializer::serializeUtf8(large); }).result(),
              largeText);
    EXPECT_TRUE(first.startsWith(QStringLiteral("<HTML>")));
    EXPECT_TRUE(largeText.endsWith(QStringLiteral("</BODY></HTML>")));
    EXPECT_EQ(SiteScrapes::forumPage(largeText).size(), large.count("<img alt="));
}

} // namespace
