/*
 * Checks the list of used skins by itself, without an engine or a game folder: reading and writing
 * its file, replacing and removing rows, and turning a stored slot into a marker position. Rows go
 * in through load(), parse() or put() and are compared as records, as formatted text or as raw
 * bytes.
 */
#include "common/text/gbk.h"
#include "tidemere/usedskinlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qmk;
using namespace tidemere;

TEST(UsedSkinList, ReadWriteRoundTripIsByteExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tidemere.ini"));
    // The text covers a Chinese hero name in GBK and an empty last field. Lux|5| must come back
    // with its closing separator.
    const QByteArray bytes = Gbk::encode(QStringLiteral("Ahri|3|2\r\n阿狸|1|1\r\nLux|5|\r\n"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    UsedSkinList list;
    list.load(path);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.rows().at(1),
              (UsedSkinRecord{QStringLiteral("阿狸"), QStringLiteral("1"), QStringLiteral("1")}));
    ASSERT_TRUE(list.save(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST(UsedSkinList, PutReplacesTheHerosLineInPlaceOrAppends)
{
    UsedSkinList list;
    list.put(QStringLiteral("Ahri"), QStringLiteral("1"), QStringLiteral("1"));
    list.put(QStringLiteral("Lux"), QStringLiteral("2"), QStringLiteral("2"));
    // AHRI matches the Ahri row whatever the letter case. The row keeps its first place but takes
    // the new spelling, skin and slot.
    list.put(QStringLiteral("AHRI"), QStringLiteral("4"), QStringLiteral("3"));
    EXPECT_EQ(UsedSkinList::format(list.rows()), QStringLiteral("AHRI|4|3\r\nLux|2|2\r\n"));
    list.removeAt(0);
    list.removeAt(0);
    EXPECT_EQ(UsedSkinList::format(list.rows()), QString()) << "no records is an empty file";
}

TEST(UsedSkinList, MissingFieldsAndMarkerSlots)
{
    // A has no slot field, the fourth field of B is dropped, and E ends without a line break yet
    // still counts as a row.
    const QList<UsedSkinRecord> rows =
        UsedSkinList::parse(QStringLiteral("A|1\r\nB|2|5|x\r\nC|3| 2\r\nD|3|02\r\nE|3|6"));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(0).slot, QString());
    EXPECT_EQ(rows.at(1).slot, QStringLiteral("5"));
    UsedSkinList list;
    for (const UsedSkinRecord& r : rows)
        list.put(r.hero, r.skin, r.slot);
    EXPECT_EQ(list.markerSlot(QStringLiteral("a")), 0) << "empty slot";
    // Slot 5 is accepted and slot 6 below is not; lookup by hero ignores letter case.
    EXPECT_EQ(list.markerSlot(QStringLiteral("b")), 5);
    EXPECT_EQ(list.markerSlot(QStringLiteral("C")), 0) << "leading space";
    EXPECT_EQ(list.markerSlot(QStringLiteral("D")), 0) << "leading zero";
    EXPECT_EQ(list.markerSlot(QStringLiteral("E")), 0) << "out of range";
    EXPECT_EQ(list.markerSlot(QStringLiteral("F")), 0) << "no record";
}

TEST(UsedSkinList, MissingFileIsEmpty)
{
    UsedSkinList list;
    // The row put in first shows that loading a missing file clears the list instead of keeping
    // old rows.
    list.put(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"));
    list.load(QDir::temp().filePath(QStringLiteral("no-such-tidemere.ini")));
    EXPECT_EQ(list.size(), 0);
}
