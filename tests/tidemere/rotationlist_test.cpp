/*
 * Checks how rotation text becomes rows, how a row is found by hero name, and how a weekly session
 * turns rows into icon, card and splash paths. The parser gets its text straight from memory,
 * while the lookup and session tests write a file first and load it from disk. In the session test
 * the order counts: the file must be written before loadRotation, and chooseHero picks from the
 * rows loaded last. The last test fixes which hero names and skin numbers are accepted.
 */
#include "common/text/gbk.h"
#include "tests/tidemere/tidemerefixture.h"
#include "tidemere/rotationlist.h"
#include "tidemere/weeklyinput.h"
#include "tidemere/weeklysession.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace qmk;
using namespace tidemere;

namespace {
struct ParseCase
{
    const char* name;
    QString text;
    QStringList heroes;     // hero of every row, in order
    QStringList firstSkins; // skin fields 1..5 of the first row
};

// Lists the unset fields as well, so a single comparison shows both a wrong value and a value in
// the wrong position.
QStringList skinsOf(const RotationEntry& e)
{
    return {e.skins[0], e.skins[1], e.skins[2], e.skins[3], e.skins[4]};
}
} // namespace

TEST(RotationList, ParsesLinesAndFieldsExactly)
{
    // CRLF ends a row, so "Ahri|1\r\n\r\n" gives two rows: Ahri and an empty one. Fields that are
    // not given read as empty strings, which differ from an explicit "0".
    const QList<ParseCase> cases = {
        {"empty text", QString(), {}, {}},
        {"final CRLF adds no row", QStringLiteral("Ahri|1|2|3|4|5\r\n"), {"Ahri"}, {"1", "2", "3", "4", "5"}},
        {"no final CRLF", QStringLiteral("Ahri|1|2|3|4|5"), {"Ahri"}, {"1", "2", "3", "4", "5"}},
        {"blank line in the middle is a row without fields",
         QStringLiteral("Ahri|1\r\n\r\nLux|2\r\n"),
         {"Ahri", "", "Lux"},
         {"1", "", "", "", ""}},
        {"two final separators leave one empty row",
         QStringLiteral("Ahri|1\r\n\r\n"),
         {"Ahri", ""},
         {"1", "", "", "", ""}},
        {"fields after the sixth are ignored",
         QStringLiteral("Ahri|1|2|3|4|5|6|7"),
         {"Ahri"},
         {"1", "2", "3", "4", "5"}},
        {"hero and one field", QStringLiteral("Zed|7"), {"Zed"}, {"7", "", "", "", ""}},
        {"a lone LF stays inside the line",
         QStringLiteral("Ahri|1\nLux|2"),
         {"Ahri"},
         {"1\nLux", "2", "", "", ""}},
        {"all zero", QStringLiteral("Annie|0|0|0|0|0\r\n"), {"Annie"}, {"0", "0", "0", "0", "0"}},
    };
    for (const ParseCase& c : cases) {
        const QList<RotationEntry> rows = RotationList::parse(c.text);
        QStringList heroes;
        for (const RotationEntry& e : rows)
            heroes << e.hero;
        EXPECT_EQ(heroes, c.heroes) << c.name;
        // Calling first() on an empty list is not allowed, and the empty text yields no rows.
        if (!rows.isEmpty())
            EXPECT_EQ(skinsOf(rows.first()), c.firstSkins) << c.name;
    }
}

TEST(RotationList, LookupTakesTheFirstRowIgnoringCase)
{
    RotationList list;
    const QString path = QDir::temp().filePath(QStringLiteral("tidemere-rotation-test.txt"));
    // The first two rows differ only in case and carry different skins, so looking up "AHRI" tells
    // the first match (1) from a later one (9).
    Gbk::writeFileAtomic(path, QStringLiteral("Ahri|1|2\r\nahri|9|9\r\n阿狸|3\r\n"));
    list.load(path);
    // The rows are already in memory after load, so the lookups below don't need the file.
    QFile::remove(path);
    ASSERT_EQ(list.rows().size(), 3);
    EXPECT_EQ(list.lookup(QStringLiteral("AHRI")).skins[0], QStringLiteral("1"));
    EXPECT_EQ(list.lookup(QStringLiteral("阿狸")).skins[0], QStringLiteral("3"));
    // A miss returns an entry with empty fields, so callers recognise it by the empty hero.
    EXPECT_TRUE(list.lookup(QStringLiteral("Lux")).hero.isEmpty());
    EXPECT_TRUE(list.lookup(QStringLiteral("Lux")).skins[0].isEmpty());
}

TEST(WeeklySession, IconsCardsAndReload)
{
    TidemereFixture fx;
    QString text;
    // For i = 3 the line is "Hero3|3||0": skin 1 is "3", skin 2 is empty and skin 3 is "0". Eleven
    // rows are one more than there are icons.
    for (int i = 1; i <= 11; ++i)
        text += QStringLiteral("Hero%1|%1||0\r\n").arg(i);
    Gbk::writeFileAtomic(fx.runFile(QStringLiteral("tidemere.txt")), text);
    WeeklySession session(fx.runDir());
    session.setGameDir(fx.gameDir());
    session.loadRotation();
    EXPECT_EQ(session.rotation().rows().size(), 11);
    EXPECT_TRUE(
        session.heroIconPath(10).endsWith(QStringLiteral("Air/assets/images/champions/Hero10_Square_0.png")));
    EXPECT_TRUE(session.heroIconPath(11).isEmpty()) << "only ten icons";

    session.chooseHero(3);
    EXPECT_EQ(session.currentHero(), QStringLiteral("Hero3"));
    EXPECT_TRUE(session.cardVisible(1));
    EXPECT_FALSE(session.cardVisible(2)) << "an empty field hides its card";
    EXPECT_TRUE(session.cardVisible(3)) << "\"0\" shows the default art";
    // Card 3 takes the third field, "0", while splash 1 below takes the first field, "3".
    EXPECT_TRUE(session.cardPicturePath(3).endsWith(QStringLiteral("Hero3_0.jpg")));
    EXPECT_TRUE(session.splashPicturePath(1).endsWith(QStringLiteral("Hero3_Splash_3.jpg")));

    // A reload starts from an empty table: the new week's rows are the ones shown.
    Gbk::writeFileAtomic(fx.runFile(QStringLiteral("tidemere.txt")), QStringLiteral("Lux|4\r\n"));
    session.loadRotation();
    EXPECT_EQ(session.rotation().rows().size(), 1);
    // Position 2 has no row after the reload, so this must also clear the earlier choice of Hero3.
    session.chooseHero(2);
    EXPECT_TRUE(session.currentHero().isEmpty()) << "an icon without a row chooses nobody";
    EXPECT_FALSE(session.cardVisible(1));
}

TEST(WeeklyInput, RefusesNamesThatCouldLeaveTheFolder)
{
    // Hero names become part of picture paths. Besides separators and "..", the list covers a
    // drive prefix, wildcards, URL characters and control characters; 0x85 lies above the ASCII
    // control range, so a test for codes below 0x20 would miss it.
    for (const QString& bad :
         {QString(), QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
          QStringLiteral(".."), QStringLiteral("C:x"), QStringLiteral("a\tb"), QString(QChar(0x85)),
          QStringLiteral("Ahri?x"), QStringLiteral("Ahri#x"), QStringLiteral("Ahri%2F"),
          QStringLiteral("a*b"), QStringLiteral("a\"b"), QStringLiteral("a<b>")})
        EXPECT_FALSE(WeeklyInput::isSafeHeroName(bad)) << bad.toStdString();
    for (const QString& good : {QStringLiteral("Ahri"), QStringLiteral("MasterYi"), QStringLiteral("阿狸"),
                                QStringLiteral("Kai'Sa"), QStringLiteral("a.b")})
        EXPECT_TRUE(WeeklyInput::isSafeHeroName(good)) << good.toStdString();
    // The last entry is a full-width digit, which Unicode also counts as a digit; only ASCII
    // digits may pass.
    for (const QString& bad :
         {QString(), QStringLiteral("1a"), QStringLiteral("-1"), QStringLiteral(" 1"), QStringLiteral("１")})
        EXPECT_FALSE(WeeklyInput::isSkinNumber(bad)) << bad.toStdString();
    EXPECT_TRUE(WeeklyInput::isSkinNumber(QStringLiteral("012")));
}
