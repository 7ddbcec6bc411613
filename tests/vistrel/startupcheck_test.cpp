/*
 * Runs the start check against a live local server and expects true only when the document's bytes
 * are exactly `vistrel`. The check answers through a callback, so a helper spins the event loop
 * until the verdict arrives and hands it back as an optional. An empty optional means that no
 * answer came before the timeout, so comparing with an engaged false keeps a silent check from
 * passing as a failed one.
 */
#include "tests/vistrel/support/vistrelfixtures.h"
#include "vistrel/startupcheck.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vistrel;

namespace {

std::optional<bool> runCheck(const QUrl& url)
{
    QObject context;
    std::optional<bool> verdict;
    StartupCheck::run(url, &context, [&](bool ok) { verdict = ok; });
    VistrelFixtures::waitUntil([&] { return verdict.has_value(); });
    return verdict;
}

TEST(StartupCheck, OnlyTheSevenBytesPass)
{
    DemoSites sites;
    ASSERT_TRUE(sites.running());
    const QUrl document(sites.base() + StartupCheck::DocumentPath);
    EXPECT_EQ(runCheck(document), std::optional<bool>(true));

    struct Case
    {
        const char* name;
        QByteArray content;
    };
    const Case failing[] = {{"line end", "vistrel\r\n"},
                            {"LF", "vistrel\n"},
                            {"case", "Vistrel"},
                            {"empty", ""},
                            {"BOM", "\xEF\xBB\xBFvistrel"}};
    for (const Case& c : failing) {
        sites.writeBytes(QStringLiteral("vistrel.txt"), c.content);
        EXPECT_EQ(runCheck(document), std::optional<bool>(false)) << c.name;
    }
}

TEST(StartupCheck, MissingDocumentOrServerFails)
{
    DemoSites sites;
    ASSERT_TRUE(sites.running());
    EXPECT_EQ(runCheck(QUrl(sites.base() + QStringLiteral("/no-such.txt"))), std::optional<bool>(false));
    // Here the connection itself should fail, while the case above has a server that answers
    // without having the document.
    EXPECT_EQ(runCheck(QUrl(QStringLiteral("http://127.0.0.1:1/vistrel.txt"))), std::optional<bool>(false));
}

} // namespace
