// qmk set ... end to end: the built program saves, switches, shares and imports sets; a bad file
// or code is refused with its reason and changes nothing.
#include "common/platform/runfiles.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace qmk;
using namespace quillmark;

namespace {
// Each check runs the built program as a child process, so state passes from one command to the
// next through the run and game folders on disk, not through objects in this test.
class QmkSetTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        // The child process inherits this environment, since qmk() sets none of its own. It has to
        // be set before the first command, and a folder per test keeps runtime files apart from
        // those of a running session.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    struct Result
    {
        // Stays -1 for a run without a normal exit, so a crash can't be mistaken for the expected
        // exit 1 of a refusal.
        int status = -1;
        QString out, err;
    };
    // An empty run means the fixture's own run folder. Another folder acts as a second user, but
    // gameDir is passed in either case, so both users share one game folder.
    Result qmk(const QStringList& args, const QString& run = {})
    {
        QProcess p;
        p.start(QDir(TestEnv::runDir()).filePath(RunFiles::program(QStringLiteral("qmk"))),
                QStringList{QStringLiteral("--run-dir"), run.isEmpty() ? runDir : run,
                            QStringLiteral("--game-dir"), gameDir} +
                    args);
        // EXPECT rather than ASSERT, because the fatal form needs a function that returns void.
        EXPECT_TRUE(p.waitForFinished(60000));
        Result r;
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    QString ownSkin(const QString& name, const QString& hero)
    {
        const QString path = QDir(sources).filePath(name);
        EXPECT_TRUE(writeSkinZip(path, {hero}, name.toUtf8()));
        return path;
    }
    QTemporaryDir m_runtime;
};

TEST_F(QmkSetTest, SaveSwitchShareAndImport)
{
    const QString a = ownSkin(QStringLiteral("a.zip"), QStringLiteral("Ahri"));
    const QString b = ownSkin(QStringLiteral("b.zip"), QStringLiteral("Ahri"));
    const QString z = ownSkin(QStringLiteral("z.zip"), QStringLiteral("Zed"));
    ASSERT_EQ(qmk({QStringLiteral("mount"), a, b, z}).status, 0);
    // Disabled before the save, so the set holds a.zip and z.zip, which gives the size of 2
    // checked below.
    ASSERT_EQ(qmk({QStringLiteral("disable"), QStringLiteral("b.zip")}).status, 0);
    Result r = qmk({QStringLiteral("set"), QStringLiteral("save"), QStringLiteral("排位")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Moves the current state away from the saved one. Without this the switch would have nothing
    // to change and the next check would pass anyway.
    ASSERT_EQ(qmk({QStringLiteral("enable"), QStringLiteral("b.zip")}).status, 0);
    r = qmk({QStringLiteral("set"), QStringLiteral("switch"), QStringLiteral("排位")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(listLines().contains(QStringLiteral("b.zip")));
    r = qmk({QStringLiteral("--json"), QStringLiteral("set"), QStringLiteral("list")});
    const QJsonArray sets = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets[0][QStringLiteral("skins")].toArray().size(), 2);

    // trimmed() drops the line end of the output, as the code is passed back later as a single
    // argument.
    const QString code =
        qmk({QStringLiteral("set"), QStringLiteral("code"), QStringLiteral("排位")}).out.trimmed();
    ASSERT_TRUE(code.startsWith(QStringLiteral("QMSET1-")));
    const QString file = m_tmp.filePath(QStringLiteral("rank.qmset"));
    ASSERT_EQ(qmk({QStringLiteral("set"), QStringLiteral("export"), QStringLiteral("排位"), file}).status, 0);

    // A bad file and a damaged code: a reason, exit 1, nothing changed.
    const QString bad = m_tmp.filePath(QStringLiteral("bad.qmset"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The object is never closed, so it fails as JSON before its content matters.
        f.write("{\"format\":\"qmset\"");
    }
    const QString historyBefore = qmk({QStringLiteral("history")}).out;
    // Cutting six characters off the end leaves the QMSET1- prefix whole, so the code is still
    // recognisable as one and has to be refused for its damaged remainder.
    for (const QString& input : {bad, code.left(code.size() - 6)}) {
        r = qmk({QStringLiteral("set"), QStringLiteral("import"), input});
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.err.isEmpty());
    }
    // Compares the full history text, so even an entry for the failed import would show.
    EXPECT_EQ(qmk({QStringLiteral("history")}).out, historyBefore);
    EXPECT_EQ(qmk({QStringLiteral("set"), QStringLiteral("list")}).out.count(QLatin1Char('\n')), 1);

    // A friend with only z.zip mounted imports the code, finding a.zip in a folder.
    const QString friendRun = m_tmp.filePath(QStringLiteral("friend"));
    const QString folder = m_tmp.filePath(QStringLiteral("friendzips"));
    QDir().mkpath(friendRun);
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(a, QDir(folder).filePath(QStringLiteral("renamed.zip"))));
    // The game folder is shared with the friend's run, so the archives have to leave it first.
    // After that z.zip is neither mounted nor in the folder searched.
    ASSERT_EQ(qmk({QStringLiteral("remove"), QStringLiteral("a.zip"), QStringLiteral("b.zip"),
                   QStringLiteral("z.zip")})
                  .status,
              0);
    // With the source gone as well, the import has to match a.zip to renamed.zip by something
    // other than its name.
    QFile::remove(a);
    r = qmk({QStringLiteral("set"), QStringLiteral("import"), code, folder}, friendRun);
    // Exit 1 here doesn't mean that nothing happened: the skin that was found is mounted and the
    // missing one is named in the error output.
    EXPECT_EQ(r.status, 1) << "z.zip is missing: " << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("z.zip"))) << r.err.toStdString();
    EXPECT_TRUE(inGame(QStringLiteral("renamed.zip")));
}
} // namespace
