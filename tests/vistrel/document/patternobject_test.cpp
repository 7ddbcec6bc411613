#include "vistrel/document/patternobject.h"

#include "vistrel/sitescrapes.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vistrel;

namespace {

TEST(PatternObject, EveryMatchWithItsGroupsCountedFromOne)
{
    const PatternObject o =
        PatternExecute(QStringLiteral("<b>(.*?)</b>=(\\d+)"), QStringLiteral("<b>a</b>=1 <b>b</b>=22"));
    ASSERT_EQ(MatchCount(o), 2);
    EXPECT_EQ(SubMatch(o, 1, 1), QStringLiteral("a"));
    EXPECT_EQ(SubMatch(o, 2, 1), QStringLiteral("b"));
    EXPECT_EQ(SubMatch(o, 2, 2), QStringLiteral("22"));
    // Outside the matches or the groups: empty text, never a crash.
    EXPECT_TRUE(SubMatch(o, 0, 1).isEmpty());
    EXPECT_TRUE(SubMatch(o, 3, 1).isEmpty());
    EXPECT_TRUE(SubMatch(o, 1, 3).isEmpty());
}

TEST(PatternObject, IgnoresCaseOfLetters)
{
    const PatternObject o =
        PatternExecute(QStringLiteral("<A href=\"(.*?)\">"), QStringLiteral("<a HREF=\"/x\">"));
    ASSERT_EQ(MatchCount(o), 1);
    EXPECT_EQ(SubMatch(o, 1, 1), QStringLiteral("/x"));
}

TEST(PatternObject, DotStopsAtLineFeedButNotAtCarriageReturn)
{
    // A group spans a line break only where the pattern itself holds it.
    EXPECT_EQ(MatchCount(PatternExecute(QStringLiteral("<TD>(.*?)</TD>"), QStringLiteral("<TD>a\r\nb</TD>"))),
              0);
    EXPECT_EQ(MatchCount(PatternExecute(QStringLiteral("<TD>(.*?)\r\n(.*?)</TD>"),
                                        QStringLiteral("<TD>a\r\nb</TD>"))),
              1);
    const PatternObject cr =
        PatternExecute(QStringLiteral("<TD>(.*?)</TD>"), QStringLiteral("<TD>a\rb</TD>"));
    ASSERT_EQ(MatchCount(cr), 1);
    EXPECT_EQ(SubMatch(cr, 1, 1), QStringLiteral("a\rb"));
}

TEST(PatternObject, AnchorsMatchAtEveryLine)
{
    EXPECT_EQ(MatchCount(PatternExecute(QStringLiteral("^x$"), QStringLiteral("x\nx\ny"))), 2);
}

TEST(PatternObject, NonParticipatingGroupIsEmpty)
{
    const PatternObject o = PatternExecute(QStringLiteral("a(b)?(c)"), QStringLiteral("ac"));
    ASSERT_EQ(MatchCount(o), 1);
    EXPECT_TRUE(SubMatch(o, 1, 1).isEmpty());
    EXPECT_EQ(SubMatch(o, 1, 2), QStringLiteral("c"));
}

TEST(PatternObject, EmptySubjectOrBrokenPatternGivesNoMatches)
{
    EXPECT_EQ(MatchCount(PatternExecute(QStringLiteral("(.*?)"), QString())), 0);
    const PatternObject broken = PatternExecute(QStringLiteral("(unclosed"), QStringLiteral("unclosed"));
    EXPECT_FALSE(broken.valid());
    EXPECT_EQ(MatchCount(broken), 0);
}

TEST(PatternObject, ChineseTextMatchesWhole)
{
    const PatternObject o =
        PatternExecute(QStringLiteral(">(.*?)</A>"), QStringLiteral("<A>麦林炮手\U0002000B</A>"));
    ASSERT_EQ(MatchCount(o), 1);
    EXPECT_EQ(SubMatch(o, 1, 1), QStringLiteral("麦林炮手\U0002000B"));
}

// Every match and group of one plain run of the engine over the whole subject, to compare with.
QList<QStringList> plainRun(const QString& pattern, const QString& subject)
{
    const QRegularExpression re(QStringLiteral("(*LF)") + pattern, QRegularExpression::CaseInsensitiveOption |
                                                                       QRegularExpression::MultilineOption);
    QList<QStringList> matches;
    auto it = re.globalMatch(subject);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QStringList groups;
        for (int k = 1; k <= re.captureCount(); ++k)
            groups.append(m.captured(k));
        matches.append(groups);
    }
    return matches;
}

QList<QStringList> objectRun(const QString& pattern, const QString& subject)
{
    const PatternObject o = PatternExecute(pattern, subject);
    const QRegularExpression re(pattern);
    QList<QStringList> matches;
    for (int i = 1; i <= MatchCount(o); ++i) {
        QStringList groups;
        for (int k = 1; k <= re.captureCount(); ++k)
            groups.append(SubMatch(o, i, k));
        matches.append(groups);
    }
    return matches;
}

TEST(PatternObject, OnlyPatternsWhoseMatchesCannotHoldALineFeedAreSplit)
{
    EXPECT_TRUE(PatternObject::neverSpansLineFeed(SiteScrapes::ForumPattern));
    EXPECT_TRUE(PatternObject::neverSpansLineFeed(SiteScrapes::HeroIndexPattern));
    EXPECT_TRUE(PatternObject::neverSpansLineFeed(SiteScrapes::UpdateLogPattern));
    EXPECT_TRUE(PatternObject::neverSpansLineFeed(SiteScrapes::PriceListPattern));
    EXPECT_TRUE(PatternObject::neverSpansLineFeed(QStringLiteral("^(.*?)$")));
    // A line feed of its own (the skin list's rows run over three lines), or anything that may
    // stand for one.
    for (const char* pattern : {"\\r\\n", "a\\sb", "a[^x]b", "(?s)a.b", "(*CR)a.b", "a\\nb", "a\\x0Ab"})
        EXPECT_FALSE(PatternObject::neverSpansLineFeed(QString::fromLatin1(pattern))) << pattern;
    EXPECT_FALSE(PatternObject::neverSpansLineFeed(SiteScrapes::HeroSkinPattern));
}

TEST(PatternObject, LargeSubjectGivesTheMatchesOfOnePlainRun)
{
    // Long lines, each mostly one match, so that wherever the subject is cut in parts the cut
    // falls inside a match and must move to a line feed; a line with a near match that only a
    // run across the line feed would complete; empty lines for "^" and "$".
    QString subject;
    for (int i = 0; subject.size() < 600 * 1024; ++i) {
        const QString title = QStringLiteral("麦林炮手 皮肤 第%1款 ").arg(i).repeated(1 + i % 40);
        subject += QStringLiteral("<DIV>title=%1 class=z href=\"forum.php?tid=%2&amp;x\"><IMG alt=%1 "
                                  "src=\"data/%2.jpg\" width=215> </A></DIV>\r\n")
                       .arg(title)
                       .arg(i);
        if (i % 7 == 0)
            subject += QStringLiteral(
                "title=cut class=z href=\"x\"><IMG alt=y\r\n src=\"z\" width=215> </A></DIV>\r\n\r\n");
    }
    for (const QString& pattern :
         {SiteScrapes::ForumPattern, SiteScrapes::PriceListPattern, SiteScrapes::HeroSkinPattern,
          QStringLiteral("^(.*?)$"), QStringLiteral("DIV>$"),
          // Empty matches at the line feeds where the subject is cut: each counted once.
          QStringLiteral("$"), QStringLiteral("()$"), QStringLiteral("^|$")}) {
        EXPECT_EQ(objectRun(pattern, subject), plainRun(pattern, subject)) << pattern.toStdString();
    }
    // The forum pattern finds every row, and the cut lines give none.
    EXPECT_EQ(MatchCount(PatternExecute(SiteScrapes::ForumPattern, subject)),
              subject.count(QStringLiteral("<DIV>title=")));
}

} // namespace
