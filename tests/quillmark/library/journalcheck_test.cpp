#include "quillmark/library/loadmountedlist.h"
#include "quillmark/library/mountedskins.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <sqlite3.h>

using namespace qmk;
using namespace quillmark;

namespace {

struct Damage
{
    const char* label;
    const char* sql;     // run on the record file after an open removal of a.zip was written
    const char* problem; // a part of the problem said; empty for a sound journal
    int rows;            // records that still load
    bool persists;       // the next start finds it again (a dropped intent table comes back empty)
};

void PrintTo(const Damage& c, std::ostream* os)
{
    *os << c.label;
}

class JournalCheckTest : public LibraryFixture, public ::testing::WithParamInterface<Damage>
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        seed({QStringLiteral("a.zip"), QStringLiteral("b.zip")});
        app->store().load();
        // A removal of a.zip cut short after its intent: no held copy was needed yet.
        ChangeJournal::Intent i;
        i.kind = ChangeJournal::Kind::Remove;
        i.file = QStringLiteral("a.zip");
        i.recordId = recordId(QStringLiteral("a.zip"));
        i.before = app->store().at(0);
        i.batch = app->store().beginAction(QStringLiteral("删除"));
        ASSERT_NE(app->store().journal().addIntent(i), 0);
        app->store().endAction();
    }

    qint64 recordId(const QString& fileName)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(app->recordFilePath().toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT id FROM MountRecord WHERE \"文件名\" = ?", -1, &q, nullptr);
        const QByteArray name = fileName.toUtf8();
        sqlite3_bind_text(q, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const qint64 id = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : 0;
        sqlite3_finalize(q);
        sqlite3_close(db);
        return id;
    }

    void damage(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(app->recordFilePath().toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

// A damaged journal is said once, in the start's one message; the rows load all the same and
// recovery acts on none of it: the archive that the open removal names stays in Game and listed.
TEST_P(JournalCheckTest, DamageIsSaidOnceAndNothingIsTouchedOnItsWord)
{
    const Damage& d = GetParam();
    damage(d.sql);
    prompter.calls.clear();
    EXPECT_EQ(LoadMountedList(*app), d.rows);
    const QStringList putRight = app->store().recover();
    if (QByteArray(d.problem).isEmpty()) {
        // The sound journal: no message, and the removal is finished as the journal says.
        EXPECT_TRUE(prompter.calls.isEmpty());
        EXPECT_FALSE(putRight.isEmpty());
        EXPECT_FALSE(inGame(QStringLiteral("a.zip")));
        return;
    }
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_TRUE(prompter.calls[0].text.contains(QString::fromUtf8(d.problem)))
        << prompter.calls[0].text.toStdString();
    EXPECT_TRUE(prompter.calls[0].text.contains(QStringLiteral("更改日志已损坏")));
    EXPECT_TRUE(putRight.isEmpty()) << putRight.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("a.zip")));
    EXPECT_TRUE(inGame(QStringLiteral("b.zip")));
    // The next start says it again while it is there, and still acts on none of it.
    prompter.calls.clear();
    LoadMountedList(*app);
    EXPECT_EQ(prompter.calls.size(), d.persists ? 1 : 0);
    EXPECT_TRUE(app->store().recover().isEmpty());
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")));
    EXPECT_TRUE(listLines().contains(QStringLiteral("a.zip")));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, JournalCheckTest,
    ::testing::Values(
        Damage{"Sound", "SELECT 1", "", 2, false},
        Damage{"IntentTableDropped", "DROP TABLE ChangeIntent", "缺少表 ChangeIntent", 2, false},
        Damage{"BatchTableDropped", "DROP TABLE ChangeBatch", "缺少表 ChangeBatch", 2, true},
        Damage{"IntentTableOfOtherColumns",
               "DROP TABLE ChangeIntent; CREATE TABLE ChangeIntent(id INTEGER PRIMARY KEY, "
               "batch INTEGER, what TEXT);"
               "INSERT INTO ChangeIntent(batch, what) VALUES(1, 'remove')",
               "表 ChangeIntent 缺少列 kind、file、record", 2, true},
        Damage{"BatchColumnRenamed", "ALTER TABLE ChangeBatch RENAME COLUMN action TO verb",
               "表 ChangeBatch 缺少列 action", 2, true},
        Damage{"UnknownKind", "UPDATE ChangeIntent SET kind = 'explode'", "类型「explode」无法识别", 2, true},
        Damage{"OpenRemovalWhoseRecordIsGone", "DELETE FROM MountRecord WHERE \"文件名\" = 'a.zip'",
               "所对应的记录已不存在", 1, true},
        Damage{"OpenRemovalWhoseRecordNowNamesAnother",
               "UPDATE MountRecord SET \"文件名\" = 'c.zip' WHERE \"文件名\" = 'a.zip'",
               "所对应的记录已不存在", 2, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ChangeJournalKinds, UnknownNamesAreTheirOwnKindAndNeverWritten)
{
    for (const char* name : {"", "explode", "Pack", "remove "})
        EXPECT_EQ(ChangeJournal::kindFromName(QString::fromLatin1(name)), ChangeJournal::Kind::Unknown)
            << name;
    for (int k = 0; k < int(ChangeJournal::Kind::Unknown); ++k) {
        const auto kind = ChangeJournal::Kind(k);
        EXPECT_EQ(ChangeJournal::kindFromName(ChangeJournal::kindName(kind)), kind);
    }
    EXPECT_TRUE(ChangeJournal::kindName(ChangeJournal::Kind::Unknown).isEmpty());
    ChangeJournal::Intent unknown;
    unknown.kind = ChangeJournal::Kind::Unknown;
    EXPECT_EQ(ChangeJournal().addIntent(unknown), 0);
}

} // namespace
