/*
 * Checks two conversions of stored text: the Chinese date-time record, both ways and as shown to
 * the user, and the GBK encoding used for files. The time tests go from QDateTime to text and
 * back, then install a small translator that changes only the shown form. The GBK tests ask which
 * texts can be encoded, then take one through bytes and a real file.
 */
#include "common/text/gbk.h"
#include "common/text/timetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTranslator>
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
    // Zero parts are dropped from the end only: 0:30:00 keeps its hour because minutes follow,
    // while 9:00:00 ends after the hour and midnight leaves just the date.
    const Case cases[] = {
        {QDateTime(day, QTime(0, 0, 0)), QStringLiteral("2016年3月5日")},
        {QDateTime(day, QTime(9, 0, 0)), QStringLiteral("2016年3月5日9时")},
        {QDateTime(day, QTime(9, 7, 0)), QStringLiteral("2016年3月5日9时7分")},
        {QDateTime(day, QTime(9, 7, 3)), QStringLiteral("2016年3月5日9时7分3秒")},
        {QDateTime(day, QTime(0, 0, 4)), QStringLiteral("2016年3月5日0时0分4秒")},
        {QDateTime(day, QTime(0, 30, 0)), QStringLiteral("2016年3月5日0时30分")},
        {QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59)), QStringLiteral("2015年12月31日23时59分59秒")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeText(c.when), c.expected) << c.when.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(ParseTimeText(c.expected), std::optional<QDateTime>(c.when)) << c.expected.toStdString();
    }
    // Month 13 and hour 25 have the right form but name no real time, so they must be rejected and
    // not rolled over.
    for (const char* other : {"", "2016年3月5", "2016年13月5日", "2016年3月5日25时", "2016-03-05", "手改"})
        EXPECT_FALSE(ParseTimeText(QString::fromUtf8(other)).has_value()) << other;
}

// A catalog that gives the date-time format, as the English one does.
class FormatCatalog final : public QTranslator
{
public:
    QString translate(const char* context, const char*, const char*, int) const override
    {
        // A null string means there is no translation here, so Qt goes on to other translators and
        // then to the source text.
        return QByteArray(context) == "TimeText" ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QString();
    }
    bool isEmpty() const override { return false; }
};

TEST(TimeText, ShownInTheInterfaceLanguageWhileTheStoredTextStays)
{
    const QString stored = QStringLiteral("2016年3月5日9时7分");
    EXPECT_EQ(ShownTimeText(stored), stored) << "Chinese shows the record as it is";
    FormatCatalog catalog;
    QCoreApplication::installTranslator(&catalog);
    EXPECT_EQ(ShownTimeText(stored), QStringLiteral("2016-03-05 09:07:00"));
    EXPECT_EQ(ShownTimeText(QStringLiteral("手改")), QStringLiteral("手改")) << "not a time: as it is";
    // Removed while the catalog is still alive. The check after it shows that the format is looked
    // up anew on each call.
    QCoreApplication::removeTranslator(&catalog);
    EXPECT_EQ(ShownTimeText(stored), stored);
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
    // The first character, 九, is BE C5 in GBK but three bytes starting with E4 in UTF-8, so two
    // bytes are enough to tell them apart.
    const QByteArray bytes = Gbk::encode(text);
    // Two bytes per Chinese character, ASCII as is: the GBK form, not UTF-8.
    EXPECT_EQ(bytes.left(2), QByteArray("\xBE\xC5"));
    EXPECT_EQ(Gbk::decode(bytes), text);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("list.txt"));
    ASSERT_TRUE(Gbk::writeFileAtomic(path, text));
    EXPECT_EQ(Gbk::readFile(path), text);
    // A missing file reads as empty text, whereas a write into a folder that does not exist
    // reports false.
    EXPECT_EQ(Gbk::readFile(QDir(dir.path()).filePath(QStringLiteral("missing.txt"))), QString());
    EXPECT_FALSE(Gbk::writeFileAtomic(QDir(dir.path()).filePath(QStringLiteral("no/such/dir.txt")), text));
}
} // namespace
