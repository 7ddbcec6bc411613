/*
 * Checks the registry reader against the real Windows registry. Each test gets its own key under
 * SOFTWARE, fills it through put and putText in the 32-bit or the 64-bit view, and reads it back
 * through ReadLocalMachineValue. SetUp skips the test where the key cannot be created, and
 * TearDown deletes the key from both views.
 */
#include "common/platform/registry.h"

#include <QUuid>
#include <gtest/gtest.h>

#include <windows.h>

using namespace qmk;

namespace {

// Values written into the machine hive through the registry API, in a key of its own under
// SOFTWARE in both views, and removed again afterwards.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_key = QStringLiteral("SOFTWARE\\QmkRegistryTest%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        HKEY probe = nullptr;
        // Creating the key is the test for write access, which usually takes administrator rights.
        // A skip here leaves out the test body but still runs TearDown, which then finds no key to
        // open.
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, wide(m_key), 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY,
                            nullptr, &probe, nullptr) != ERROR_SUCCESS)
            GTEST_SKIP() << "no write access to HKEY_LOCAL_MACHINE";
        RegCloseKey(probe);
    }
    void TearDown() override
    {
        // SOFTWARE exists separately for 32-bit and 64-bit programs, so one pass would leave the
        // other view's key behind.
        for (REGSAM view : {REGSAM(KEY_WOW64_32KEY), REGSAM(KEY_WOW64_64KEY)}) {
            HKEY key = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(m_key), 0, KEY_ALL_ACCESS | view, &key) !=
                ERROR_SUCCESS)
                continue;
            // With no subkey named this empties the key but keeps it, so the key itself goes in a
            // second call, which again needs the view.
            RegDeleteTreeW(key, nullptr);
            RegCloseKey(key);
            RegDeleteKeyExW(HKEY_LOCAL_MACHINE, wide(m_key), view, 0);
        }
    }

    // The pointer leads into text's own buffer, so it is valid only while that string lives
    // unchanged.
    static LPCWSTR wide(const QString& text) { return reinterpret_cast<LPCWSTR>(text.utf16()); }

    // Writes one value under m_key\sub in the given view.
    void put(REGSAM view, const QString& sub, const QString& name, DWORD type, const QByteArray& data)
    {
        const QString path = sub.isEmpty() ? m_key : m_key + QLatin1Char('\\') + sub;
        HKEY key = nullptr;
        // Opens the key if it is there already and creates absent parents, so several puts can
        // fill one key.
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, wide(path), 0, nullptr, 0, KEY_WRITE | view, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, name.isEmpty() ? nullptr : wide(name), 0, type,
                                 reinterpret_cast<const BYTE*>(data.constData()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void putText(REGSAM view, const QString& sub, const QString& name, const QString& text,
                 DWORD type = REG_SZ)
    {
        // The registry wants the size in bytes with the ending null: "64" is (2 + 1) * 2 = 6
        // bytes.
        const QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
        put(view, sub, name, type, bytes);
    }

    QString read(const QString& rest) const
    {
        return ReadLocalMachineValue(m_key + QLatin1Char('\\') + rest);
    }

    QString m_key;
};

TEST_F(RegistryTest, ReadsTextValuesThirtyTwoBitViewFirst)
{
    const REGSAM view32 = KEY_WOW64_32KEY;
    const REGSAM view64 = KEY_WOW64_64KEY;
    putText(view32, QStringLiteral("LOL"), QStringLiteral("InstallPath"),
            QStringLiteral("C:\\Games\\英雄联盟"));
    // The same value name as above with another text: getting this one back would mean the 64-bit
    // view was asked first.
    putText(view64, QStringLiteral("LOL"), QStringLiteral("InstallPath"), QStringLiteral("C:\\Wrong\\View"));
    putText(view64, QStringLiteral("LOL"), QStringLiteral("OnlySixtyFour"), QStringLiteral("64"));
    putText(view32, QStringLiteral("LOL"), QString(), QStringLiteral("default text"));
    putText(view32, QStringLiteral("LOL\\Sub"), QStringLiteral("Deeper"), QStringLiteral("yes"));
    putText(view32, QStringLiteral("LOL"), QStringLiteral("Empty"), QString());
    putText(view32, QStringLiteral("LOL"), QStringLiteral("Expand"), QStringLiteral("%QMK_REGISTRY_TEST%\\x"),
            REG_EXPAND_SZ);
    const DWORD one = 1;
    put(view32, QStringLiteral("LOL"), QStringLiteral("Count"), REG_DWORD,
        QByteArray(reinterpret_cast<const char*>(&one), sizeof one));
    put(view32, QStringLiteral("LOL"), QStringLiteral("Blob"), REG_BINARY, QByteArray("\x01\x02\x03", 3));
    // Set before the reads, as REG_EXPAND_SZ text is stored with its %...% and filled in from the
    // environment when read.
    qputenv("QMK_REGISTRY_TEST", "expanded");

    struct Case
    {
        const char* rest;
        QString expected;
    };
    const Case cases[] = {
        {"LOL\\InstallPath", QStringLiteral("C:\\Games\\英雄联盟")},
        {"lol\\installpath", QStringLiteral("C:\\Games\\英雄联盟")},
        {"LOL\\OnlySixtyFour", QStringLiteral("64")},
        {"LOL\\", QStringLiteral("default text")},
        {"LOL\\Sub\\Deeper", QStringLiteral("yes")},
        {"LOL\\Expand", QStringLiteral("expanded\\x")},
        // Missing or not text: empty.
        {"LOL\\Empty", {}},
        {"LOL\\Count", {}},
        {"LOL\\Blob", {}},
        {"LOL\\Missing", {}},
        {"Nothing\\InstallPath", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        EXPECT_EQ(read(QString::fromUtf8(c.rest)), c.expected);
    }
    qunsetenv("QMK_REGISTRY_TEST");
    EXPECT_EQ(ReadLocalMachineValue(QStringLiteral("InstallPath")), QString());
    EXPECT_EQ(ReadLocalMachineValue(QString()), QString());
}

} // namespace
