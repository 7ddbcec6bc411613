/*
 * Checks which scraped links LinkGuard turns into addresses that may be opened. One table joins
 * links to a site's base address and compares both the verdict and the resulting host; the other
 * test gives complete addresses and expects plain web addresses alone to pass.
 */
#include "vistrel/linkguard.h"

#include <gtest/gtest.h>

using namespace vistrel;

namespace {

TEST(LinkGuard, SiteLinksStayOnTheSite)
{
    // The real form of a base address: scheme and host, no trailing slash.
    const QString base = QStringLiteral("http://ttianta.example");
    struct Case
    {
        QString link;
        bool allowed;
    };
    // Appended as text to the base, "@evil.example/x" would make the site's name the user part of
    // an address on evil.example, and ".evil.example/x" would lengthen the host name. The empty
    // link leaves the base itself and is allowed.
    const Case cases[] = {
        {QStringLiteral("/file/5269660-100231"), true},
        {QStringLiteral("/u/5269660/麦林炮手 1.zip"), true},
        {QStringLiteral(""), true},
        {QStringLiteral("@evil.example/x"), false},
        {QStringLiteral(":9999/x"), false},
        {QStringLiteral(".evil.example/x"), false},
        {QStringLiteral("/x\\..\\y"), false},
        {QStringLiteral("/x\r\nHost: y"), false},
    };
    for (const Case& c : cases) {
        const auto url = LinkGuard::onSite(base, c.link);
        EXPECT_EQ(url.has_value(), c.allowed) << c.link.toStdString();
        // A refused link gives an empty optional, which must not be dereferenced.
        if (url)
            EXPECT_EQ(url->host(), QStringLiteral("ttianta.example"));
    }
    // A base that is not a web address lets nothing through.
    EXPECT_FALSE(LinkGuard::onSite(QStringLiteral("file:///etc"), QStringLiteral("/passwd")));
}

TEST(LinkGuard, CompleteAddressesMustBeWebAddresses)
{
    EXPECT_TRUE(LinkGuard::webAddress(QStringLiteral("http://shilan.example/skin/450/a.html")));
    EXPECT_TRUE(LinkGuard::webAddress(QStringLiteral("HTTPS://shilan.example/")));
    for (const char* refused :
         {"file:///etc/passwd", "C:\\Windows\\System32\\cmd.exe", "/usr/bin/xterm", "javascript:alert(1)",
          "ftp://x.example/a", "http:///nohost", "", "cmd.exe /c calc"})
        EXPECT_FALSE(LinkGuard::webAddress(QString::fromUtf8(refused))) << refused;
}

} // namespace
