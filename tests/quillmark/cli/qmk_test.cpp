// qmk end to end: the built program on a temporary run folder and game folder.
#include "tests/quillmark/library/libraryfixture.h"
#include "common/platform/instanceguard.h"
#include "common/platform/runfiles.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

using namespace qmk;
using namespace quillmark;

namespace {
class QmkTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        // A guard folder of our own: other test programs may hold the program's guard meanwhile.
        ASSERT_TRUE(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    struct Result
    {
        int status = -1;
        QString out, err;
    };
    // Runs the built qmk, or the copy of it in `programDir`.
    Result qmk(const QStringList& args, const QString& programDir = TestEnv::runDir())
    {
        QProcess p;
        p.start(QDir(programDir).filePath(RunFiles::program(QStringLiteral("qmk"))),
                QStringList{QStringLiteral("--run-dir"), runDir, QStringLiteral("--game-dir"), gameDir} +
                    args);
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
    QJsonArray json(const QString& command)
    {
        const Result r = qmk({QStringLiteral("--json"), command});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }
    QStringList files(const QJsonArray& rows)
    {
        QStringList out;
        for (const QJsonValue& v : rows)
            out << v[QStringLiteral("file")].toString() + QLatin1Char(' ') + v[QStringLiteral("status")].toString();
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
        {{QStringLiteral("frobnicate")}, 2, "用法"},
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
              (QStringList{QStringLiteral("b.zip 停用"), QStringLiteral("a.zip 启用")}));
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")));
    const QJsonArray history = json(QStringLiteral("history"));
    ASSERT_GE(history.size(), 4);
    EXPECT_EQ(history[0][QStringLiteral("undoes")].toInteger(), history[1][QStringLiteral("id")].toInteger());

    // A vanished archive and an archive listed without a record: found, then fixed.
    ASSERT_TRUE(QFile::remove(GameFolder::archivePath(gameDir, QStringLiteral("b.zip"))));
    ASSERT_TRUE(writeSkinZip(GameFolder::archivePath(gameDir, QStringLiteral("x.zip"))));
    ASSERT_TRUE(Gbk::writeFileAtomic(GameFolder::listPath(gameDir),
                                     GameFolder::readListText(gameDir) + QStringLiteral("x.zip\r\n")));
    Result r = qmk({QStringLiteral("repair")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("b.zip")) && r.out.contains(QStringLiteral("x.zip"))) << r.out.toStdString();
    EXPECT_EQ(qmk({QStringLiteral("repair"), QStringLiteral("--fix")}).status, 0);
    EXPECT_EQ(files(json(QStringLiteral("list"))), (QStringList{QStringLiteral("a.zip 启用"), QStringLiteral("x.zip 启用")}));

    const QString backups = m_tmp.filePath(QStringLiteral("backups"));
    QDir().mkpath(backups);
    EXPECT_EQ(qmk({QStringLiteral("backup"), backups}).status, 0);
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
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, QStringLiteral("已删除 c.zip\n已删除 a.zip\n"));
    EXPECT_EQ(r.err, QStringLiteral("qmk: 列表中没有「nosuch.zip」。\nqmk: 列表中没有「c.zip」。\n"));
    EXPECT_EQ(files(json(QStringLiteral("list"))), QStringList{QStringLiteral("b.zip 启用")});
    EXPECT_FALSE(inGame(QStringLiteral("a.zip")) || inGame(QStringLiteral("c.zip")));
    EXPECT_FALSE(GameFolder::isListed(GameFolder::readListText(gameDir), QStringLiteral("a.zip")));

    // One change in the history, undone as one.
    EXPECT_EQ(qmk({QStringLiteral("undo")}).status, 0);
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
    EXPECT_FALSE(QFileInfo::exists(QDir(runDir).filePath(QStringLiteral("Holding/")))) << "no copy kept";
    const QJsonArray history = json(QStringLiteral("history"));
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history[0][QStringLiteral("action")].toString(),
              QStringLiteral("删除（不保留副本，不可撤销）"));
    EXPECT_EQ(qmk({QStringLiteral("undo")}).status, 1);

    // A cap of 0 in config.ini: qmk keeps no copy beyond the removal, as the window would.
    QFile config(QDir(runDir).filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::Append));
    config.write("[Config]\r\nHoldingCapMB=0\r\n");
    config.close();
    ASSERT_EQ(qmk({QStringLiteral("remove"), QStringLiteral("b.zip")}).status, 0);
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
    for (const QStringList& args :
         {QStringList{QStringLiteral("mount"), a}, QStringList{QStringLiteral("clear")}}) {
        const Result r = qmk(args, bare);
        SCOPED_TRACE(args.first().toStdString());
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("挂载引擎无法加载")) &&
                    r.err.contains(RunFiles::engineLibrary()))
            << r.err.toStdString();
    }
    EXPECT_FALSE(inGame(QStringLiteral("a.zip")));
    EXPECT_TRUE(json(QStringLiteral("list")).isEmpty());
    // A scan that only looks needs no engine.
    EXPECT_EQ(qmk({QStringLiteral("repair")}, bare).status, 0);
}

TEST_F(QmkTest, RefusesWhileTheWindowHoldsTheGuard)
{
    InstanceGuard window(QStringLiteral("QuillMark"));
    ASSERT_TRUE(window.acquire());
    const Result r = qmk({QStringLiteral("list")});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("正在运行"))) << r.err.toStdString();
}
} // namespace
