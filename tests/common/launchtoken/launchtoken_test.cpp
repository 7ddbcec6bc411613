/*
 * Checks launch tokens from cipher to file. RC4 is first held against known answers; then a token
 * and key written to an ini in a temporary run folder are loaded, written encrypted to a file and
 * matched against it. The last test starts from a folder without that ini and expects no token
 * file.
 */
#include "common/launchtoken/launchtoken.h"
#include "common/settings/makerconfig.h"
#include "common/text/gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;

namespace {
// Published RC4 test vectors.
struct Vector
{
    const char* key;
    const char* plain;
    const char* cipherHex;
};

TEST(LaunchToken, Rc4KnownAnswers)
{
    const Vector vectors[] = {{"Key", "Plaintext", "bbf316e8d940af0ad3"},
                              {"Wiki", "pedia", "1021bf0420"},
                              {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"}};
    for (const Vector& v : vectors) {
        // toHex gives lower-case digits, so the expected strings must be lower case too.
        EXPECT_EQ(LaunchToken::Rc4(v.key, v.plain).toHex(), QByteArray(v.cipherHex)) << v.key;
        // The stream cipher undoes itself.
        EXPECT_EQ(LaunchToken::Rc4(v.key, LaunchToken::Rc4(v.key, v.plain)), QByteArray(v.plain));
    }
}

TEST(LaunchToken, FileHoldsExactlyTheEncryptedTokenFromMakerIni)
{
    QTemporaryDir run;
    QFile ini(run.filePath(MakerConfig::FileName));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(Gbk::encode(QStringLiteral("[Tokens]\r\nText=皮肤挂载器2016\r\nKey=quillmark2016\r\n")));
    // Closing flushes the buffered bytes to disk, which must happen before the config is read from
    // the folder.
    ini.close();

    const LaunchToken::Secret secret = LaunchToken::FromMakerConfig(MakerConfig(run.path()));
    ASSERT_EQ(secret.text.size(), 14); // five double-byte characters and four digits
    ASSERT_EQ(secret.key, QByteArray("quillmark2016"));

    const QString path = run.filePath(LaunchToken::PopupFile);
    // Clears the path first, so the file examined below can only come from Write.
    QFile::remove(path);
    ASSERT_TRUE(LaunchToken::Write(path, secret));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    EXPECT_EQ(bytes.size(), 14);
    // The ciphertext is as long as the GBK text, with no header or padding: 14 bytes in, 14 bytes
    // out.
    EXPECT_EQ(bytes, LaunchToken::Rc4("quillmark2016", Gbk::encode(QStringLiteral("皮肤挂载器2016"))));
    EXPECT_TRUE(LaunchToken::Matches(path, secret));

    LaunchToken::Secret other = secret;
    // One changed digit in the key must be enough to break the match.
    other.key = "quillmark2017";
    EXPECT_FALSE(LaunchToken::Matches(path, other));
    EXPECT_FALSE(LaunchToken::Matches(run.filePath(QStringLiteral("missing.txt")), secret));
}

TEST(LaunchToken, NoSecretWritesNothing)
{
    QTemporaryDir run;
    const LaunchToken::Secret none = LaunchToken::FromMakerConfig(MakerConfig(run.path()));
    EXPECT_FALSE(none.isValid());
    EXPECT_FALSE(LaunchToken::Write(run.filePath(LaunchToken::UpdateFile), none));
    EXPECT_FALSE(QFile::exists(run.filePath(LaunchToken::UpdateFile)));
}
} // namespace
