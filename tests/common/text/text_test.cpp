#include "common/text/gbk.h"
#include "common/text/timetext.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;

namespace {
TEST(TimeText, DropsTrailingZeroPartsAndLeadingZeros)
{
    struct Case
    {
        QDateTime when;
        QString expected;
    };
    const QDate day(2016, 3, 5);
    const Case cases[] = {
        {QDateTime(day, QTime(0, 0, 0)), QStringLiteral("2016年3月5日")},
        {QDateTime(day, QTime(9, 0, 0)), QStringLiteral("2016年3月5日9时")},
        {QDateTime(day, QTime(9, 7, 0)), QStringLiteral("2016年3月5日9时7分")},
        {QDateTime(day, QTime(9, 7, 3)), QStringLiteral("2016年3月5日9时7分3秒")},
        {QDateTime(day, QTime(0, 0, 4)), QStringLiteral("2016年3月5日0时0分4秒")},
        {QDateTime(day, QTime(0, 30, 0)), QStringLiteral("2016年3月5日0时30分")},
        {QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59)), QStringLiteral("2015年12月31日23时59分59秒")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeText(c.when), c.expected) << c.when.toString(Qt::ISODate).toStdString();
}

TEST(Gbk, RepresentableOnlyWhatGbkWrites)
{
    const struct
    {
        QString text;
        bool representable;
    } cases[] = {{QString(), true},
                 {QStringLiteral("韩服语音包 v2.sou"), true},
                 {QStringLiteral("英雄联盟·峡谷（新）"), true},
                 {QStringLiteral("\U0001F600"), false},
                 {QStringLiteral("한국어"), false}};
    for (const auto& c : cases)
        EXPECT_EQ(Gbk::representable(c.text), c.representable) << c.text.toStdString();
}

TEST(Gbk, RoundTripsChineseTextThroughAFile)
{
    const QString text = QStringLiteral("九尾妖狐 Ahri.zip\r\n德玛西亚之力「英雄联盟」\r\n");
    const QByteArray bytes = Gbk::encode(text);
    // Two bytes per Chinese character, ASCII as is: the GBK form, not UTF-8.
    EXPECT_EQ(bytes.left(2), QByteArray("\xBE\xC5"));
    EXPECT_EQ(Gbk::decode(bytes), text);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("list.txt"));
    ASSERT_TRUE(Gbk::writeFileAtomic(path, text));
    EXPECT_EQ(Gbk::readFile(path), text);
    EXPECT_EQ(Gbk::readFile(QDir(dir.path()).filePath(QStringLiteral("missing.txt"))), QString());
    EXPECT_FALSE(Gbk::writeFileAtomic(QDir(dir.path()).filePath(QStringLiteral("no/such/dir.txt")), text));
}
} // namespace
