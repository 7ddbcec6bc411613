/*
 * Runs the start sequence against a test server and checks how it ends, what it tells the user and
 * what it leaves in tidemere.txt. The steps come in a fixed order: network test document,
 * maintenance flag, rotation list, game folder. Most tests change one document, file or setting
 * before the run and then look at where the sequence stops. The last tests drive AdminGate
 * directly, where start must be followed by a wait until confirming is enabled.
 */
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"
#include "tests/support/makerdserver.h"
#include "tests/support/scriptedprompter.h"
#include "tests/tidemere/tidemerefixture.h"
#include "tidemere/admingate.h"
#include "tidemere/startupsequence.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace qmk;
using namespace tidemere;

namespace {
// Holds what the signals reported, because the sequence itself is destroyed when runSequence
// returns. If succeeded and ended are both false, neither final signal arrived while waiting.
struct SequenceRun
{
    bool succeeded = false;
    bool ended = false;
    QString gameDir;
    QStringList statuses;
    bool gateOpened = false;
};

// Runs the sequence to its end. `gate` answers the administrator window when it opens.
SequenceRun runSequence(
    const TidemereFixture& fx, const QUrl& base, ScriptedPrompter& prompter,
    std::function<bool()> gate = [] { return true; })
{
    // Declared before the sequence so that it outlives it; the lambdas below write into it by
    // reference.
    SequenceRun run;
    StartupSequence sequence(fx.runDir(), base, prompter);
    sequence.setFetchTimeout(5000);
    // Stands in for the administrator window. The answer is handed to done before the opener
    // returns, so the sequence must cope with an immediate reply.
    sequence.setAdminGateOpener([&](std::function<void(bool)> done) {
        run.gateOpened = true;
        done(gate());
    });
    // The signals are connected before run() so that a status sent during that call is not lost.
    QObject::connect(&sequence, &StartupSequence::statusChanged,
                     [&](const QString& s) { run.statuses << s; });
    QObject::connect(&sequence, &StartupSequence::succeeded, [&](const QString& g) {
        run.succeeded = true;
        run.gameDir = g;
    });
    QObject::connect(&sequence, &StartupSequence::endProgram, [&] { run.ended = true; });
    sequence.run();
    // The result of the wait is not checked here; a run that never finishes shows up as failed
    // flags in the calling test.
    waitUntil([&] { return run.succeeded || run.ended; });
    return run;
}
} // namespace

TEST(StartupSequence, PassesAndWritesTheRotationListWhole)
{
    TidemereFixture fx;
    // The blank line and the non-ASCII name make the byte comparison below strict: trimming,
    // newline conversion or a lossy recoding on the way to disk would change the result.
    const QByteArray rotation = "Ahri|1|2\r\n\r\n阿狸|3\r\n";
    fx.putDocument(QStringLiteral("downfiles/tidemere.txt"), rotation);
    MakerdServer server(fx.serverRoot());
    ASSERT_TRUE(server.running());
    ScriptedPrompter prompter;
    const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter);
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.gameDir, fx.gameDir());
    EXPECT_TRUE(prompter.calls.isEmpty());
    EXPECT_EQ(TidemereFixture::readAll(fx.runFile(QStringLiteral("tidemere.txt"))), rotation);
    // The list is compared as a whole, so an extra, missing or reordered status fails too.
    EXPECT_EQ(run.statuses,
              (QStringList{QStringLiteral("正在检测网络连接……"), QStringLiteral("正在检测维护状态……"),
                           QStringLiteral("正在下载配置文件……"), QStringLiteral("正在验证游戏目录……")}));
}

TEST(StartupSequence, TestDocumentMustBeExactlyTheName)
{
    // The body is compared without trimming and with case: a final line break, a leading space or
    // a capital T is enough to end the program. An empty body fails in the same way.
    for (const QByteArray& body : {QByteArray("tidemere\r\n"), QByteArray("tidemere\n"),
                                   QByteArray("Tidemere"), QByteArray(" tidemere"), QByteArray()}) {
        TidemereFixture fx;
        fx.putDocument(QStringLiteral("downfiles/test.txt"), body);
        MakerdServer server(fx.serverRoot());
        ScriptedPrompter prompter;
        const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter);
        EXPECT_TRUE(run.ended) << body.toStdString();
        // Stops the test before calls[0] is read from an empty list.
        ASSERT_EQ(prompter.calls.size(), 1);
        EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Error);
        EXPECT_EQ(prompter.calls[0].caption, QStringLiteral("QuillMark"));
        EXPECT_EQ(prompter.calls[0].text, QStringLiteral("网络连接异常。"));
        EXPECT_EQ(run.statuses.last(), QStringLiteral("网络连接异常，请检查。"));
        // The network check comes before the download, so a failure here must leave no rotation
        // file behind.
        EXPECT_FALSE(QFile::exists(fx.runFile(QStringLiteral("tidemere.txt"))));
    }
}

TEST(StartupSequence, UnreachableServerEndsTheProgram)
{
    TidemereFixture fx;
    QUrl base;
    {
        MakerdServer gone(fx.serverRoot());
        base = QUrl(gone.baseUrl());
    }
    ScriptedPrompter prompter;
    const SequenceRun run = runSequence(fx, base, prompter);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("网络连接异常。")});
}

TEST(StartupSequence, ClosedServiceEndsWithInformation)
{
    TidemereFixture fx;
    // The value "-1" closes the service without a question, whereas "0" offers the administrator's
    // way in.
    fx.putDocument(QStringLiteral("downfiles/tidemerekq.txt"), "-1");
    MakerdServer server(fx.serverRoot());
    ScriptedPrompter prompter;
    const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter);
    EXPECT_TRUE(run.ended);
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Information);
    EXPECT_EQ(prompter.calls[0].text, QStringLiteral("服务器正在维护，无法进入。"));
    EXPECT_EQ(run.statuses.last(), QStringLiteral("服务器正在维护"));
}

TEST(StartupSequence, FlagVariantsThatCountAsOpen)
{
    // Only the exact texts "0" and "-1" have a meaning. "0\r\n" is not trimmed to "0", so it
    // counts as open, as do "1" and an empty document.
    for (const QByteArray& flag :
         {QByteArray("0\r\n"), QByteArray(" 0"), QByteArray("-1\r\n"), QByteArray("1"), QByteArray()}) {
        TidemereFixture fx;
        fx.putDocument(QStringLiteral("downfiles/tidemerekq.txt"), flag);
        MakerdServer server(fx.serverRoot());
        ScriptedPrompter prompter;
        const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter);
        EXPECT_TRUE(run.succeeded) << flag.toStdString();
        EXPECT_TRUE(prompter.calls.isEmpty()) << flag.toStdString();
    }
    TidemereFixture fx;
    fx.removeDocument(QStringLiteral("downfiles/tidemerekq.txt"));
    MakerdServer server(fx.serverRoot());
    ScriptedPrompter prompter;
    EXPECT_TRUE(runSequence(fx, QUrl(server.baseUrl()), prompter).succeeded) << "a missing flag is open";
}

TEST(StartupSequence, MaintenanceAsksAndOpensTheAdministratorWindow)
{
    // The three runs share one folder and one server, and their order matters: the first expects
    // no rotation file, and the second creates it. Each has its own prompter, so recorded calls
    // don't carry over.
    TidemereFixture fx;
    fx.putDocument(QStringLiteral("downfiles/tidemerekq.txt"), "0");
    MakerdServer server(fx.serverRoot());
    {
        ScriptedPrompter prompter;
        // The queued answer declines the question, so the gate must not open and the program ends
        // before the download.
        prompter.answers << false;
        const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter);
        EXPECT_TRUE(run.ended);
        EXPECT_FALSE(run.gateOpened);
        ASSERT_EQ(prompter.calls.size(), 1);
        EXPECT_EQ(prompter.calls[0].kind, QStringLiteral("ask"));
        EXPECT_EQ(prompter.calls[0].text, QStringLiteral("服务器正在维护，是否以管理员身份进入？"));
        EXPECT_FALSE(QFile::exists(fx.runFile(QStringLiteral("tidemere.txt"))));
    }
    {
        // No answer is queued, so this run relies on the prompter agreeing by default; otherwise
        // the gate would not open.
        ScriptedPrompter prompter;
        const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter, [] { return true; });
        EXPECT_TRUE(run.gateOpened);
        EXPECT_TRUE(run.succeeded) << "a correct password goes on with the rotation list";
        EXPECT_TRUE(QFile::exists(fx.runFile(QStringLiteral("tidemere.txt"))));
    }
    {
        ScriptedPrompter prompter;
        // A refused gate ends the program. The rotation file is not checked here because the
        // previous run has already written it.
        const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter, [] { return false; });
        EXPECT_TRUE(run.ended);
    }
}

TEST(StartupSequence, UnreachableRotationListIsWrittenEmptyAndTheStartGoesOn)
{
    TidemereFixture fx;
    fx.removeDocument(QStringLiteral("downfiles/tidemere.txt"));
    // Old content is placed first to show that a failed download replaces it; if it stayed, the
    // previous week's rows would be shown again.
    Gbk::writeBytesAtomic(fx.runFile(QStringLiteral("tidemere.txt")), "old week");
    MakerdServer server(fx.serverRoot());
    ScriptedPrompter prompter;
    const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter);
    EXPECT_TRUE(run.succeeded);
    // Existence is checked separately, so that the empty bytes below stand for an empty file
    // rather than a missing one.
    EXPECT_TRUE(QFile::exists(fx.runFile(QStringLiteral("tidemere.txt"))));
    EXPECT_EQ(TidemereFixture::readAll(fx.runFile(QStringLiteral("tidemere.txt"))), QByteArray());
}

TEST(StartupSequence, UnwritableRotationFileEndsTheProgram)
{
    // A download that fails is tolerated, but a file that cannot be written ends the program. The
    // inner folder also keeps the blocking folder from being empty.
    TidemereFixture fx;
    // A folder in the file's place cannot be replaced by a file.
    QDir(fx.runDir()).mkpath(QStringLiteral("tidemere.txt/inside"));
    MakerdServer server(fx.serverRoot());
    ScriptedPrompter prompter;
    const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter);
    EXPECT_TRUE(run.ended);
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Error);
    EXPECT_EQ(prompter.calls[0].text, QStringLiteral("下载配置文件失败。"));
    EXPECT_EQ(run.statuses.last(), QStringLiteral("下载配置文件失败。"));
}

TEST(StartupSequence, GameFolderWithoutTheMarkerEndsTheProgram)
{
    // The empty string stands for a setting that is removed altogether; the other value becomes a
    // path inside the run folder that nobody has created. Both must end with the same message.
    for (const QString& stored : {QString(), QStringLiteral("no-such-folder")}) {
        TidemereFixture fx;
        SettingsFile settings = SettingsFile::inRunDir(fx.runDir());
        if (stored.isEmpty())
            settings.remove(QStringLiteral("Route"), QStringLiteral("GamePath"));
        else
            settings.write(QStringLiteral("Route"), QStringLiteral("GamePath"),
                           QDir(fx.runDir()).filePath(stored));
        MakerdServer server(fx.serverRoot());
        ScriptedPrompter prompter;
        const SequenceRun run = runSequence(fx, QUrl(server.baseUrl()), prompter);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(prompter.texts(),
                  QStringList{QStringLiteral("游戏目录验证失败，请到QuillMark主程序中配置游戏路径。")});
        EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Error);
    }
}

namespace {
// Opens the gate against the server and waits until the password part has been fetched.
void openGate(AdminGate& gate)
{
    EXPECT_FALSE(gate.confirmEnabled());
    gate.start();
    // No events are processed between start() and this line, so it sees the gate while the fetch
    // is still pending.
    EXPECT_FALSE(gate.confirmEnabled()) << "disabled until the fetch has ended";
    EXPECT_EQ(gate.prompt(), QStringLiteral("正在获取管理员密码"));
    // A failed ASSERT leaves only this helper, which must return void for it to compile; the
    // calling test then goes on with its own checks.
    ASSERT_TRUE(waitUntil([&] { return gate.confirmEnabled(); }));
    EXPECT_EQ(gate.prompt(), QStringLiteral("请输入管理员维护权限密码才可进入。"));
}
} // namespace

TEST(AdminGate, PasswordIsTheServerPartAndTheSuffixExactly)
{
    TidemereFixture fx;
    fx.putDocument(QStringLiteral("downfiles/tidemereqx.txt"), "Part7");
    MakerdServer server(fx.serverRoot());
    const QUrl doc = server.url(QStringLiteral("/downfiles/tidemereqx.txt"));

    struct Case
    {
        QString typed;
        AdminGate::Verdict verdict;
        QString message;
    };
    // The server part "Part7" and the suffix "@Sfx" join to "Part7@Sfx", and only that text is
    // correct. Spaces around it are not removed before comparing, yet input made only of spaces
    // counts as empty and gets the milder message.
    const QList<Case> cases = {
        {QStringLiteral("Part7@Sfx"), AdminGate::Verdict::Correct, QString()},
        {QStringLiteral("part7@Sfx"), AdminGate::Verdict::Wrong, QStringLiteral("密码错误！")},
        {QStringLiteral(" Part7@Sfx"), AdminGate::Verdict::Wrong, QStringLiteral("密码错误！")},
        {QStringLiteral("Part7@Sfx "), AdminGate::Verdict::Wrong, QStringLiteral("密码错误！")},
        {QStringLiteral("@Sfx"), AdminGate::Verdict::Wrong, QStringLiteral("密码错误！")},
        {QString(), AdminGate::Verdict::Empty, QStringLiteral("请输入密码。")},
        {QStringLiteral("   "), AdminGate::Verdict::Empty, QStringLiteral("请输入密码。")},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        AdminGate gate(doc, QStringLiteral("@Sfx"), prompter);
        openGate(gate);
        EXPECT_EQ(gate.confirm(c.typed), c.verdict) << c.typed.toStdString();
        // An empty message in the table means that no prompt may appear, which is the case for the
        // correct password.
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // Without a message there is no recorded call, so calls[0] must not be read.
        if (!c.message.isEmpty())
            EXPECT_EQ(prompter.calls[0].icon, c.verdict == AdminGate::Verdict::Empty
                                                  ? Prompter::Icon::Information
                                                  : Prompter::Icon::Error);
    }
}

TEST(AdminGate, UnreachablePasswordPartLeavesTheSuffixAlone)
{
    TidemereFixture fx;
    fx.removeDocument(QStringLiteral("downfiles/tidemereqx.txt"));
    MakerdServer server(fx.serverRoot());
    ScriptedPrompter prompter;
    AdminGate gate(server.url(QStringLiteral("/downfiles/tidemereqx.txt")), QStringLiteral("@Sfx"), prompter);
    // The helper's checks hold here too: a failed fetch ends the waiting state and enables
    // confirming, just as a successful one does.
    openGate(gate);
    EXPECT_EQ(gate.confirm(QStringLiteral("@Sfx")), AdminGate::Verdict::Correct);
}
