/*
 * Exercises two checks a companion program makes against files in its run directory, with a fresh
 * temporary directory for each. A launch token is derived from the maker configuration, so that
 * file has to be written first; one check then accepts the token and deletes it. A notice is
 * parsed from GBK bytes and counts as new or already shown depending on the number kept in that
 * directory's settings.
 */
#include "common/launchtoken/launchtoken.h"
#include "common/settings/makerconfig.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"
#include "companions/core/companiontoken.h"
#include "companions/core/noticedocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;
using namespace companions;

namespace {
// The file is closed when f goes out of scope, so the bytes can be read as soon as this returns.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(CompanionToken, OnlyTheMainProgramsFreshTokenPasses)
{
    QTemporaryDir run;
    writeBytes(run.filePath(MakerConfig::FileName),
               Gbk::encode(QStringLiteral("[Tokens]\r\nText=皮肤挂载器2016\r\nKey=quillmark2016\r\n")));
    const QString token = run.filePath(LaunchToken::PopupFile);
    EXPECT_FALSE(CompanionToken::CheckAndConsume(run.path(), LaunchToken::PopupFile)); // none written

    ASSERT_TRUE(LaunchToken::Write(token, LaunchToken::FromMakerConfig(MakerConfig(run.path()))));
    EXPECT_TRUE(CompanionToken::CheckAndConsume(run.path(), LaunchToken::PopupFile));
    EXPECT_FALSE(QFile::exists(token));
    EXPECT_FALSE(CompanionToken::CheckAndConsume(run.path(), LaunchToken::PopupFile)); // used once

    // A file exists again this time, so only its content can make the check fail.
    writeBytes(token, "forged token!!");
    EXPECT_FALSE(CompanionToken::CheckAndConsume(run.path(), LaunchToken::PopupFile));
}

TEST(NoticeDocument, ShownOnceUnlessTheNumberIsReset)
{
    QTemporaryDir run;
    const auto doc =
        NoticeDocument::parse(Gbk::encode(QStringLiteral("2016001\r\n公告标题\r\n第一行\r\n第二行\r\n")));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->number, QStringLiteral("2016001"));
    EXPECT_EQ(doc->title, QStringLiteral("公告标题"));
    // Line ends inside the body become LF and the final one is dropped.
    EXPECT_EQ(doc->body, QStringLiteral("第一行\n第二行"));

    EXPECT_TRUE(doc->isNewFor(run.path()));
    doc->markShown(run.path());
    EXPECT_FALSE(doc->isNewFor(run.path()));
    // "查看弹窗" writes 2016000: the notice shows again at the next start.
    SettingsFile::inRunDir(run.path())
        .write(QStringLiteral("Notice"), QStringLiteral("Number"), QStringLiteral("2016000"));
    EXPECT_TRUE(doc->isNewFor(run.path()));

    EXPECT_FALSE(NoticeDocument::parse("").has_value());
    EXPECT_FALSE(NoticeDocument::parse("\r\ntitle\r\n").has_value());
}
} // namespace
