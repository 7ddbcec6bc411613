/*
 * Checks the record file in three ways: driving MountRecordFile directly, running
 * LoadMountedList() on files prepared beforehand, and letting two child processes create the same
 * file at once. The direct tests share one flow of create(), open() and append, after which goTo()
 * picks a record by its number, counted from 1, because field reads, writes and marks act on the
 * current record. The loading tests put bytes or tables at path() first, then check what inspect()
 * says, what was renamed and how often the user was told.
 */
#include "quillmark/library/loadmountedlist.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QProcess>
#include <sqlite3.h>

using namespace qmk;
using namespace quillmark;

namespace {
// All five texts are filled and three of them contain the name, so a record mixed up with another
// one shows in a comparison.
MountRecord rec(const QString& name)
{
    return {QStringLiteral("英雄") + name, name, QStringLiteral("2017年1月1日9时5分3秒"),
            MountRecord::StatusEnabled, QStringLiteral("C:\\Game\\") + name};
}

// Writes a record field by field, relying on appendBlank() to make the new record current. Fields
// count from 1 and MountRecord::text() from 0, so field 1 takes text 0 and field 5 takes text 4. A
// failed ASSERT here leaves this helper, not the calling test.
void append(MountRecordFile& file, const MountRecord& r)
{
    ASSERT_TRUE(file.appendBlank());
    for (int k = 1; k <= 5; ++k)
        ASSERT_TRUE(file.setField(k, r.text(k - 1)));
}
} // namespace

class RecordFileTest : public LibraryFixture
{
protected:
    QString path() const { return MountRecordFile::pathIn(runDir); }
};

TEST_F(RecordFileTest, CreateOpenAppendReadAcrossSessions)
{
    MountRecordFile file(path());
    // open() does not create anything; a missing file needs create() first.
    EXPECT_FALSE(file.open()) << "no file yet";
    ASSERT_TRUE(file.create());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.count(), 0);
    append(file, rec(QStringLiteral("a.zip")));
    // The second record goes in through the one-call route, so the file holds one record from each
    // way of writing and readAll() must not tell them apart. The new record becomes the current
    // one, number 2.
    ASSERT_TRUE(file.appendRecord(rec(QStringLiteral("九尾 妖狐.zip"))));
    EXPECT_EQ(file.current(), 2);
    file.close();
    EXPECT_EQ(file.count(), 0) << "closed file answers nothing";

    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.count(), 2);
    ASSERT_TRUE(file.goTo(2));
    EXPECT_EQ(file.field(MountRecordFile::FileName), QStringLiteral("九尾 妖狐.zip"));
    EXPECT_EQ(file.field(MountRecordFile::HeroName), QStringLiteral("英雄九尾 妖狐.zip"));
    // With two records the valid numbers are 1 and 2, so both neighbours of that range are
    // refused.
    EXPECT_FALSE(file.goTo(0));
    EXPECT_FALSE(file.goTo(3));
    EXPECT_EQ(file.readAll(),
              (QList<MountRecord>{rec(QStringLiteral("a.zip")), rec(QStringLiteral("九尾 妖狐.zip"))}));
    file.close();

    // A second create (another program's, made a moment later) finds the file and keeps it.
    EXPECT_TRUE(MountRecordFile(path()).create());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.count(), 2) << "create never replaces a file";
}

TEST_F(RecordFileTest, MarkedRecordsKeepTheirNumbersUntilPurged)
{
    MountRecordFile file(path());
    ASSERT_TRUE(file.create());
    ASSERT_TRUE(file.open());
    for (const char* n : {"1.zip", "2.zip", "3.zip", "4.zip", "5.zip"})
        append(file, rec(QString::fromLatin1(n)));
    // Rows 1 and 3 of five go: records 2 and 4.
    ASSERT_TRUE(file.goTo(2));
    ASSERT_TRUE(file.markDeleted());
    ASSERT_TRUE(file.goTo(4));
    ASSERT_TRUE(file.markDeleted());
    EXPECT_EQ(file.count(), 5);
    ASSERT_TRUE(file.goTo(4));
    EXPECT_TRUE(file.isMarked());
    EXPECT_EQ(file.field(MountRecordFile::FileName), QStringLiteral("4.zip"));
    // The purge is what closes the gaps: five records less two marked make three, numbered 1 to 3
    // again. No record is current afterwards, because the old numbers no longer mean the same
    // records.
    ASSERT_TRUE(file.purge());
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.current(), 0);
    QStringList names;
    for (int n = 1; n <= file.count(); ++n) {
        file.goTo(n);
        names << file.field(MountRecordFile::FileName);
    }
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("1.zip"), QStringLiteral("3.zip"), QStringLiteral("5.zip")}));
}

TEST_F(RecordFileTest, MarksLeftByAnInterruptedActionArePurgedOnOpen)
{
    {
        MountRecordFile file(path());
        ASSERT_TRUE(file.create());
        ASSERT_TRUE(file.open());
        append(file, rec(QStringLiteral("a.zip")));
        append(file, rec(QStringLiteral("b.zip")));
        file.goTo(1);
        file.markDeleted();
        // closed without a purge, as a crash would leave it
    }
    MountRecordFile file(path());
    // The inner block marked a.zip and its file object went out of scope without a purge. Opening
    // the file has to finish that work before anything is counted, so b.zip is now record 1.
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.count(), 1);
    file.goTo(1);
    EXPECT_EQ(file.field(MountRecordFile::FileName), QStringLiteral("b.zip"));
}

TEST_F(RecordFileTest, OperationsWithoutCurrentRecordDoNothing)
{
    MountRecordFile file(path());
    ASSERT_TRUE(file.create());
    ASSERT_TRUE(file.open());
    // A freshly opened empty file has no current record, so writing and marking fail and reading
    // gives an empty text.
    EXPECT_FALSE(file.setField(1, QStringLiteral("x")));
    EXPECT_FALSE(file.markDeleted());
    EXPECT_EQ(file.field(1), QString());
    append(file, rec(QStringLiteral("a.zip")));
    // Now there is a current record, so these two fail on the field number alone: 1 to 5 are
    // valid, 0 and 6 lie just outside.
    EXPECT_FALSE(file.setField(6, QStringLiteral("x")));
    EXPECT_FALSE(file.setField(0, QStringLiteral("x")));
}

TEST_F(RecordFileTest, LoadFillsTheListInFileOrder)
{
    // The app is made before the file exists, so the rows can only come from what
    // LoadMountedList() reads at the call.
    makeApp();
    {
        MountRecordFile file(path());
        ASSERT_TRUE(file.create());
        ASSERT_TRUE(file.open());
        // The names are deliberately out of alphabetical order, so a sorted list would not pass
        // for file order.
        for (const char* n : {"c.zip", "a.zip", "b.zip"})
            append(file, rec(QString::fromLatin1(n)));
    }
    EXPECT_EQ(LoadMountedList(*app), 3);
    EXPECT_EQ(rowFileNames(),
              (QStringList{QStringLiteral("c.zip"), QStringLiteral("a.zip"), QStringLiteral("b.zip")}));
    expectInStep();
    EXPECT_TRUE(prompter.calls.isEmpty());
}

TEST_F(RecordFileTest, MissingFileLoadsNothingSilently)
{
    makeApp();
    EXPECT_EQ(LoadMountedList(*app), 0);
    EXPECT_TRUE(prompter.calls.isEmpty());
    // Looking for records must not create the file; that is left to the first write.
    EXPECT_FALSE(QFile::exists(path()));
}

// A file that is no record file is kept under a new name, the user is told once, the list starts
// empty, and the next mount creates a fresh file.
TEST_F(RecordFileTest, ForeignFilesAreSetAsideAndTheListStartsEmpty)
{
    // One content is shorter than the 100-byte header of an SQLite file, the other is 4096 bytes
    // long but does not begin like one. Both must count as foreign, not as empty.
    const QList<QByteArray> contents = {
        QByteArray("this is not a database\r\n", 24),
        QByteArray(4096, '\xff'),
    };
    for (const QByteArray& content : contents) {
        QDir(runDir).removeRecursively();
        QDir().mkpath(runDir);
        prompter.calls.clear();
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        makeApp();
        EXPECT_EQ(LoadMountedList(*app), 0);
        ASSERT_EQ(prompter.calls.size(), 1);
        EXPECT_EQ(prompter.calls[0].icon, Prompter::Icon::Warning);
        EXPECT_TRUE(prompter.calls[0].text.contains(QStringLiteral("vitaldata.dat.damaged")));
        EXPECT_FALSE(QFile::exists(path()));
        QFile aside(path() + QStringLiteral(".damaged"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), content) << "nothing lost";
        // After the rename nothing lies at the old path, so the next mount finds the state of a
        // first use.
        EXPECT_EQ(MountRecordFile::inspect(path()), MountRecordFile::Kind::Missing);
    }
}

TEST_F(RecordFileTest, DatabaseOfAnotherSchemaIsSetAsideUnderAFreeName)
{
    // An earlier damaged copy already lies beside it.
    {
        // This copy occupies the plain .damaged name. The next file set aside has to take
        // .damaged-2, and the bytes written here must survive, which the last check confirms.
        QFile older(path() + QStringLiteral(".damaged"));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    // A real SQLite database, but with a table of another layout.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &db), SQLITE_OK);
    // The table has the right name but a single column of its own, so recognising the file by
    // table name alone would accept it.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE MountRecord(name TEXT); INSERT INTO MountRecord VALUES('x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    makeApp();
    EXPECT_EQ(MountRecordFile::inspect(path()), MountRecordFile::Kind::Foreign);
    MountRecordFile file(path());
    EXPECT_FALSE(file.open()) << "a foreign schema is never written to";
    // create() keeps an existing file, so it has to report failure here; success would promise a
    // usable record file.
    EXPECT_FALSE(file.create()) << "nor made anew";
    EXPECT_EQ(LoadMountedList(*app), 0);
    EXPECT_TRUE(QFile::exists(path() + QStringLiteral(".damaged-2")));
    QFile older(path() + QStringLiteral(".damaged"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("older"));
}

// An empty file, or an SQLite database without tables, is a record file whose making was cut
// short or is under way in another program: it holds nothing to keep and nothing damaged. It is
// neither set aside nor removed; it simply becomes the record file.
TEST_F(RecordFileTest, EmptyFilesAreNotDamaged)
{
    for (const bool emptyDatabase : {false, true}) {
        SCOPED_TRACE(emptyDatabase ? "empty database" : "empty file");
        // The program of the round before lets go of its record file first: Windows removes no
        // file that is open.
        app.reset();
        QDir(runDir).removeRecursively();
        QDir().mkpath(runDir);
        prompter.calls.clear();
        if (emptyDatabase) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        } else {
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(MountRecordFile::inspect(path()), MountRecordFile::Kind::Empty);
        makeApp();
        EXPECT_EQ(LoadMountedList(*app), 0);
        EXPECT_TRUE(prompter.calls.isEmpty());
        EXPECT_EQ(QDir(runDir).entryList({QStringLiteral("*.damaged*")}, QDir::Files), QStringList());
        // The same path was Empty before the load and is a record file now, so it was completed in
        // place without a prompt.
        EXPECT_EQ(MountRecordFile::inspect(path()), MountRecordFile::Kind::RecordFile);
    }
}

namespace {
struct FirstUse
{
    const char* label;
    const char* first;  // the role of one child: "store" (window, qmk) or "file" (weekly assistant)
    const char* second; // the role of the other
};

// GoogleTest finds this overload through the argument's namespace and prints the label for a
// failing pair, where it would otherwise dump the bytes of three pointers.
void PrintTo(const FirstUse& c, std::ostream* os)
{
    *os << c.label;
}

QString createChildPath()
{
    return QDir(TestEnv::binaryDir()).filePath(QStringLiteral("tests/bin/qm_record_create_child"));
}
} // namespace

class RecordFileFirstUseTest : public RecordFileTest, public ::testing::WithParamInterface<FirstUse>
{
};

// Two programs make vitaldata.dat at the same moment, round after round: both succeed, the
// file is our record file holding what each wrote, and nothing is set aside or removed.
TEST_P(RecordFileFirstUseTest, TwoProgramsCreateTheFileAtOnce)
{
    // A race may pass by luck, so the pair is run six times, each time from an empty folder.
    constexpr int Rounds = 6;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QDir(runDir).removeRecursively();
        QDir().mkpath(runDir);
        // The signal file lies beside the run folder, so clearing that folder does not remove it.
        // A leftover from the round before would let the children start without waiting for each
        // other, hence the explicit removal.
        const QString go = QDir(runDir).filePath(QStringLiteral("../go"));
        QFile::remove(go);
        QProcess children[2];
        const char* roles[2] = {GetParam().first, GetParam().second};
        for (int c = 0; c < 2; ++c) {
            children[c].start(createChildPath(), {QString::fromLatin1(roles[c]), runDir, go});
            // The first output of a child says that it is up and waiting. Both must have reported
            // before the signal is given, or the slower start of one would spread the two
            // creations apart.
            ASSERT_TRUE(children[c].waitForReadyRead(30000)) << children[c].errorString().toStdString();
        }
        // Existence is the whole signal: the file is created empty and closed again at the end of
        // this statement.
        QFile(go).open(QIODevice::WriteOnly);
        int weekly = 0;
        for (int c = 0; c < 2; ++c) {
            ASSERT_TRUE(children[c].waitForFinished(30000));
            const QByteArray out = children[c].readAllStandardOutput();
            EXPECT_EQ(children[c].exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(children[c].exitCode(), 0) << roles[c] << ": " << out.toStdString();
            // A "file" child adds one record and a "store" child none, so the expected count is 1
            // for file and store, 2 for file and file, and 0 for store and store.
            weekly += QLatin1String(roles[c]) == QLatin1String("file") ? 1 : 0;
        }
        EXPECT_EQ(QDir(runDir).entryList({QStringLiteral("*.damaged*")}, QDir::Files), QStringList());
        ASSERT_EQ(MountRecordFile::inspect(path()), MountRecordFile::Kind::RecordFile);
        MountRecordFile file(path());
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.count(), weekly) << "every record written is there";
    }
}

// The labels become part of the test names, so they must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, RecordFileFirstUseTest,
                         ::testing::Values(FirstUse{"WeeklyAssistantBesideQmk", "file", "store"},
                                           FirstUse{"TwoWeeklyRoutes", "file", "file"},
                                           FirstUse{"WindowBesideQmk", "store", "store"}),
                         [](const auto& info) { return std::string(info.param.label); });
