// The main window's drops and keys.
#include "quillmark/kit/droppedfiles.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/widgets/mainwindow.h"
#include "tests/quillmark/library/libraryfixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace qmk;
using namespace quillmark;

namespace {

// Every test starts from a shown list page with two mounted skins, a.zip in row 0 and b.zip in row
// 1, and the row numbers used below rely on that order. The skins are seeded before the window is
// built, so the window opens on a filled list.
class MainWindowInputTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        seed({QStringLiteral("a.zip"), QStringLiteral("b.zip")});
        window = std::make_unique<MainWindow>(*app);
        window->showListPage();
    }
    // The window was built on a reference to *app, so it goes first, while the app still exists.
    // Closing the toast afterwards keeps one raised by this test from reaching the next.
    void TearDown() override
    {
        window.reset();
        CloseToast();
    }
    // The content is never a zip archive, whatever suffix the name has, so a file made here can
    // only be accepted on the strength of its name.
    QString plainFile(const QString& name)
    {
        const QString path = QDir(sources).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a skin");
        return path;
    }
    // Both events are delivered synchronously, and the mime data lives on this stack frame, so the
    // window must have taken the paths by the time the drop returns. What it does with them may
    // come later, which is why the callers wait for a signal or a prompt.
    void drop(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        // As a real drag does: it enters the window before it is dropped.
        QDragEnterEvent enter(QPoint(300, 250), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(300, 250), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        EXPECT_TRUE(event.isAccepted());
    }
    std::unique_ptr<MainWindow> window;
};

// Only the last suffix decides, and case does not matter: a.ZIP is a skin, v.SOU a pack, but
// x.zip.txt counts as txt and a file named just "zip" has no suffix at all. Within a group the
// dropped order is kept.
TEST(DroppedFiles, SortedBySuffixInAnyCase)
{
    const DroppedKinds kinds =
        sortDropped({QStringLiteral("/d/a.ZIP"), QStringLiteral("/d/m.map"), QStringLiteral("/d/v.SOU"),
                     QStringLiteral("/d/x.zip.txt"), QStringLiteral("/d/zip"), QStringLiteral("/d/b.zip")});
    EXPECT_EQ(kinds.skins, (QStringList{QStringLiteral("/d/a.ZIP"), QStringLiteral("/d/b.zip")}));
    EXPECT_EQ(kinds.packs, (QStringList{QStringLiteral("/d/m.map"), QStringLiteral("/d/v.SOU")}));
    EXPECT_EQ(kinds.others, (QStringList{QStringLiteral("/d/x.zip.txt"), QStringLiteral("/d/zip")}));
}

TEST_F(MainWindowInputTest, APackDroppedAloneGoesToThePackManagerAndIsNotMounted)
{
    // The spy has to exist before the drop, or an emission during the drop itself would be missed.
    QSignalSpy packs(window.get(), &MainWindow::packFilesDropped);
    const QString map = plainFile(QStringLiteral("island.map"));
    drop({map});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !packs.isEmpty(); }, 5000));
    // First emission, first argument: the signal carries the whole list of pack paths in one go.
    EXPECT_EQ(packs.at(0).at(0).toStringList(), QStringList{map});
    EXPECT_TRUE(prompter.calls.isEmpty());
    EXPECT_EQ(rowFileNames(), (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.zip")}));
}

// A pack that comes together with a skin is not handed to the pack manager. It is listed with the
// other files left out, and the mount then goes on with d.zip alone.
TEST_F(MainWindowInputTest, OnlyZipArchivesAreMountedAndTheRestIsNamed)
{
    QSignalSpy packs(window.get(), &MainWindow::packFilesDropped);
    const QString d = skin(QStringLiteral("d.zip"));
    const QString map = plainFile(QStringLiteral("island.map"));
    const QString text = plainFile(QStringLiteral("notes.txt"));
    drop({map, d, text});
    // The report is the last prompt of a mount, so its caption marks the end of the run. Waiting
    // for just any prompt would stop at the message about the files left out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !prompter.calls.isEmpty() &&
                   prompter.calls.last().caption == LibraryTexts::ReportCaption();
        },
        10000));
    EXPECT_TRUE(packs.isEmpty());
    // With a single prompt, first() and last() would be the same call, and the checks below would
    // read the report instead of the message before it.
    ASSERT_GE(prompter.calls.size(), 2);
    EXPECT_TRUE(prompter.calls.first().text.contains(QDir::toNativeSeparators(map)));
    EXPECT_TRUE(prompter.calls.first().text.contains(QDir::toNativeSeparators(text)));
    EXPECT_FALSE(prompter.calls.first().text.contains(QStringLiteral("d.zip")));
    EXPECT_EQ(rowFileNames(),
              (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("d.zip")}));
}

TEST_F(MainWindowInputTest, NothingButOtherFilesMountsNothing)
{
    QSignalSpy packs(window.get(), &MainWindow::packFilesDropped);
    drop({plainFile(QStringLiteral("x.rar"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.calls.isEmpty(); }, 5000));
    // The prompt alone does not prove that the drop is finished. A further turn of the event loop
    // gives a second prompt or a late mount the chance to show up and fail the counts below.
    QTest::qWait(50);
    EXPECT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls.first().icon, Prompter::Icon::Warning);
    EXPECT_TRUE(packs.isEmpty());
    EXPECT_EQ(app->skins().rowCount(), 2);
    EXPECT_FALSE(QDir(GameFolder::gameSubDir(gameDir)).exists(QStringLiteral("x.rar")));
}

TEST_F(MainWindowInputTest, DeleteKeyAsksAsThePanelDoesAndRemovesTheSelection)
{
    window->show();
    // Key events go to the list as in real use only once the window is on screen, hence the wait
    // before the focus is set.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTreeView* list = window->skinList();
    list->setFocus();
    // Without a selection the key does nothing.
    list->selectionModel()->clearSelection();
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::qWait(20);
    EXPECT_TRUE(prompter.calls.isEmpty());

    // Row 1 is b.zip; the Rows flag selects all its columns, as a click in the list would.
    list->selectionModel()->select(list->model()->index(1, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    prompter.answers.enqueue(false);
    QTest::keyClick(list, Qt::Key_Delete);
    // isBusy() is also false before the key has been handled, so the wait asks for the prompt as
    // well. The refusal must leave both rows in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isBusy() && !prompter.calls.isEmpty(); }, 5000));
    EXPECT_EQ(prompter.calls.first().text, LibraryTexts::AskRemove());
    EXPECT_EQ(app->skins().rowCount(), 2);

    // Dropping the first question makes first() below mean the one asked by the second key press.
    // That press relies on the selection having survived the refusal.
    prompter.calls.clear();
    prompter.answers.enqueue(true);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isBusy() && app->skins().rowCount() == 1; }, 10000));
    EXPECT_EQ(prompter.calls.first().text, LibraryTexts::AskRemove());
    EXPECT_EQ(rowFileNames(), QStringList{QStringLiteral("a.zip")});
}

} // namespace

namespace {

// The label has to follow three different sources: the selection, the filter and the store.
// countText() takes the total first and the selected number second.
TEST_F(MainWindowInputTest, CountFollowsSelectAllFilterAndMount)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTreeView* list = window->skinList();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window->countLabel()->text(), LibraryTexts::countText(2, 2));

    // A filter that hides a selected row leaves it unselected.
    window->searchBox()->setText(QStringLiteral("a.zip"));
    // The total stays 2 because the filter hides b.zip without unmounting it; the selection drops
    // from 2 to 1.
    EXPECT_EQ(window->countLabel()->text(), LibraryTexts::countText(2, 1));
    window->searchBox()->clear();

    window->mountDropped({skin(QStringLiteral("d.zip"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isBusy() && app->skins().rowCount() == 3; }, 10000));
    // Only the leading part with the total is compared, so the test does not settle how many rows
    // are selected after a mount.
    EXPECT_EQ(window->countLabel()->text().left(QStringLiteral("共3条").size()), QStringLiteral("共3条"));
}

TEST_F(MainWindowInputTest, DisabledRowsAndSameHeroRowsAreMarkedAndExplained)
{
    editRecord(1, MountRecordFile::Status, MountRecord::StatusDisabled);
    // The roles are read through the model the list really shows, so they must also get through
    // whatever stands between it and the store's rows.
    const QAbstractItemModel* model = window->skinList()->model();
    EXPECT_FALSE(model->index(0, 0).data(MountedSkinModel::DisabledRole).toBool());
    EXPECT_TRUE(model->index(1, 0).data(MountedSkinModel::DisabledRole).toBool());
    // The same hero as row 0 and enabled again: both are marked and the tooltip explains it.
    editRecord(1, MountRecordFile::HeroName, app->skins().record(0).heroName);
    editRecord(1, MountRecordFile::Status, MountRecord::StatusEnabled);
    ASSERT_TRUE(model->index(0, 0).data(MountedSkinModel::SameHeroRole).toBool());
    EXPECT_TRUE(
        model->index(0, 1).data(Qt::ToolTipRole).toString().contains(MountedSkinModel::sameHeroLegend()));
    auto* legend = window->findChild<QLabel*>(QStringLiteral("sameHeroLegend"));
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->text(), MountedSkinModel::sameHeroLegend());
}

} // namespace
