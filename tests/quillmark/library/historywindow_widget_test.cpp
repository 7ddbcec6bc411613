// The history window: the journal newest first, undo of the last change and a return to before
// a selected change, both going through the store.
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/widgets/historywindow.h"
#include "tests/quillmark/library/libraryfixture.h"

#include "quillmark/library/storetexts.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace qmk;
using namespace quillmark;

namespace {
class HistoryWindowTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        seed({QStringLiteral("a.zip"), QStringLiteral("b.zip")});
    }
};

TEST_F(HistoryWindowTest, ListsNewestFirstAndUndoes)
{
    MountedSkins& store = app->store();
    store.beginAction(QStringLiteral("删除"));
    ASSERT_TRUE(store.remove(0));
    store.endAction();
    ASSERT_TRUE(store.setEnabled(0, false));

    HistoryWindow window(store, prompter, qint64(100) << 20);
    const QStringList rows = window.rowTexts();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("停用 | b.zip | 成功"))) << rows[0].toStdString();
    // Each row starts with the number that undo results cite.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("#2 | "))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("#1 | "))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral("删除 | a.zip | 成功"))) << rows[1].toStdString();

    // The undo runs with the window's event loop turning: the result comes with undoFinished().
    QSignalSpy finished(&window, &HistoryWindow::undoFinished);
    window.undoLast();
    EXPECT_TRUE(window.undoRunning());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    EXPECT_EQ(store.at(0).status, MountRecord::StatusEnabled);
    ASSERT_EQ(window.rowTexts().size(), 3);
    EXPECT_TRUE(window.rowTexts()[0].contains(QStringLiteral("撤销：停用")))
        << window.rowTexts()[0].toStdString();
    EXPECT_TRUE(window.rowTexts()[0].contains(QStringLiteral("撤销了 #2")))
        << window.rowTexts()[0].toStdString();

    // Back to before the removal: select it (now the last row) and confirm.
    window.list()->setCurrentItem(window.list()->topLevelItem(2));
    prompter.answers << true;
    window.undoBackToSelected();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    EXPECT_EQ(rowFileNames(), (QStringList{QStringLiteral("b.zip"), QStringLiteral("a.zip")}));
    EXPECT_TRUE(inGame(QStringLiteral("a.zip")));
    expectInStep();
    EXPECT_EQ(prompter.calls.size(), 1) << "one question, no failure message";
}
TEST_F(HistoryWindowTest, ToggleSaysWhichHappenedAndUndoIsOfferedOnlyWhenPossible)
{
    MountedSkins& store = app->store();
    store.beginAction(StoreTexts::ActionToggle);
    ASSERT_TRUE(store.setEnabled(0, false));
    store.endAction();
    {
        HistoryWindow window(store, prompter, qint64(100) << 20);
        EXPECT_TRUE(window.rowTexts()[0].contains(QStringLiteral(" | 停用 | a.zip")))
            << window.rowTexts()[0].toStdString();
        auto* undo = window.findChild<QPushButton*>(QStringLiteral("undoLast"));
        ASSERT_NE(undo, nullptr);
        EXPECT_TRUE(undo->isEnabled());
    }

    // A repair that dropped a vanished archive's record cannot be undone: the button says why.
    ChangeJournal& journal = store.journal();
    const qint64 batch = journal.addBatch(QStringLiteral("2016年4月5日17时"), StoreTexts::ActionRepair);
    ASSERT_NE(batch, 0);
    ChangeJournal::Intent drop;
    drop.batch = batch;
    drop.kind = ChangeJournal::Kind::Drop;
    drop.file = QStringLiteral("gone.zip");
    drop.state = ChangeJournal::State::Done;
    ASSERT_NE(journal.addIntent(drop), 0);
    HistoryWindow window(store, prompter, qint64(100) << 20);
    auto* undo = window.findChild<QPushButton*>(QStringLiteral("undoLast"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), StoreTexts::CannotUndoDrop().arg(QStringLiteral("gone.zip")));
}
} // namespace
