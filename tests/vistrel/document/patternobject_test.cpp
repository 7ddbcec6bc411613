#include "vistrel/document/patternobject.h"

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

} // namespace
