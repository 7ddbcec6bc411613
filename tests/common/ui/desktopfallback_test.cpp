/*
 * Checks what happens when the desktop cannot open an address, a folder or a file. One table pairs
 * each call with the text that must then be offered for copying, and a single test runs each call
 * twice, with a recording desktop that first succeeds and then fails.
 */
#include "common/ui/desktopfallback.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qmk;

namespace {

// What each opening passes to the desktop, and what a player sees when nothing opens it.
struct Case
{
    const char* name;
    // The lambdas capture the test's locals by reference, so a case must not outlive the test
    // body.
    std::function<bool(Desktop&, Prompter&)> open;
    QString copyable;
};

TEST(DesktopFallback, NothingToOpenItShowsTheAddressOrPathToCopy)
{
    const QString folder = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/皮肤 备份"));
    const QString file = folder + QStringLiteral("/a.zip");
    const QUrl page(QStringLiteral("https://maker.example/maps?page=2"));
    const Case cases[] = {
        {"url", [&](Desktop& d, Prompter& p) { return DesktopFallback::openUrl(d, p, page); },
         page.toString()},
        {"folder", [&](Desktop& d, Prompter& p) { return DesktopFallback::openFolder(d, p, folder); },
         QDir::toNativeSeparators(folder)},
        {"file", [&](Desktop& d, Prompter& p) { return DesktopFallback::revealFile(d, p, file); },
         QDir::toNativeSeparators(file)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDesktop desktop;
        ScriptedPrompter prompter;
        EXPECT_TRUE(c.open(desktop, prompter));
        EXPECT_TRUE(prompter.calls.isEmpty()) << "opened: nothing to say";

        // The same prompter is kept for the failing call, so one recorded call in total proves
        // that only the failure prompts.
        desktop.result = false;
        EXPECT_FALSE(c.open(desktop, prompter));
        ASSERT_EQ(prompter.calls.size(), 1);
        EXPECT_EQ(prompter.calls[0].kind, QStringLiteral("copyable"));
        EXPECT_EQ(prompter.calls[0].copyable, c.copyable);
        EXPECT_FALSE(prompter.calls[0].text.isEmpty());
    }
}

} // namespace
