/*
 * Checks the tables of settings keys against whole ini files, byte for byte. Each table is a list
 * of rows holding closures over one setting. checkTable runs them in a temporary directory: first
 * the defaults with no file there, then a write of every row, then a read and rewrite of the
 * fixture. Since the bytes are compared as a whole, rows must stand in the fixture's order, and a
 * new key needs both a fixture line and a row. The remaining tests look the maker keys up in the
 * shipped template and feed hand-edited texts to some config settings.
 */
#include "common/settings/configsettings.h"
#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace qmk {
// Failures show an on/off value by its stored text.
inline void PrintTo(const OnOff& value, std::ostream* os)
{
    *os << value.text().toStdString();
}
} // namespace qmk

using namespace qmk;

namespace {
// One key of a table: the check of its read from the fixture and from an empty file, and its write.
struct Row
{
    // Section and key joined by a slash, such as Config/Program. It labels failures, and the
    // template test splits it again to look the key up.
    QString name;
    std::function<void(const SettingsFile&)> expectStored;
    std::function<void(const SettingsFile&)> expectMissing;
    std::function<bool(const SettingsFile&)> write;
};

// Builds the closures for one setting. They capture by copy, the setting included, so a row stays
// valid after the arguments are gone. The same value is expected from the read and given to the
// write, which ties the two directions together.
template <typename T> Row row(const Setting<T>& setting, T value, T missing)
{
    return {setting.section + QLatin1Char('/') + setting.key,
            [=](const SettingsFile& f) {
                EXPECT_EQ(setting.read(f), value);
                // A stored value may equal the default, as PlatformPath does with False, so the
                // read alone could not tell a present key from an absent one.
                EXPECT_TRUE(setting.stored(f).has_value());
            },
            [=](const SettingsFile& f) {
                EXPECT_EQ(setting.read(f), missing);
                EXPECT_FALSE(setting.stored(f).has_value());
            },
            [=](const SettingsFile& f) { return setting.write(f, value); }};
}

// The on/off values by their stored texts.
const OnOff On(QStringLiteral("True"));
// Flase is the spelling the files hold for off. Changing it would break the comparison with the
// fixture, and False reads as neither on nor off.
const OnOff Off(QStringLiteral("Flase"));

Row onOffRow(const Setting<OnOff>& setting, bool value, bool missing)
{
    Row r = row(setting, value ? On : Off, missing ? On : Off);
    // Writes a value made from the boolean instead of one made from text, so the byte comparison
    // also proves that OnOff::of(false) is stored as Flase.
    r.write = [=](const SettingsFile& f) { return setting.write(f, OnOff::of(value)); };
    return r;
}

Row textRow(const Setting<QString>& setting, const QString& value, const QString& missing = {})
{
    return row(setting, value, missing);
}

// config.ini with every key, in the order of the table below.
const QByteArray ConfigFixture = Gbk::encode(QStringLiteral("[Config]\r\n"
                                                            "FirstRun=Flase\r\n"
                                                            "Program=2\r\n"
                                                            "Deletesource=True\r\n"
                                                            "CloseTips=Flase\r\n"
                                                            "Minimized=True\r\n"
                                                            "OpenNotice=Flase\r\n"
                                                            "Language=en\r\n"
                                                            "HoldingCapMB=512\r\n"
                                                            "[Route]\r\n"
                                                            "GamePath=D:\\游戏\\英雄联盟\r\n"
                                                            "PlatformPath=False\r\n"
                                                            "BoxPath=C:\\多玩\\LOLBox.exe\r\n"
                                                            "[Version]\r\n"
                                                            "Version=3.2\r\n"
                                                            "[Notice]\r\n"
                                                            "Number=2016000\r\n"
                                                            "[Mt]\r\n"
                                                            "Map=召唤师峡谷\r\n"
                                                            "Sou=韩服语音\r\n"));

// Program shows a read that differs from its stored text: the file counts from one and the setting
// from zero, so Program=2 reads as 1, and a missing key reads as -1. HoldingCapMB=512 is read
// unchanged.
QList<Row> configRows()
{
    using namespace ConfigSettings;
    const QString notSet = QStringLiteral("False");
    return {
        onOffRow(FirstRun, false, true),
        row(Program, 1, -1),
        onOffRow(Deletesource, true, false),
        onOffRow(CloseTips, false, true),
        onOffRow(Minimized, true, false),
        onOffRow(OpenNotice, false, true),
        textRow(Language, QStringLiteral("en")),
        row(HoldingCapMb, 512, 2048),
        textRow(GamePath, QStringLiteral("D:\\游戏\\英雄联盟"), notSet),
        textRow(PlatformPath, notSet, notSet),
        textRow(BoxPath, QStringLiteral("C:\\多玩\\LOLBox.exe"), notSet),
        textRow(Version, QStringLiteral("3.2"), QStringLiteral("0")),
        textRow(NoticeNumber, QStringLiteral("2016000")),
        textRow(MountedMap, QStringLiteral("召唤师峡谷")),
        textRow(MountedVoice, QStringLiteral("韩服语音")),
    };
}

// maker.ini with every key, in the order of the table below.
const QByteArray MakerFixture =
    Gbk::encode(QStringLiteral("[Maker]\r\n"
                               "BaseUrl=http://127.0.0.1:8780\r\n"
                               "[Tidemere]\r\n"
                               "AdminPasswordSuffix=@Vesk2024\r\n"
                               "[Sites]\r\n"
                               "TtiantaBase=http://127.0.0.1:8780/sites/ttianta\r\n"
                               "TtiantaNoticeHost=www.ttianta.example\r\n"
                               "ShilanBase=http://127.0.0.1:8780/sites/shilan\r\n"
                               "DwbusBase=http://127.0.0.1:8780/sites/dwbus/\r\n"
                               "[Vistrel]\r\n"
                               "FirefoxPage=http://127.0.0.1:8780/ff.html\r\n"
                               "Ie11Page=http://127.0.0.1:8780/ie.html\r\n"
                               "[Tokens]\r\n"
                               "Text=皮肤挂载2016\r\n"
                               "Key=quillmark2016\r\n"
                               "[Shell]\r\n"
                               "OnlineProbe=http://127.0.0.1:8780/v.txt\r\n"
                               "AboutUrl=http://127.0.0.1:8780/about\r\n"
                               "ChatGroup=236120516\r\n"
                               "PopupNotice=http://127.0.0.1:8780/n.txt\r\n"
                               "UpdatePage=http://127.0.0.1:8780/d.htm\r\n"
                               "[Packs]\r\n"
                               "MapUrl0=m0\r\nMapUrl1=m1\r\nMapUrl2=m2\r\nMapUrl3=m3\r\nMapUrl4=m4\r\n"
                               "VoiceUrl0=v0\r\nVoiceUrl1=v1\r\nVoiceUrl2=v2\r\n"
                               "VoiceCode0=k7m2\r\nVoiceCode1=p4x9\r\nVoiceCode2=q3ab\r\n"));

QList<Row> makerRows()
{
    using namespace MakerSettings;
    QList<Row> rows{
        textRow(BaseUrl, QStringLiteral("http://127.0.0.1:8780")),
        textRow(AdminPasswordSuffix, QStringLiteral("@Vesk2024")),
        textRow(TtiantaBase, QStringLiteral("http://127.0.0.1:8780/sites/ttianta")),
        textRow(TtiantaNoticeHost, QStringLiteral("www.ttianta.example")),
        textRow(ShilanBase, QStringLiteral("http://127.0.0.1:8780/sites/shilan")),
        textRow(DwbusBase, QStringLiteral("http://127.0.0.1:8780/sites/dwbus/")),
        textRow(FirefoxPage, QStringLiteral("http://127.0.0.1:8780/ff.html")),
        textRow(Ie11Page, QStringLiteral("http://127.0.0.1:8780/ie.html")),
        textRow(TokenText, QStringLiteral("皮肤挂载2016")),
        textRow(TokenKey, QStringLiteral("quillmark2016")),
        textRow(OnlineProbe, QStringLiteral("http://127.0.0.1:8780/v.txt")),
        textRow(AboutUrl, QStringLiteral("http://127.0.0.1:8780/about")),
        textRow(ChatGroup, QStringLiteral("236120516")),
        textRow(PopupNotice, QStringLiteral("http://127.0.0.1:8780/n.txt")),
        textRow(UpdatePage, QStringLiteral("http://127.0.0.1:8780/d.htm")),
    };
    // Numbered keys count from zero, so MapUrl(3) is the key MapUrl3 with the value m3. The loops
    // run one after another because the fixture lists map addresses, then voice addresses, then
    // voice codes; interleaving them would change the order of the writes.
    for (int i = 0; i < 5; ++i)
        rows.append(textRow(MapUrl(i), QStringLiteral("m%1").arg(i)));
    for (int i = 0; i < 3; ++i)
        rows.append(textRow(VoiceUrl(i), QStringLiteral("v%1").arg(i)));
    const char* codes[] = {"k7m2", "p4x9", "q3ab"};
    for (int i = 0; i < 3; ++i)
        rows.append(textRow(VoiceCode(i), QString::fromLatin1(codes[i])));
    return rows;
}

// GoogleTest makes a new object for each test, so tests do not share files even where two of them
// use the name config.ini.
class SettingTablesTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;

    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    QByteArray bytes(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every key reads its fixture value and, from a missing file, its default; writing every
    // key into a new file gives the fixture's bytes.
    void checkTable(const QString& name, const QByteArray& fixture, const QList<Row>& rows)
    {
        const SettingsFile fresh(file(name));
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name.toStdString());
            r.expectMissing(fresh);
        }
        // Stops at the first failed write, as the byte comparison would say nothing useful after
        // it. ASSERT leaves only this helper, so the calling test still goes on with its next
        // line.
        for (const Row& r : rows)
            ASSERT_TRUE(r.write(fresh)) << r.name.toStdString();
        EXPECT_EQ(bytes(name), fixture);

        // Read back from the fixture itself, and written again over it: nothing changes.
        QFile f(file(name));
        // Opened without the Text flag, so Windows does not translate the fixture's CRLF line
        // ends. Opening for writing also truncates what the first pass left.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixture);
        f.close();
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name.toStdString());
            // Each key is read before it is written again, so the read sees the fixture's own text
            // for that key and not this row's output.
            r.expectStored(fresh);
            ASSERT_TRUE(r.write(fresh));
        }
        // Rewriting an existing key must replace it in place: nothing added twice, moved or
        // reformatted.
        EXPECT_EQ(bytes(name), fixture);
    }
};

TEST_F(SettingTablesTest, EveryConfigKeyReadsAndWritesTheFileBytes)
{
    checkTable(QStringLiteral("config.ini"), ConfigFixture, configRows());
}

TEST_F(SettingTablesTest, EveryMakerKeyReadsAndWritesTheFileBytes)
{
    // This also leaves a filled maker.ini in the temporary directory, which the MakerConfig checks
    // below depend on.
    checkTable(QStringLiteral("maker.ini"), MakerFixture, makerRows());
    // MakerConfig reads the same keys from RunDir/maker.ini.
    const MakerConfig maker(m_dir.path());
    EXPECT_EQ(maker.read(MakerSettings::ChatGroup), QStringLiteral("236120516"));
    EXPECT_EQ(maker.makerBaseUrl(), QStringLiteral("http://127.0.0.1:8780"));
}

TEST_F(SettingTablesTest, TheShippedMakerTemplateHasEveryKey)
{
    const SettingsFile shipped(QStringLiteral(QMK_MAKER_TEMPLATE));
    ASSERT_TRUE(shipped.exists());
    for (const Row& r : makerRows()) {
        // Only the row names are used here: Tokens/Key splits into the section Tokens and the key
        // Key. With an empty default, an absent key and one with an empty value fail alike.
        const QStringList parts = r.name.split(QLatin1Char('/'));
        EXPECT_FALSE(shipped.read(parts.at(0), parts.at(1), {}).isEmpty()) << r.name.toStdString();
    }
}

// What hand-edited texts mean: only the exact stored texts count.
TEST_F(SettingTablesTest, HandEditedValuesReadByTheirRules)
{
    const SettingsFile settings(file(QStringLiteral("config.ini")));
    struct Case
    {
        const char* stored;
        bool on;        // CloseTips and the others that ask for "True"
        bool off;       // Minimized as the close decision reads it: only "Flase" is off
        int program;    // launcher entry, -1 none
        int holdingCap; // MB
    } cases[] = {
        {"True", true, false, -1, 2048},  {"Flase", false, true, -1, 2048}, {"False", false, false, -1, 2048},
        {"true", false, false, -1, 2048}, {"1", false, false, 0, 1},        {"3", false, false, 2, 3},
        {"4", false, false, -1, 4},       {"0", false, false, -1, 0},       {"-5", false, false, -1, 2048},
        {"", false, false, -1, 2048},     {"12x", false, false, -1, 2048},
    };
    using namespace ConfigSettings;
    // One text goes into all the keys, and each reads it by its own rule. With 3, the on/off keys
    // are neither on nor off, Program is entry 2 and the cap is 3 MB. With 4, Program is out of
    // range and reads -1, while the cap takes 4. A cap of 0 is kept, but -5 and 12x fall back to
    // 2048.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString text = QString::fromLatin1(c.stored);
        // Written by raw section and key, because a typed integer write could not put a text such
        // as 12x into the file.
        for (const QString& key : {QStringLiteral("CloseTips"), QStringLiteral("Minimized"),
                                   QStringLiteral("Program"), QStringLiteral("HoldingCapMB")})
            ASSERT_TRUE(settings.write(QStringLiteral("Config"), key, text));
        EXPECT_EQ(CloseTips.read(settings).isOn(), c.on);
        // Asks isOff instead of negating isOn, as the two are not opposites: the text False makes
        // both untrue.
        EXPECT_EQ(Minimized.read(settings).isOff(), c.off);
        EXPECT_EQ(Program.read(settings), c.program);
        EXPECT_EQ(HoldingCapMb.read(settings), c.holdingCap);
    }
}
} // namespace
