// The store's record file: damaged, unwritable or locked files are never silent, old files
// without the journal still open, and the list model follows the store.
#include "quillmark/library/loadmountedlist.h"
#include "quillmark/library/mountedskins.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QCoreApplication>
#include <sqlite3.h>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace quillmark;

namespace {
// The app exists from the start but no record is seeded, since each test needs its own state of
// the file before it loads.
class MountedSkinsTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
    }
    QString recordFile() const { return MountRecordFile::pathIn(runDir); }
};

TEST_F(MountedSkinsTest, FileWithoutJournalOpensAndGainsIt)
{
    // A file as the earlier versions wrote it: only the records table.
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip")});
    {
        // The journal tables are dropped through a second connection, behind the store's back. It
        // is closed again before the load, so it holds no lock on the file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(recordFile().toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "DROP TABLE ChangeIntent; DROP TABLE ChangeBatch", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_EQ(LoadMountedList(*app), 2);
    EXPECT_TRUE(prompter.calls.isEmpty());
    ASSERT_TRUE(app->store().setEnabled(0, false));
    // Exactly one batch: dropping the tables took any earlier history with them, so the batch
    // counted here comes from the setEnabled() call above, written into tables that had to be made
    // again.
    EXPECT_EQ(app->store().journal().batches().size(), 1);
    expectInStep();
}

TEST_F(MountedSkinsTest, DamagedDataPageIsSetAsideWithOneMessage)
{
    QStringList names;
    // Three hundred long names push the file past four pages of 4096 bytes, so that the page
    // overwritten below really belongs to it.
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("skin_with_a_long_name_%1.zip").arg(i);
    seed(names, false);
    app.reset(); // closes the file, which also folds the write-ahead log into it
    {
        QFile f(recordFile());
        // ReadWrite keeps the content; WriteOnly by itself would truncate the file. The write then
        // covers bytes 12288 to 16383, the fourth page.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 4 * 4096);
        f.seek(3 * 4096); // a data page of the records; the schema page stays readable
        f.write(QByteArray(4096, '\xff'));
    }
    makeApp();
    EXPECT_EQ(LoadMountedList(*app), 0);
    ASSERT_EQ(prompter.calls.size(), 1);
    const QString aside = recordFile() + QStringLiteral(".damaged");
    EXPECT_TRUE(prompter.texts().first().contains(QDir::toNativeSeparators(aside)))
        << prompter.texts().first().toStdString();
    EXPECT_TRUE(QFile::exists(aside)) << "nothing is lost";
    // The damaged file was renamed, not copied, which leaves its name free for the mount that
    // follows.
    EXPECT_FALSE(QFile::exists(recordFile()));
    // The next mount starts a fresh file.
    app->store().beginAction(QStringLiteral("挂载"));
    ASSERT_TRUE(app->store().mount(skin(QStringLiteral("n.zip"))));
    expectInStep();
}

TEST_F(MountedSkinsTest, WriteThatFailsAfterStartIsReportedAndTouchesNothing)
{
    seed({QStringLiteral("a.zip")});
    QStringList errors;
    QObject::connect(&app->store(), &MountedSkins::errorRaised, [&](const QString& text) { errors << text; });
    // Another program holds the file locked past the busy wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(recordFile().toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction takes its lock at once, so the store cannot begin to write until
    // the rollback. setEnabled() therefore fails before its first step, and the list lines and the
    // row in memory must both still show the skin enabled.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(app->store().setEnabled(0, false));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(listLines().contains(QStringLiteral("a.zip"))) << "no intent, no engine call";
    EXPECT_EQ(app->store().at(0).status, MountRecord::StatusEnabled);
    expectInStep();
}

TEST_F(MountedSkinsTest, ReadOnlyRunDirIsNamedAndTheRecordsStillShow)
{
#ifdef _WIN32
    GTEST_SKIP() << "a folder's read-only attribute does not stop Windows from writing into it";
#else
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
#endif
    seed({QStringLiteral("a.zip")});
    // The old app has to close the file while its folder is still writable. The new one then meets
    // the read-only folder from its first access on.
    app.reset();
    QFile::setPermissions(runDir, QFile::ReadOwner | QFile::ExeOwner);
    makeApp();
    const int rows = LoadMountedList(*app);
    // Write permission comes back before the first check, so that a failing assertion cannot leave
    // behind a temporary folder that nobody can delete.
    QFile::setPermissions(runDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_TRUE(prompter.texts().first().contains(QDir::toNativeSeparators(runDir)));
    EXPECT_TRUE(QFile::exists(recordFile())) << "an intact file is not called damaged";
}

TEST_F(MountedSkinsTest, ModelFollowsTheStore)
{
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip")});
    // The reference is taken before the changes, so it is this very model that must follow them.
    // The steps turn a, b into a, b, c, disable row 0 and remove row 1, which leaves a.zip
    // disabled and c.zip.
    const MountedSkinModel& model = app->skins();
    ASSERT_EQ(model.rowCount(), 2);
    app->store().beginAction(QStringLiteral("挂载"));
    ASSERT_TRUE(app->store().mount(skin(QStringLiteral("c.zip"))));
    ASSERT_TRUE(app->store().setEnabled(0, false));
    ASSERT_TRUE(app->store().remove(1));
    app->store().endAction();
    EXPECT_EQ(model.records(), app->store().rows());
    EXPECT_EQ(rowFileNames(), (QStringList{QStringLiteral("a.zip"), QStringLiteral("c.zip")}));
    EXPECT_EQ(model.data(model.index(0, MountedSkinModel::StatusColumn), Qt::DisplayRole).toString(),
              MountRecord::StatusDisabled);
}
} // namespace
