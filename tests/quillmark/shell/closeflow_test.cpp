/*
 * Checks how a close is decided from two stored texts, CloseTips and Minimized, and how a
 * remembered answer turns into those same texts. Decide reads what Remember wrote, so the second
 * test follows a choice through the settings file and back. The last test covers the order of the
 * shutdown steps and needs no settings.
 */
#include "common/settings/settingsfile.h"
#include "quillmark/shell/closeflow.h"
#include "quillmark/shell/shellactions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmk;
using namespace quillmark;

namespace {
using CloseFlow::Action;

TEST(CloseFlow, DecidesFromTheStoredTexts)
{
    const struct
    {
        const char* closeTips; // nullptr: absent
        const char* minimized;
        Action action;
    } cases[] = {
        {nullptr, nullptr, Action::Ask}, // no settings file: ask
        {"True", "Flase", Action::Ask},
        {"Flase", nullptr, Action::Exit}, // Minimized defaults to "Flase"
        {"Flase", "Flase", Action::Exit},
        {"Flase", "True", Action::HideToTray},
        {"Flase", "False", Action::HideToTray}, // only the exact "Flase" ends the program
        {"true", "Flase", Action::Exit},        // only the exact "True" asks
    };
    for (const auto& c : cases) {
        // A new folder for each row keeps texts from leaking between rows: the third row leaves
        // Minimized absent to test its default, and would otherwise find the second row's "Flase".
        QTemporaryDir run;
        const SettingsFile s = SettingsFile::inRunDir(run.path());
        if (c.closeTips)
            s.write(QStringLiteral("Config"), QStringLiteral("CloseTips"), QString::fromLatin1(c.closeTips));
        if (c.minimized)
            s.write(QStringLiteral("Config"), QStringLiteral("Minimized"), QString::fromLatin1(c.minimized));
        EXPECT_EQ(CloseFlow::Decide(s), c.action)
            << (c.closeTips ? c.closeTips : "-") << " " << (c.minimized ? c.minimized : "-");
    }
}

TEST(CloseFlow, RememberedChoiceDecidesTheNextClose)
{
    QTemporaryDir run;
    const SettingsFile s = SettingsFile::inRunDir(run.path());
    CloseFlow::Remember(s, true);
    EXPECT_EQ(s.read(QStringLiteral("Config"), QStringLiteral("CloseTips"), {}), QStringLiteral("Flase"));
    EXPECT_EQ(s.read(QStringLiteral("Config"), QStringLiteral("Minimized"), {}), QStringLiteral("True"));
    EXPECT_EQ(CloseFlow::Decide(s), Action::HideToTray);

    // The second call overwrites only what differs in effect: CloseTips still reads "Flase", so
    // the answer becomes Exit and not Ask.
    CloseFlow::Remember(s, false);
    EXPECT_EQ(s.read(QStringLiteral("Config"), QStringLiteral("Minimized"), {}), QStringLiteral("Flase"));
    EXPECT_EQ(CloseFlow::Decide(s), Action::Exit);
}

TEST(CloseFlow, CleanupRunsInOrder)
{
    // The callbacks share this list by reference, so its order is the order in which run() called
    // them.
    QStringList steps;
    CloseFlow::Cleanup cleanup;
    cleanup.closeToast = [&] { steps << QStringLiteral("toast"); };
    cleanup.closeViewer = [&] { steps << QStringLiteral("viewer"); };
    cleanup.endNoticeProgram = [&] { steps << QStringLiteral("notice"); };
    cleanup.removeTrayIcon = [&] { steps << QStringLiteral("tray"); };
    cleanup.run();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("toast"), QStringLiteral("viewer"), QStringLiteral("notice"),
                                  QStringLiteral("tray")}));
}
} // namespace
