// Backup, the entry editor and the list's mouse rules.
#include "quillmark/library/entryedit.h"
#include "quillmark/library/listbehaviour.h"
#include "quillmark/library/skinbackup.h"
#include "tests/quillmark/library/libraryfixture.h"

using namespace qmk;
using namespace quillmark;

class BackupEditTest : public LibraryFixture
{
protected:
    // Runs one job to its end and keeps its folder, because the job itself is gone when this
    // returns.
    void backup()
    {
        SkinBackup job(*app, ui);
        runJobToEnd(job);
        folder = job.backupFolder();
    }
    QString folder;
};

// Parts are joined without leading zeros: 2016, 4, 5, 17, 20, 6 gives 20164517206. Widths vary, so
// a stamp can't be split back into a date, and stamps don't sort by time.
TEST(BackupStamp, PlainNumbersWithoutSeparators)
{
    const struct
    {
        QDateTime when;
        const char* stamp;
    } cases[] = {
        {QDateTime(QDate(2016, 4, 5), QTime(17, 20, 6)), "20164517206"},
        {QDateTime(QDate(2017, 1, 1), QTime(9, 5, 3)), "201711953"},
        {QDateTime(QDate(2020, 12, 31), QTime(0, 0, 0)), "20201231000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinBackup::stamp(c.when), QString::fromLatin1(c.stamp));
}

TEST_F(BackupEditTest, BackupCountsWhatItCopiedAndNamesWhatItCouldNot)
{
    makeApp();
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip"), QStringLiteral("d.zip"),
          QStringLiteral("e.zip")});
    // The row stays while its archive is gone, so five rows give four copies and one name in the
    // report.
    QFile::remove(GameFolder::archivePath(gameDir, QStringLiteral("c.zip")));
    const QString target = m_tmp.filePath(QStringLiteral("backups"));
    QDir().mkpath(target);
    // The folder dialog takes its answer from this queue. Nothing is queued for the question
    // before it, which counts as a yes.
    prompter.folders.enqueue(target);
    backup();

    // The digits equal the first stamp case above, so the job has to see the fixture's fixed time
    // and not the real clock.
    EXPECT_EQ(folder, QDir(target).filePath(QStringLiteral("[QUILLMARK]20164517206")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("e.zip"))));
    // The calls come in a fixed order: the question, the folder dialog, then the report.
    ASSERT_EQ(prompter.calls.size(), 3);
    EXPECT_EQ(prompter.calls[0].text, QStringLiteral("请确认是否进行一键备份。"));
    EXPECT_EQ(prompter.calls[1].caption, QStringLiteral("请选择备份文件保存目录。"));
    EXPECT_EQ(prompter.calls[2].caption, QStringLiteral("QuillMark"));
    EXPECT_EQ(prompter.calls[2].text,
              QStringLiteral("一共备份4个皮肤，保存位置为") + QDir::toNativeSeparators(folder) +
                  QStringLiteral("\r\n以下皮肤文件未能备份（文件不存在或无法复制）：\r\nc.zip\r\n"));
    EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("你已成功备份4个皮肤，详情请自行查看。")});
    // The final empty status clears the status text once the job is over.
    EXPECT_EQ(ui.statuses, (QStringList{QStringLiteral("正在备份"), QStringLiteral("备份成功"), QString()}));
    EXPECT_EQ(desktop.folders, QStringList{folder});
}

TEST_F(BackupEditTest, BackupRefusals)
{
    makeApp();
    // With both rows and game folder missing, the message about rows shows which check comes
    // first.
    app->setGameDir(QString());
    backup(); // no rows (told before the missing game folder)
    seed({QStringLiteral("a.zip")});
    backup(); // no game folder
    app->setGameDir(gameDir);
    // Used up by the next run alone. The runs after it find the queue empty and get a yes again.
    prompter.answers.enqueue(false);
    backup(); // answered No
    backup(); // folder dialog cancelled
    prompter.folders.enqueue(m_tmp.filePath(QStringLiteral("nowhere")));
    backup(); // not a folder
    // Five runs leave seven texts: one each for the first three, then two each for the cancelled
    // dialog and the missing folder, which ask first and refuse afterwards. Both of those end in
    // the same message.
    EXPECT_EQ(prompter.texts(),
              (QStringList{
                  QStringLiteral("你未挂载任何皮肤，无法进行一键备份。"),
                  QStringLiteral("未设置英雄联盟游戏目录，请先在「偏好设置」→「路径设置」中选择游戏路径。"),
                  QStringLiteral("请确认是否进行一键备份。"), QStringLiteral("请确认是否进行一键备份。"),
                  QStringLiteral("你选择的目录不可用，请重试。"), QStringLiteral("请确认是否进行一键备份。"),
                  QStringLiteral("你选择的目录不可用，请重试。")}));
    EXPECT_TRUE(desktop.folders.isEmpty());
    EXPECT_TRUE(ui.toasts.isEmpty());
}

TEST_F(BackupEditTest, EditorShowsTheRowAndWhetherItsArchiveExists)
{
    makeApp();
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip")});
    QFile::remove(GameFolder::archivePath(gameDir, QStringLiteral("b.zip")));
    // view() reads the row by index and looks for its archive on disk, so a row whose file is gone
    // can still be shown.
    const EntryEdit::View present = EntryEdit::view(*app, 0);
    EXPECT_EQ(present.fileName, QStringLiteral("a.zip"));
    EXPECT_EQ(present.existenceText, QStringLiteral("文件存在正常"));
    EXPECT_EQ(present.picturePath, QDir(runDir).filePath(QStringLiteral("AvatarSkins/a.zip/a.zip.png")));
    EXPECT_EQ(EntryEdit::view(*app, 1).existenceText, QStringLiteral("文件不存在，建议删除"));
}

TEST_F(BackupEditTest, SavingTheHeroName)
{
    makeApp();
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")});
    const QList<MountRecord> before = recordsOnDisk();

    // A name of spaces counts as empty. The check doesn't trim what is stored, as the save further
    // down keeps its outer spaces.
    EXPECT_EQ(EntryEdit::save(*app, 2, QStringLiteral("   ")), EntryEdit::SaveResult::EmptyName);
    EXPECT_EQ(EntryEdit::save(*app, 2, QString()), EntryEdit::SaveResult::EmptyName);
    // Saving the name already there writes nothing and shows no message, which is why two texts
    // are expected below and not three.
    EXPECT_EQ(EntryEdit::save(*app, 2, app->skins().record(2).heroName), EntryEdit::SaveResult::Unchanged);
    EXPECT_EQ(recordsOnDisk(), before);
    EXPECT_EQ(prompter.texts(), QStringList(2, QStringLiteral("编辑框不得为空。")));
    EXPECT_EQ(prompter.calls[0].caption, QStringLiteral("Quillmark"));

    prompter.calls.clear();
    EXPECT_EQ(EntryEdit::save(*app, 1, QStringLiteral(" 阿狸 ")), EntryEdit::SaveResult::Saved);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("信息修改成功。")});
    // The expected records are the old ones with one field replaced, so a save that touched
    // another row or field would fail.
    QList<MountRecord> expected = before;
    expected[1].heroName = QStringLiteral(" 阿狸 ");
    EXPECT_EQ(recordsOnDisk(), expected) << "field 1 of record 2 and nothing else";
    expectInStep();
}

TEST_F(BackupEditTest, EditorOpensForOneRowOnly)
{
    makeApp();
    // No rows are seeded, yet row 3 is accepted: the rule looks at how many rows are selected, not
    // at whether they exist.
    EXPECT_TRUE(EntryEdit::mayOpen(*app, {3}));
    EXPECT_FALSE(EntryEdit::mayOpen(*app, {1, 3}));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请选择单独一个项目编辑。")});
}

TEST_F(BackupEditTest, DoubleClickRevealsTheCurrentRowsArchive)
{
    makeApp();
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")});
    // An empty selection returns false and reveals nothing, so the later check finds a single
    // path.
    EXPECT_FALSE(ListBehaviour::revealCurrent(*app, {}));
    // The last index given is the current row, so {2, 1} reveals row 1, b.zip.
    EXPECT_TRUE(ListBehaviour::revealCurrent(*app, {2, 1}));
    EXPECT_EQ(desktop.revealed, QStringList{GameFolder::archivePath(gameDir, QStringLiteral("b.zip"))});
}

// The panel goes 10 right of and below the pointer, held to at most 516 and 385. From (506, 375)
// it lands exactly on that limit; from (507, 376) the sum (517, 386) is cut back to it.
TEST(ListBehaviour, PanelPlacementStaysInsideTheList)
{
    const struct
    {
        QPoint pointer, expected;
    } cases[] = {
        {{100, 100}, {110, 110}}, {{530, 100}, {516, 110}}, {{506, 375}, {516, 385}},
        {{507, 376}, {516, 385}}, {{20, 460}, {30, 385}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListBehaviour::panelPosition(c.pointer), c.expected)
            << c.pointer.x() << ',' << c.pointer.y();
}

TEST_F(BackupEditTest, FirstPanelButtonCaption)
{
    makeApp();
    seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")}, false);
    editRecord(1, MountRecordFile::Status, MountRecord::StatusDisabled);
    // A status that is neither enabled nor disabled is treated as not enabled, so the caption
    // offers to enable the row.
    editRecord(2, MountRecordFile::Status, QStringLiteral("其他"));
    EXPECT_EQ(ListBehaviour::toggleCaption(app->skins(), {0}), QStringLiteral("停用"));
    EXPECT_EQ(ListBehaviour::toggleCaption(app->skins(), {1}), QStringLiteral("启用"));
    EXPECT_EQ(ListBehaviour::toggleCaption(app->skins(), {2}), QStringLiteral("启用"));
    // With one enabled and one disabled row selected, neither single caption would fit, so the
    // combined one is expected.
    EXPECT_EQ(ListBehaviour::toggleCaption(app->skins(), {0, 1}), QStringLiteral("启/停"));
}
