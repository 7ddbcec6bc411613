/*
 * Checks how a machine registry value is read from a Wine prefix's system.reg. The fixture builds
 * a fresh prefix for each test and points WINEPREFIX at it, so ReadLocalMachineValue, which is
 * given a path alone, finds the hand-written hive through the environment. One test runs a table
 * of key paths against that hive; the other deletes the hive first and expects empty text.
 */
#include "common/platform/registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

// A Wine prefix in a temporary folder with a hand-written system.reg in Wine's own format.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_prefix.isValid());
        ASSERT_TRUE(m_elsewhere.isValid());
        m_oldPrefix = qgetenv("WINEPREFIX");
        qputenv("WINEPREFIX", QFile::encodeName(m_prefix.path()));
        QDir prefix(m_prefix.path());
        // On disk the folder is Games/LOL while the hive says games\lol, so the InstallPath rows
        // pass only if the parts of the path are matched ignoring case.
        prefix.mkpath(QStringLiteral("drive_c/Games/LOL"));
        QDir(m_elsewhere.path()).mkpath(QStringLiteral("TGP"));
        prefix.mkpath(QStringLiteral("dosdevices"));
        // Wine maps a drive letter by a link in dosdevices. With d: linked to the second folder,
        // D:\tgp\tgp_daemon.exe leads to TGP/tgp_daemon.exe there; Q: gets no link, so its value
        // stays a Windows path.
        QFile::link(m_elsewhere.path(), prefix.filePath(QStringLiteral("dosdevices/d:")));

        QFile reg(prefix.filePath(QStringLiteral("system.reg")));
        ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
        // A raw string, so doubled backslashes and the \x4e2d escape reach the file as typed and
        // are left for the reader to decode.
        reg.write(R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TGPClient.exe] 1700000100
#time=1d9a1b2c3d4e5f6
"InstallPath"="D:\\tgp\\tgp_daemon.exe"

[Software\\Tencent\\LOL] 1700000000
#time=1d9a1b2c3d4e5f6
@="default text"
"Count"=dword:00000001
"InstallPath"="C:\\games\\lol"
"Note"="say \"hi\"\\nothing \x4e2d"
"Empty"=""

[Software\\Tencent\\LOL\\Sub] 1700000001
"Deeper"="yes"

[Software\\Wow6432Node\\Tencent\\QQ] 1700000002
"Version"=str(2):"9.7"
"Blob"=hex:01,02,\
  03

[System\\Drives] 1700000003
"Unmapped"="Q:\\nowhere"
)");
    }
    void TearDown() override { qputenv("WINEPREFIX", m_oldPrefix); }

    QTemporaryDir m_prefix;
    QTemporaryDir m_elsewhere;
    QByteArray m_oldPrefix;
};

TEST_F(RegistryTest, ReadsValuesAsTheProgramsAskForThem)
{
    const QString lol = QDir(m_prefix.path()).filePath(QStringLiteral("drive_c/Games/LOL"));
    const QString tgp = QDir(m_elsewhere.path()).canonicalPath() + QStringLiteral("/TGP/tgp_daemon.exe");
    struct Case
    {
        // Key path and value name in one text, parted at the last backslash; nothing after it asks
        // for the key's default value.
        const char* keyAndValue;
        QString expected;
    };
    const Case cases[] = {
        // A drive path becomes the folder inside the prefix, found ignoring letter case.
        {R"(SOFTWARE\Tencent\LOL\InstallPath)", lol},
        {R"(software\tencent\lol\installpath)", lol},
        // The platform's key is asked for under Wow6432Node; this prefix keeps it without.
        {R"(SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\App Paths\TGPClient.exe\InstallPath)", tgp},
        // And the other way round: a 32-bit program's key is found under Wow6432Node.
        {R"(SOFTWARE\Tencent\QQ\Version)", QStringLiteral("9.7")},
        {R"(SOFTWARE\Tencent\LOL\Note)", QStringLiteral("say \"hi\"\\nothing \u4e2d")},
        {R"(SOFTWARE\Tencent\LOL\Sub\Deeper)", QStringLiteral("yes")},
        {R"(SOFTWARE\Tencent\LOL\)", QStringLiteral("default text")},
        {R"(System\Drives\Unmapped)", QStringLiteral("Q:\\nowhere")},
        // Missing or not text: empty.
        {R"(SOFTWARE\Tencent\LOL\Missing)", {}},
        {R"(SOFTWARE\Tencent\LOL\Count)", {}},
        {R"(SOFTWARE\Tencent\LOL\Empty)", {}},
        {R"(SOFTWARE\Tencent\QQ\Blob)", {}},
        {R"(SOFTWARE\Tencent\Nothing\InstallPath)", {}},
        {R"(SOFTWARE\Tencent\InstallPath)", {}},
        {"InstallPath", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyAndValue);
        // QString compares null and empty as equal, so an absent value and one stored as empty
        // text look the same here.
        EXPECT_EQ(ReadLocalMachineValue(QString::fromUtf8(c.keyAndValue)), c.expected);
    }
}

TEST_F(RegistryTest, NoHiveGivesEmptyText)
{
    QFile::remove(QDir(m_prefix.path()).filePath(QStringLiteral("system.reg")));
    EXPECT_EQ(ReadLocalMachineValue(QStringLiteral(R"(SOFTWARE\Tencent\LOL\InstallPath)")), QString());
}

} // namespace
