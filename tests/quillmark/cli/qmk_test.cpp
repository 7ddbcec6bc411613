// qmk end to end: the built program on a temporary run folder and game folder.
#include "common/platform/instanceguard.h"
#include "common/platform/runfiles.h"
#include "tests/quillmark/library/libraryfixture.h"

#include "common/text/timetext.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/mountfailure.h"
#include "tests/support/zipcreate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

using namespace qmk;
using namespace quillmark;

namespace {
// A ZIP archive of the given entries (name, bytes).
bool writeZipEntries(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    zipFile zip = createZipFile(path);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        // After the first failure the && chain skips the remaining zip calls, and ok stays false.
        // Method 0 stores the bytes uncompressed.
        ok = ok &&
             zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1) ==
                 ZIP_OK &&
             zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose() stands left of the && so that it runs after a failed entry too; otherwise the
    // archive would stay open.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Runs qmk as a child process on the fixture's run folder and game folder. Successive runs share
// nothing but what is on disk, so a test builds its state by running commands in order and then
// looks at it through `list`, `history` or the game folder itself.
class QmkTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        // A guard folder of our own: other test programs may hold the program's guard meanwhile.
        ASSERT_TRUE(m_runtime.isValid());
        // Set in this process and not just for the child: qmk() copies this environment for its
        // runs, and the guard that RefusesWhileTheWindowHoldsTheGuard takes here has to meet the
        // one the child asks for.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    struct Result
    {
        // -1 stands for a program that did not end normally. The tests expect 0 for success, 1 for
        // a refusal or a problem found, 2 for a wrong command line and 3 while the guard is held
        // elsewhere.
        int status = -1;
        QString out, err;
    };
    // Runs the built qmk, or the copy of it in `programDir`, with the system's language `language`.
    Result qmk(const QStringList& args, const QString& programDir = TestEnv::runDir(),
               const QString& language = QStringLiteral("zh_CN"))
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANGUAGE"), language);
        env.insert(QStringLiteral("LANG"), language + QStringLiteral(".UTF-8"));
        // LC_ALL and LC_MESSAGES outrank LANG, so a value set on the machine running the tests
        // would hide the language asked for here.
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        p.setProcessEnvironment(env);
        // The two folders come first and the test's own arguments after them, so a test still
        // decides how command and options are ordered among themselves.
        p.start(QDir(programDir).filePath(RunFiles::program(QStringLiteral("qmk"))),
                QStringList{QStringLiteral("--run-dir"), runDir, QStringLiteral("--game-dir"), gameDir} +
                    args);
        // An EXPECT because googletest allows its fatal ASSERT macros only in functions that
        // return void.
        EXPECT_TRUE(p.waitForFinished(60000));
        Result r;
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
#ifdef Q_OS_WIN
        // A Windows console program ends its text lines with CRLF.
        r.out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        r.err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
        return r;
    }
    // For commands that must succeed. Text that is not a JSON array also ends up as an empty
    // array, so the status check is what gives weight to a caller's isEmpty().
    QJsonArray json(const QString& command)
    {
        const Result r = qmk({QStringLiteral("--json"), command});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }
    // Leaves the status to the caller, since one use is a removal in which one of the two names
    // fails.
    QJsonObject jsonObject(const QStringList& args)
    {
        const Result r = qmk(QStringList{QStringLiteral("--json")} + args);
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
    // Replaces the whole file, so nothing of an earlier case's settings is left. Each line passed
    // in has to bring its own CRLF.
    void writeConfig(const QByteArray& lines)
    {
        QFile f(QDir(runDir).filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Config]\r\n" + lines);
    }
    // Turns rows into "name status" in list order, for example "b.zip disabled", so that one
    // comparison covers names, states and order. It reads the machine value of the status, which
    // is not the translated text.
    QStringList files(const QJsonArray& rows)
    {
        QStringList out;
        for (const QJsonValue& v : rows)
            out << v[QStringLiteral("file")].toString() + QLatin1Char(' ') +
                       v[QStringLiteral("status")].toString();
        return out;
    }

    QTemporaryDir m_runtime;
};

TEST_F(QmkTest, EveryCommandWithItsExitStatus)
{
    const QString a = skin(QStringLiteral("a.zip"));
    const QString b = skin(QStringLiteral("b.zip"), QStringLiteral("Garen"));
    const QString junk = QDir(sources).filePath(QStringLiteral("junk.zip"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a zip");
    }
    // The steps build on one another. After the mount the list is a, b; the junk archive adds
    // nothing; b is disabled; removing a leaves b alone; the undo puts a back behind it. The
    // failing steps in between must leave that state as it is.
    const struct
    {
        QStringList args;
        int status;
        const char* errorHas; // nullptr: nothing on standard error
    } steps[] = {
        {{QStringLiteral("mount"), a, b}, 0, nullptr},
        {{QStringLiteral("mount"), junk}, 1, "junk.zip"},
        {{QStringLiteral("disable"), QStringLiteral("b.zip")}, 0, nullptr},
        {{QStringLiteral("remove"), QStringLiteral("nosuch.zip")}, 1, "nosuch.zip"},
        {{QStringLiteral("remove"), QStringLiteral("a.zip")}, 0, nullptr},
        {{QStringLiteral("undo")}, 0, nullptr},
        {{QStringLiteral("repair")}, 0, nullptr},
        {{QStringLiteral("frobnicate")}, 2, "未知命令「frobnicate」"},
        {{QStringLiteral("undo"), QStringLiteral("x")}, 2, "用法"},
    };
    for (const auto& s : steps) {
        const Result r = qmk(s.args);
        SCOPED_TRACE(s.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(r.status, s.status) << r.err.toStdString();
        if (s.errorHas)
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(s.errorHas))) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    // The undo brought a.zip back, at the end of the list.
    EXPECT_EQ(files(json(QStringLiteral("list"))),
              (QStringList{QStringLiteral("b.zip disabled"), QStringLiteral("a.zip enabled")}));
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")));
    const QJsonArray history = json(QStringLiteral("history"));
    // Four steps changed the library: mount, disable, remove and undo. More entries are allowed
    // for.
    ASSERT_GE(history.size(), 4);
    // The history starts with the newest entry, so [0] is the undo and [1] the removal it took
    // back. This also shows that the repair scan and the two wrong command lines after the undo
    // added no entry.
    EXPECT_EQ(history[0][QStringLiteral("undoes")].toInteger(), history[1][QStringLiteral("id")].toInteger());

    // A vanished archive and an archive listed without a record: found, then fixed.
    ASSERT_TRUE(QFile::remove(GameFolder::archivePath(gameDir, QStringLiteral("b.zip"))));
    ASSERT_TRUE(writeSkinZip(GameFolder::archivePath(gameDir, QStringLiteral("x.zip"))));
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir),
                                     GameFolder::readListText(gameDir) + QStringLiteral("x.zip\r\n")));
    // Without --fix the findings are reported on standard output and give status 1.
    Result r = qmk({QStringLiteral("repair")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("b.zip")) && r.out.contains(QStringLiteral("x.zip")))
        << r.out.toStdString();
    // The fix drops the record whose archive is gone and gives the listed archive a record, which
    // is why b.zip leaves the list and x.zip joins it as enabled.
    EXPECT_EQ(qmk({QStringLiteral("repair"), QStringLiteral("--fix")}).status, 0);
    EXPECT_EQ(files(json(QStringLiteral("list"))),
              (QStringList{QStringLiteral("a.zip enabled"), QStringLiteral("x.zip enabled")}));

    const QString backups = m_tmp.filePath(QStringLiteral("backups"));
    QDir().mkpath(backups);
    EXPECT_EQ(qmk({QStringLiteral("backup"), backups}).status, 0);
    // The folder "nowhere" was not created, unlike the one above, so the backup has no place to go
    // and is refused.
    EXPECT_EQ(qmk({QStringLiteral("backup"), m_tmp.filePath(QStringLiteral("nowhere"))}).status, 1);

    EXPECT_EQ(qmk({QStringLiteral("clear")}).status, 0);
    EXPECT_TRUE(json(QStringLiteral("list")).isEmpty());
    EXPECT_FALSE(inGame(QStringLiteral("a.zip")));
}

TEST_F(QmkTest, RemoveOfManyNamesIsOneChangeAndNamesEachOutcome)
{
    const QStringList names{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")};
    QStringList paths;
    for (const QString& name : names)
        paths << skin(name);
    ASSERT_EQ(qmk(QStringList{QStringLiteral("mount")} + paths).status, 0);

    // A name not in the list and a name given twice fail; the others go, reported in the given order.
    const Result r = qmk({QStringLiteral("remove"), QStringLiteral("c.zip"), QStringLiteral("nosuch.zip"),
                          QStringLiteral("a.zip"), QStringLiteral("c.zip")});
    // One failed name is enough for status 1, although two archives were removed.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, QStringLiteral("已删除 c.zip\n已删除 a.zip\n"));
    // Successes go to standard output and failures to standard error, both in the order given. The
    // first c.zip succeeds; the second fails because by then the name has left the list.
    EXPECT_EQ(r.err, QStringLiteral("qmk: 列表中没有「nosuch.zip」。\nqmk: 列表中没有「c.zip」。\n"));
    EXPECT_EQ(files(json(QStringLiteral("list"))), QStringList{QStringLiteral("b.zip enabled")});
    EXPECT_FALSE(inGame(QStringLiteral("a.zip")) || inGame(QStringLiteral("c.zip")));
    // The game's list file is checked apart from the archives, since a name could stay listed
    // after its file is gone.
    EXPECT_FALSE(GameFolder::isListed(GameFolder::readListText(gameDir), QStringLiteral("a.zip")));

    // One change in the history, undone as one.
    EXPECT_EQ(qmk({QStringLiteral("undo")}).status, 0);
    // Three rows again: b.zip, which stayed, and the two that one undo brought back. If the
    // removal had been recorded name by name, one of them would still be missing.
    EXPECT_EQ(files(json(QStringLiteral("list"))).size(), 3);
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")) && inGame(QStringLiteral("c.zip")));
}

TEST_F(QmkTest, RemoveWithoutUndoIsSaidAndHoldingCapIsHonoured)
{
    const QStringList names{QStringLiteral("a.zip"), QStringLiteral("b.zip")};
    QStringList paths;
    for (const QString& name : names)
        paths << skin(name);
    ASSERT_EQ(qmk(QStringList{QStringLiteral("mount")} + paths).status, 0);

    const Result r = qmk({QStringLiteral("remove"), QStringLiteral("--no-undo"), QStringLiteral("a.zip")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("已删除（未保留副本，不可撤销） a.zip\n"));
    // The folder itself must be absent, not just empty: this is the first removal in this run
    // folder, so nothing earlier could have made it.
    EXPECT_FALSE(QFileInfo::exists(QDir(runDir).filePath(QStringLiteral("Holding/")))) << "no copy kept";
    const QJsonArray history = json(QStringLiteral("history"));
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history[0][QStringLiteral("action")].toString(),
              QStringLiteral("删除（不保留副本，不可撤销）"));
    // The newest change cannot be undone, and the undo fails rather than reaching past it to the
    // mount before.
    EXPECT_EQ(qmk({QStringLiteral("undo")}).status, 1);

    // A cap of 0 in config.ini: qmk keeps no copy beyond the removal, as the window would.
    QFile config(QDir(runDir).filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::Append));
    config.write("[Config]\r\nHoldingCapMB=0\r\n");
    // Closed before the next run because QFile buffers what it writes, and the child reads the
    // file from disk.
    config.close();
    ASSERT_EQ(qmk({QStringLiteral("remove"), QStringLiteral("b.zip")}).status, 0);
    // Counts files at any depth; folders left empty under Holding do not matter.
    QDirIterator held(QDir(runDir).filePath(QStringLiteral("Holding")), QDir::Files,
                      QDirIterator::Subdirectories);
    EXPECT_FALSE(held.hasNext()) << "trimmed to the cap";
}

TEST_F(QmkTest, WithoutTheEngineBesideItChangesNothingAndSaysWhy)
{
    // qmk loads the engine from its own folder: a copy of it alone in a folder has none.
    const QString bare = m_tmp.filePath(QStringLiteral("bare"));
    ASSERT_TRUE(QDir().mkpath(bare));
    const QString program = RunFiles::program(QStringLiteral("qmk"));
    ASSERT_TRUE(QFile::copy(QDir(TestEnv::runDir()).filePath(program), QDir(bare).filePath(program)));
    const QString a = skin(QStringLiteral("a.zip"));
    // One command that adds and one that takes out. The clear is refused too, although the library
    // is still empty at that point.
    for (const QStringList& args :
         {QStringList{QStringLiteral("mount"), a}, QStringList{QStringLiteral("clear")}}) {
        const Result r = qmk(args, bare);
        SCOPED_TRACE(args.first().toStdString());
        EXPECT_EQ(r.status, 1);
        // The message has to name the library file, and that name is taken from RunFiles instead
        // of being spelled out in the test.
        EXPECT_TRUE(r.err.contains(QStringLiteral("挂载引擎无法加载")) &&
                    r.err.contains(RunFiles::engineLibrary()))
            << r.err.toStdString();
    }
    EXPECT_FALSE(inGame(QStringLiteral("a.zip")));
    // json() runs the complete qmk on the same run folder, so it shows what the copy without an
    // engine left behind.
    EXPECT_TRUE(json(QStringLiteral("list")).isEmpty());
    // A scan that only looks needs no engine.
    EXPECT_EQ(qmk({QStringLiteral("repair")}, bare).status, 0);
}

TEST_F(QmkTest, RefusesWhileTheWindowHoldsTheGuard)
{
    // Held by this process until the test ends, under the name qmk has to ask for as well. Even
    // `list`, which changes nothing, is turned away.
    InstanceGuard window(QStringLiteral("QuillMark"));
    ASSERT_TRUE(window.acquire());
    const Result r = qmk({QStringLiteral("list")});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("正在运行"))) << r.err.toStdString();
}

TEST_F(QmkTest, CommandLineIsHonouredOrRefusedNeverIgnored)
{
    const QString a = skin(QStringLiteral("a.zip"));
    ASSERT_EQ(qmk({QStringLiteral("mount"), a}).status, 0);
    // The cases run in order on one library: a.zip is still enabled for the `list --json` case,
    // then disabled, then enabled again. The empty case passes nothing but the two folder options.
    // After "--" the text "--x.zip" counts as a name, so it fails as an archive that is not listed
    // (1) and not as an unknown option (2).
    const struct
    {
        QStringList args;
        int status;
        const char* outHas; // nullptr: nothing on standard output
        const char* errHas; // nullptr: nothing on standard error
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "用法: qmk", nullptr},
        {{QStringLiteral("-h")}, 0, "用法: qmk", nullptr},
        {{QStringLiteral("help")}, 0, "用法: qmk", nullptr},
        {{QStringLiteral("list"), QStringLiteral("--help")}, 0, "用法: qmk", nullptr},
        {{}, 2, nullptr, "没有给出命令"},
        {{QStringLiteral("frobnicate")}, 2, nullptr, "未知命令「frobnicate」"},
        {{QStringLiteral("list"), QStringLiteral("bogus")}, 2, nullptr, "多余的参数「bogus」"},
        {{QStringLiteral("history"), QStringLiteral("x")}, 2, nullptr, "多余的参数「x」"},
        {{QStringLiteral("undo"), QStringLiteral("1"), QStringLiteral("2")}, 2, nullptr, "多余的参数「2」"},
        {{QStringLiteral("list"), QStringLiteral("--fix")}, 2, nullptr, "「--fix」不适用于命令 list"},
        {{QStringLiteral("--bogus"), QStringLiteral("list")}, 2, nullptr, "未知选项「--bogus」"},
        {{QStringLiteral("mount")}, 2, nullptr, "命令 mount 缺少参数"},
        {{QStringLiteral("disable"), QStringLiteral("--"), QStringLiteral("--x.zip")},
         1,
         nullptr,
         "「--x.zip」"},
        // Options after the command are honoured.
        {{QStringLiteral("list"), QStringLiteral("--json")}, 0, "\"file\": \"a.zip\"", nullptr},
        {{QStringLiteral("disable"), QStringLiteral("a.zip"), QStringLiteral("--json")},
         0,
         "\"done\": true",
         nullptr},
        {{QStringLiteral("enable"), QStringLiteral("a.zip")}, 0, "已启用 a.zip", nullptr},
    };
    for (const auto& c : cases) {
        const Result r = qmk(c.args);
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        // Compared both ways: a stream with an expected text must not be empty, and one with
        // nullptr must be. Help sent to standard error would therefore fail.
        EXPECT_EQ(r.out.isEmpty(), c.outHas == nullptr) << r.out.toStdString();
        if (c.outHas)
            EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.outHas))) << r.out.toStdString();
        EXPECT_EQ(r.err.isEmpty(), c.errHas == nullptr) << r.err.toStdString();
        if (c.errHas)
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errHas))) << r.err.toStdString();
        // A wrong command line is followed by the usage, on standard error only.
        if (c.status == 2)
            EXPECT_TRUE(r.err.contains(QStringLiteral("用法: qmk")));
    }
}

TEST_F(QmkTest, MessagesFollowTheLanguageOfThePrograms)
{
    // Without a Language line the system's language decides; with one, the setting wins. So
    // "Language=en" on a zh_CN system gives "Usage: qmk", and "Language=zh_CN" on an en_US system
    // gives the Chinese text.
    const struct
    {
        QByteArray config; // lines of [Config]
        QString system;    // the system's language
        const char* usage;
        const char* unknown;
    } cases[] = {
        {"", QStringLiteral("zh_CN"), "用法: qmk", "未知命令「x」"},
        {"", QStringLiteral("en_US"), "Usage: qmk", "Unknown command \"x\""},
        {"Language=en\r\n", QStringLiteral("zh_CN"), "Usage: qmk", "Unknown command \"x\""},
        {"Language=zh_CN\r\n", QStringLiteral("en_US"), "用法: qmk", "未知命令「x」"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.toStdString() + " " + c.system.toStdString());
        writeConfig(c.config);
        // Help and error are both looked at, because they are written to different streams.
        EXPECT_TRUE(qmk({QStringLiteral("--help")}, TestEnv::runDir(), c.system)
                        .out.contains(QString::fromUtf8(c.usage)));
        const Result r = qmk({QStringLiteral("x")}, TestEnv::runDir(), c.system);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.unknown))) << r.err.toStdString();
    }
    // A refusal of the engine's side reads in English too.
    writeConfig("Language=en\r\n");
    // qmk() runs with zh_CN as the system's language by default, so English can come only from the
    // setting just written.
    const Result r = qmk({QStringLiteral("remove"), QStringLiteral("nosuch.zip")});
    EXPECT_EQ(r.status, 1);
    // Looks for a word of the Chinese refusal instead of the English sentence, so the English
    // wording may change freely.
    EXPECT_FALSE(r.err.contains(QStringLiteral("列表"))) << r.err.toStdString();
}

TEST_F(QmkTest, JsonGivesMachineValuesBesideTheTexts)
{
    ASSERT_EQ(qmk({QStringLiteral("mount"), skin(QStringLiteral("a.zip"))}).status, 0);
    ASSERT_EQ(qmk({QStringLiteral("disable"), QStringLiteral("a.zip")}).status, 0);
    // Whole seconds with an offset or Z: 2016-04-05T12:00:00+08:00 matches, while a time with
    // milliseconds or without an offset does not.
    const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}([+-]\\d{2}:\\d{2}|Z)$"));

    const QJsonArray rows = json(QStringLiteral("list"));
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject row = rows[0].toObject();
    EXPECT_EQ(row[QStringLiteral("status")].toString(), QStringLiteral("disabled"));
    EXPECT_EQ(row[QStringLiteral("statusText")].toString(), QStringLiteral("停用"));
    EXPECT_TRUE(iso.match(row[QStringLiteral("time")].toString()).hasMatch())
        << row[QStringLiteral("time")].toString().toStdString();
    // The ISO time is the stored text's time.
    const QDateTime when = QDateTime::fromString(row[QStringLiteral("time")].toString(), Qt::ISODate);
    EXPECT_EQ(qmk::TimeText(when.toLocalTime()), row[QStringLiteral("timeText")].toString());
    // Ten minutes leave room for a slow run, yet an offset wrong by one hour is 3600 seconds and
    // fails.
    EXPECT_LT(qAbs(when.secsTo(QDateTime::currentDateTime())), 600);

    const QJsonArray history = json(QStringLiteral("history"));
    ASSERT_EQ(history.size(), 2);
    // Newest first: the disable is at [0] and the mount at [1].
    const QJsonObject toggle = history[0].toObject();
    const QJsonObject mount = history[1].toObject();
    EXPECT_TRUE(iso.match(mount[QStringLiteral("time")].toString()).hasMatch());
    EXPECT_EQ(mount[QStringLiteral("result")].toString(), QStringLiteral("done"));
    EXPECT_EQ(mount[QStringLiteral("changes")][0][QStringLiteral("kind")].toString(),
              QStringLiteral("mount"));
    EXPECT_EQ(mount[QStringLiteral("changes")][0][QStringLiteral("state")].toString(),
              QStringLiteral("done"));
    EXPECT_EQ(mount[QStringLiteral("changes")][0][QStringLiteral("stateText")].toString(),
              QStringLiteral("成功"));
    EXPECT_EQ(toggle[QStringLiteral("changes")][0][QStringLiteral("kind")].toString(),
              QStringLiteral("disable"));

    // A change command gives one result per archive, done or not, with its text.
    const QJsonObject out =
        jsonObject({QStringLiteral("remove"), QStringLiteral("a.zip"), QStringLiteral("b.zip")});
    const QJsonArray results = out[QStringLiteral("results")].toArray();
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(results[0][QStringLiteral("done")].toBool());
    EXPECT_EQ(results[0][QStringLiteral("text")].toString(), QStringLiteral("已删除 a.zip"));
    EXPECT_FALSE(results[1][QStringLiteral("done")].toBool());
    EXPECT_EQ(results[1][QStringLiteral("text")].toString(), QStringLiteral("列表中没有「b.zip」。"));
}

TEST_F(QmkTest, RefusalsGiveTheWindowsReason)
{
    const QString a = skin(QStringLiteral("a.zip"));
    ASSERT_EQ(qmk({QStringLiteral("mount"), a}).status, 0);
    // Returns the path for use in the table below. The file is flushed and closed when f goes out
    // of scope, before any run reads it.
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        const QString path = QDir(sources).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QString junk = write(QStringLiteral("junk.zip"), "not a zip");
    // A ZIP of no entries: its end record alone.
    const QString empty =
        write(QStringLiteral("empty.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    // For these three the ending of the name is at issue. The first two reasons name the kind of
    // pack; for the third it is enough that the message mentions .zip.
    const QString map = skin(QStringLiteral("峡谷.map"));
    const QString voice = skin(QStringLiteral("语音.sou"));
    const QString rar = skin(QStringLiteral("c.rar"));
    const QString taken = skin(QStringLiteral("taken.zip"));
    // An archive placed in the game's folder without a mount, so there is no record of it. That
    // separates NameTaken from AlreadyMounted, which a.zip gets because it was mounted above.
    ASSERT_TRUE(writeSkinZip(GameFolder::archivePath(gameDir, QStringLiteral("taken.zip"))));
    const struct
    {
        QString file;
        // A part of the message, searched with contains(). NotReadable has its placeholder filled
        // with an empty text, so no particular cause is asked for.
        QString reason;
    } cases[] = {
        {a, MountFailure::AlreadyMounted()},
        {junk, MountFailure::NotZip()},
        {empty, MountFailure::EmptyZip()},
        {map, QStringLiteral("这是地图包")},
        {voice, QStringLiteral("这是语音包")},
        {rar, QStringLiteral(".zip")},
        {QDir(sources).filePath(QStringLiteral("gone.zip")), MountFailure::NotReadable().arg(QString())},
        {taken, MountFailure::NameTaken()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Result r = qmk({QStringLiteral("mount"), c.file});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // The archive's name followed by a full-width colon has to stand in the message too, so
        // that a refusal can be matched to its file.
        EXPECT_TRUE(r.err.contains(QFileInfo(c.file).fileName() + QStringLiteral("：")) &&
                    r.err.contains(c.reason))
            << r.err.toStdString();
    }
    // Nothing of them was mounted or listed; the map and voice packs never reached the game.
    EXPECT_EQ(files(json(QStringLiteral("list"))), QStringList{QStringLiteral("a.zip enabled")});
    // taken.zip is not among these names, since the test itself put that file into the game
    // folder.
    for (const QString& name :
         {QStringLiteral("峡谷.map"), QStringLiteral("语音.sou"), QStringLiteral("junk.zip")})
        EXPECT_FALSE(inGame(name)) << name.toStdString();
    // Mounting a listed archive again has to point to the option that would allow it.
    EXPECT_TRUE(qmk({QStringLiteral("mount"), a}).err.contains(QStringLiteral("--replace")));
}

TEST_F(QmkTest, ReplaceTakesTheOldSkinOutAsOneUndoableChange)
{
    ASSERT_EQ(qmk({QStringLiteral("mount"), skin(QStringLiteral("a.zip"), QStringLiteral("Ahri"))}).status,
              0);
    // A newer a.zip of another hero, from another folder.
    const QString newer = m_tmp.filePath(QStringLiteral("newer/a.zip"));
    QDir().mkpath(QFileInfo(newer).absolutePath());
    ASSERT_TRUE(writeSkinZip(newer, {QStringLiteral("Garen")}));
    // Kept as the program shows it, so the test does not depend on how the hero's name is written
    // in the list.
    const QString heroBefore = json(QStringLiteral("list"))[0][QStringLiteral("hero")].toString();

    const Result r = qmk({QStringLiteral("mount"), newer, QStringLiteral("--replace")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray rows = json(QStringLiteral("list"));
    ASSERT_EQ(rows.size(), 1);
    // The file name is the same before and after, so the hero is what tells the new skin from the
    // old one.
    EXPECT_NE(rows[0][QStringLiteral("hero")].toString(), heroBefore);
    EXPECT_TRUE(GameFolder::isListed(GameFolder::readListText(gameDir), QStringLiteral("a.zip")));

    // One undo brings the old skin back.
    EXPECT_EQ(qmk({QStringLiteral("undo")}).status, 0);
    const QJsonArray back = json(QStringLiteral("list"));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0][QStringLiteral("hero")].toString(), heroBefore);
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")));
}

TEST_F(QmkTest, SameHeroNoticeAsTheWindowGivesIt)
{
    ASSERT_EQ(qmk({QStringLiteral("mount"), skin(QStringLiteral("a.zip"))}).status, 0);
    // Both archives use the default hero of skin(), which is what sets off the notice. It is
    // information and no refusal, so the status stays 0.
    const Result r = qmk({QStringLiteral("mount"), skin(QStringLiteral("b.zip"))});
    EXPECT_EQ(r.status, 0);
    // Built with the model's own function, so the expected text follows any change of its wording.
    const QString notice = MountedSkinModel::overrideText(QStringLiteral("b.zip"), {QStringLiteral("a.zip")});
    EXPECT_TRUE(r.out.contains(notice)) << r.out.toStdString();
    // Enabling again says it too; a skin of another hero says nothing.
    ASSERT_EQ(qmk({QStringLiteral("disable"), QStringLiteral("b.zip")}).status, 0);
    EXPECT_TRUE(qmk({QStringLiteral("enable"), QStringLiteral("b.zip")}).out.contains(notice));
    const QJsonObject other =
        jsonObject({QStringLiteral("mount"), skin(QStringLiteral("c.zip"), QStringLiteral("Garen"))});
    // The JSON form can show that the key is missing altogether, which an empty text would not.
    EXPECT_FALSE(other[QStringLiteral("results")][0].toObject().contains(QStringLiteral("notice")));
}

TEST_F(QmkTest, PreviewPicturesGoToTheRunFolderGiven)
{
    const QString archive = QDir(sources).filePath(QStringLiteral("pic.zip"));
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray png;
        // The buffer writes straight into png, so the image is encoded in memory and no picture
        // file lies beside the archive.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
        ASSERT_TRUE(writeZipEntries(archive, {{"DATA/Characters/Ahri/Skins/Base/Ahri.png", png}}));
    }
    ASSERT_EQ(qmk({QStringLiteral("mount"), archive}).status, 0);
    // The pictures go into a folder named after the archive, and their names repeat its full name:
    // pic.zip gives pic.zip.png and pic.zip2.png.
    const QString picture = QStringLiteral("AvatarSkins/pic.zip/pic.zip.png");
    EXPECT_TRUE(QFileInfo::exists(QDir(runDir).filePath(picture)));
    EXPECT_TRUE(QFileInfo::exists(QDir(runDir).filePath(QStringLiteral("AvatarSkins/pic.zip/pic.zip2.png"))));
    // The folder qmk was started from must stay untouched; the one given with --run-dir decides.
    EXPECT_FALSE(QFileInfo::exists(QDir(TestEnv::runDir()).filePath(QStringLiteral("AvatarSkins/pic.zip"))));
}

TEST_F(QmkTest, HoldingFolderKeepsTheCapOfConfig)
{
    // Counts the files kept under Holding at any depth. A folder that does not exist gives 0.
    const auto held = [this] {
        int n = 0;
        QDirIterator it(QDir(runDir).filePath(QStringLiteral("Holding")), QDir::Files,
                        QDirIterator::Subdirectories);
        for (; it.hasNext(); it.next())
            ++n;
        return n;
    };
    const struct
    {
        QByteArray config;
        int held;
    } cases[] = {{"", 1}, {"HoldingCapMB=0\r\n", 0}, {"HoldingCapMB=1\r\n", 1}};
    // Each round removes what it mounted, so the next can mount a.zip again. With no cap set one
    // copy is kept, with 0 none, and with 1 the small test archive still fits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.toStdString());
        writeConfig(c.config);
        ASSERT_EQ(qmk({QStringLiteral("mount"), skin(QStringLiteral("a.zip"))}).status, 0);
        ASSERT_EQ(qmk({QStringLiteral("remove"), QStringLiteral("a.zip")}).status, 0);
        EXPECT_EQ(held(), c.held);
        // Clears the copy of this round; otherwise the next count would include it.
        QDir(QDir(runDir).filePath(QStringLiteral("Holding"))).removeRecursively();
    }
}
} // namespace
