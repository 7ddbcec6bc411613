/*
 * Checks the path from a version document on a server to the start of the updater, and the menu
 * actions that use the result. The fixture runs a real local makerd and points maker.ini at it; a
 * test changes the served files or the probe address and then runs a check to its end. Programs
 * and web addresses go to a recording desktop, so the tests count what would have been opened.
 * Replies arrive through the event loop, so the tests must keep it running while they wait.
 */
#include "common/launchtoken/launchtoken.h"
#include "common/settings/makerconfig.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"
#include "quillmark/shell/shellactions.h"
#include "quillmark/shell/updatecheck.h"
#include "quillmark/shell/versionnumber.h"
#include "tests/support/makerdserver.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace qmk;
using namespace quillmark;

namespace {
// Lets events run until `done` holds or the time is up; returns `done()`.
template <typename Pred> bool waitUntil(Pred done, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    // The condition is tested before any event is handled, so one that already holds returns at
    // once. It is called many times and must have no side effects.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void pause(int ms)
{
    // The condition never holds, so this runs the event loop for the whole time. A plain sleep
    // would also hold back the replies and timers whose effect is being watched for.
    waitUntil([] { return false; }, ms);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A fatal assertion only leaves this helper, which is why it returns void; the calling test
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(VersionNumber, ReadsTheLeadingDecimalNumber)
{
    const struct
    {
        const char* text;
        // Leading white space is skipped and reading stops at the first character that does not
        // fit. Text with no number at its start gives 0, and "3.10" gives 3.1, which is less than
        // 3.2.
        double value;
    } cases[] = {{"3.2", 3.2}, {"3.10", 3.1},  {"  3.3\r\n", 3.3}, {"3.3abc", 3.3}, {"v3.3", 0.0},
                 {"", 0.0},    {"\r\n4", 4.0}, {"3.", 3.0},        {"-1.5x", -1.5}, {".", 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VersionNumber::Leading(QString::fromLatin1(c.text)), c.value) << c.text;
}

// A RunDir with maker.ini pointing at makerd, which serves a tree whose version document each
// case rewrites.
class UpdateCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFile(m_site.filePath(QStringLiteral("update/feedback.txt")), "http://127.0.0.1/feedback.htm");
        writeFile(m_site.filePath(QStringLiteral("probe.txt")), "ok");
        m_server = std::make_unique<MakerdServer>(m_site.path());
        ASSERT_TRUE(m_server->running());
        // Comes after the server's start, because the address written to maker.ini holds the port
        // the server got.
        writeMaker(m_server->baseUrl() + QStringLiteral("/probe.txt"));
    }

    void writeMaker(const QString& probe)
    {
        // Replaces the whole file, so a later call with another probe leaves the other settings
        // the same. The text holds Chinese characters and is written in GBK, not in UTF-8.
        writeFile(
            m_run.filePath(MakerConfig::FileName),
            Gbk::encode(QStringLiteral("[Maker]\r\nBaseUrl=%1\r\n[Shell]\r\nOnlineProbe=%2\r\n[Tokens]\r\n"
                                       "Text=皮肤挂载器2016\r\nKey=quillmark2016\r\n")
                            .arg(m_server->baseUrl(), probe)));
    }

    // Runs one check to its end; returns whether the updater was started.
    bool runCheck(UpdateCheck& check)
    {
        // Empty until the signal arrives, which tells "not finished" apart from "finished without
        // starting the updater".
        std::optional<bool> result;
        auto c = QObject::connect(&check, &UpdateCheck::finished, [&](bool started) { result = started; });
        check.start();
        // The label changes inside start() itself, before any reply can have come in.
        EXPECT_EQ(check.label(), QStringLiteral("正在检查更新……"));
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        // The handler refers to the local result, so it must be gone before this function returns;
        // one check may be run twice.
        QObject::disconnect(c);
        return result.value_or(false);
    }

    // Members are destroyed in reverse order, so the server stops before the folder it serves is
    // removed.
    QTemporaryDir m_site;
    QTemporaryDir m_run;
    std::unique_ptr<MakerdServer> m_server;
    RecordingDesktop m_desktop;
};

TEST_F(UpdateCheckTest, ComparesVersionsAsDecimalNumbers)
{
    const struct
    {
        QByteArray body;
        bool update;
        // "3.10" is 3.1 as a number and so older than 3.2, yet it is shown as written. "3.2000001"
        // is larger on paper, but so slightly that it must not count as newer. White space around
        // the text is dropped from what is shown.
        const char* shown; // as the label and serverVersion() give it
    } cases[] = {{"3.3", true, "3.3"},
                 {"3.2", false, "3.2"},
                 {"3.1", false, "3.1"},
                 {"3.10", false, "3.10"},
                 {"3.2000001", false, "3.2000001"},
                 {"3.3\r\n", true, "3.3"},
                 {" 3.4\n", true, "3.4"},
                 {"v3.3", false, "v3.3"},
                 {"4", true, "4"}};
    for (const auto& c : cases) {
        writeFile(m_site.filePath(QStringLiteral("update/version.txt")), c.body);
        // A row with an update leaves its token file behind; the row after "3.3" expects none, so
        // it is removed each time.
        QFile::remove(m_run.filePath(LaunchToken::UpdateFile));
        m_desktop.started.clear();
        UpdateCheck check(m_run.path(), QStringLiteral("3.2"), m_desktop);
        EXPECT_EQ(runCheck(check), c.update) << c.body.constData();
        EXPECT_EQ(check.serverVersion(), QString::fromLatin1(c.shown));
        EXPECT_EQ(check.label(), QStringLiteral("本机版本：3.2（最新版本：") + QString::fromLatin1(c.shown) +
                                     QStringLiteral("）"));
        EXPECT_EQ(check.feedbackLink(), QStringLiteral("http://127.0.0.1/feedback.htm"));
        EXPECT_EQ(QFile::exists(m_run.filePath(LaunchToken::UpdateFile)), c.update);
        // Fatal on a wrong count, since first() below needs an entry.
        ASSERT_EQ(m_desktop.started.size(), c.update ? 1 : 0);
        if (c.update) {
            EXPECT_EQ(QFileInfo(m_desktop.started.first().program).fileName(), UpdateCheck::updaterProgram());
            EXPECT_TRUE(m_desktop.started.first().arguments.isEmpty());
            // The token must match one made from the same maker.ini in the run folder.
            EXPECT_TRUE(LaunchToken::Matches(m_run.filePath(LaunchToken::UpdateFile),
                                             LaunchToken::FromMakerConfig(MakerConfig(m_run.path()))));
        }
    }
}

TEST_F(UpdateCheckTest, MissingDocumentsGiveEmptyTextsAndNoUpdate)
{
    // The fixture writes no version.txt, so with this file gone both documents are missing while
    // the probe still answers.
    QFile::remove(m_site.filePath(QStringLiteral("update/feedback.txt")));
    UpdateCheck check(m_run.path(), QStringLiteral("3.2"), m_desktop);
    EXPECT_FALSE(runCheck(check));
    EXPECT_EQ(check.label(), QStringLiteral("本机版本：3.2（最新版本：）"));
    EXPECT_TRUE(check.feedbackLink().isEmpty());

    // "反馈信息" then says the address could not be fetched.
    ScriptedPrompter prompter;
    ShellActions actions(m_run.path(), prompter, m_desktop, check);
    actions.openFeedback();
    ASSERT_EQ(prompter.texts(), QStringList{QStringLiteral("反馈网址链接获取失败。")});
    EXPECT_EQ(prompter.calls.first().icon, Prompter::Icon::Error);
    EXPECT_TRUE(m_desktop.urls.isEmpty());
}

TEST_F(UpdateCheckTest, OfflineKeepsTheEarlierTexts)
{
    writeFile(m_site.filePath(QStringLiteral("update/version.txt")), "3.1");
    UpdateCheck check(m_run.path(), QStringLiteral("3.2"), m_desktop);
    runCheck(check);
    ASSERT_EQ(check.serverVersion(), QStringLiteral("3.1"));

    // The server keeps running and still has both documents; only the probe fails, and that alone
    // makes the check count as offline.
    writeMaker(m_server->baseUrl() + QStringLiteral("/no-such-probe.txt"));
    EXPECT_FALSE(runCheck(check));
    // The label does change, and leaves out the version 3.1 that serverVersion() still gives.
    EXPECT_EQ(check.label(), QStringLiteral("本机版本：3.2（未连网）"));
    EXPECT_EQ(check.serverVersion(), QStringLiteral("3.1"));
    EXPECT_EQ(check.feedbackLink(), QStringLiteral("http://127.0.0.1/feedback.htm"));
}

TEST_F(UpdateCheckTest, MenuCheckDoesNothingWhileTheUpdaterRuns)
{
    // 3.3 is newer than 3.2, so a check that did run would start the updater and be noticed.
    writeFile(m_site.filePath(QStringLiteral("update/version.txt")), "3.3");
    UpdateCheck check(m_run.path(), QStringLiteral("3.2"), m_desktop);
    QString asked;
    // Answers that the updater is running, and keeps the name that was asked for.
    check.setProcessCheck([&](const QString& name) {
        asked = name;
        return true;
    });
    int labels = 0;
    QObject::connect(&check, &UpdateCheck::labelChanged, [&] { ++labels; });
    check.startUnlessUpdaterRuns();
    EXPECT_EQ(asked, UpdateCheck::updaterProgram());
    // start() changes the label at once, so a count of 0 shows that no check was begun.
    EXPECT_EQ(labels, 0);
    pause(100);
    EXPECT_TRUE(m_desktop.started.isEmpty());
}

TEST_F(UpdateCheckTest, MenuActions)
{
    writeFile(m_site.filePath(QStringLiteral("update/version.txt")), "3.2");
    UpdateCheck check(m_run.path(), QStringLiteral("3.2"), m_desktop);
    runCheck(check);
    ScriptedPrompter prompter;
    ShellActions actions(m_run.path(), prompter, m_desktop, check);

    actions.openFeedback();
    ASSERT_EQ(m_desktop.urls.size(), 1);
    EXPECT_EQ(m_desktop.urls.first(), QUrl(QStringLiteral("http://127.0.0.1/feedback.htm")));

    // A feedback document that names no web address opens nothing.
    for (const QByteArray& body : {QByteArray("file:///etc/passwd"), QByteArray("javascript:alert(1)"),
                                   QByteArray("not an address")}) {
        writeFile(m_site.filePath(QStringLiteral("update/feedback.txt")), body);
        // Needs its own check, because the link is fetched during a check and the first one holds
        // the good address.
        UpdateCheck other(m_run.path(), QStringLiteral("3.2"), m_desktop);
        runCheck(other);
        ScriptedPrompter p;
        ShellActions a(m_run.path(), p, m_desktop, other);
        a.openFeedback();
        EXPECT_EQ(p.texts(), QStringList{QStringLiteral("反馈网址链接获取失败。")}) << body.constData();
        // Still the one address from the first openFeedback(); none of these bodies added another.
        EXPECT_EQ(m_desktop.urls.size(), 1);
    }
    writeFile(m_site.filePath(QStringLiteral("update/feedback.txt")), "http://127.0.0.1/feedback.htm");

    actions.resetNotice();
    EXPECT_EQ(
        SettingsFile::inRunDir(m_run.path()).read(QStringLiteral("Notice"), QStringLiteral("Number"), {}),
        QStringLiteral("2016000"));
    EXPECT_EQ(prompter.texts().last(),
              QStringLiteral("操作成功，若无法接收到弹窗，请检查联网或者偏好设置中关于弹窗的设置。"));

    actions.openTutorial();
    // The address is opened only after the event loop has run, so it is waited for and not checked
    // at once.
    ASSERT_TRUE(waitUntil([&] { return m_desktop.urls.size() == 2; }));
    EXPECT_EQ(m_desktop.urls.last(), m_server->url(QStringLiteral("/Course/index.htm")));

    // Offline: the tutorial opens nothing.
    writeMaker(m_server->baseUrl() + QStringLiteral("/no-such-probe.txt"));
    // The same object is used as before, so it must take the new probe address from maker.ini and
    // not reuse the earlier one.
    actions.openTutorial();
    // There is no signal to wait for when nothing happens, so the events get half a second to show
    // an unwanted opening.
    pause(500);
    EXPECT_EQ(m_desktop.urls.size(), 2);
}

TEST(PopupLaunch, OnlyExactlyTrueStartsTheNoticeProgram)
{
    const struct
    {
        // An absent key counts as "True", while any other spelling, even "true", keeps the program
        // from starting.
        const char* stored; // nullptr: key absent
        bool starts;
    } cases[] = {{nullptr, true}, {"True", true}, {"true", false}, {"Flase", false}, {"False", false}};
    for (const auto& c : cases) {
        QTemporaryDir run;
        if (c.stored)
            SettingsFile::inRunDir(run.path())
                .write(QStringLiteral("Config"), QStringLiteral("OpenNotice"), QString::fromLatin1(c.stored));
        // The tokens are all that is given here: starting the program needs no server address. The
        // text is plain ASCII, so it needs no GBK encoding.
        writeFile(run.filePath(MakerConfig::FileName),
                  "[Tokens]\r\nText=abcdefghijklmn\r\nKey=quillmark2016\r\n");
        RecordingDesktop desktop;
        ScriptedPrompter prompter;
        UpdateCheck check(run.path(), QStringLiteral("3.2"), desktop);
        ShellActions actions(run.path(), prompter, desktop, check);
        EXPECT_EQ(actions.launchPopup(), c.starts) << (c.stored ? c.stored : "(absent)");
        EXPECT_EQ(desktop.started.size(), c.starts ? 1 : 0);
        // The token file must appear together with the start and not when the program is held
        // back.
        EXPECT_EQ(QFile::exists(run.filePath(LaunchToken::PopupFile)), c.starts);
    }
}
} // namespace
