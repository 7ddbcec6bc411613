/*
 * Drives the real main window over the real engine library, with prompts answered by script. Every
 * test starts on the list page with three rows, the middle one disabled, and either calls the
 * window's own functions or sends it mouse and drop events. Work started this way goes on while
 * the event loop runs, so a test waits for the window to be free, or for the report, before it
 * looks at the result. Checks then compare labels and row panel with the app's rows and the record
 * file. Row numbers given to select() are those of the filtered view, while selectedRows() answers
 * with store rows.
 */
#include "common/ui/apptranslation.h"
#include "quillmark/kit/droppedfiles.h"
#include "quillmark/kit/showtoast.h"
#include "quillmark/library/listjob.h"
#include "quillmark/library/mountedskinmodel.h"
#include "quillmark/library/skinfiltermodel.h"
#include "quillmark/library/widgets/archivelistviewer.h"
#include "quillmark/library/widgets/entryeditordialog.h"
#include "quillmark/library/widgets/jobprogressstrip.h"
#include "quillmark/library/widgets/mainwindow.h"
#include "tests/quillmark/library/libraryfixture.h"
#include "tests/support/testenv.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTreeView>

using namespace qmk;
using namespace quillmark;

class MainWindowTest : public LibraryFixture
{
protected:
    // The rows have to exist before the window is built, and the app before the rows, so the order
    // matters. The window itself is not shown; tests that need real mouse input call show().
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeApp();
        seed({QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")});
        // Changes the status in the record only; b.zip stays in the game's list file.
        editRecord(1, MountRecordFile::Status, MountRecord::StatusDisabled);
        window = std::make_unique<MainWindow>(*app);
        window->showListPage();
    }
    void TearDown() override
    {
        // The window goes while the app it was built over still exists. Any toast is closed as
        // well, so that it does not last into the next test.
        window.reset();
        CloseToast();
    }
    // Replaces the selection: it is cleared first and each row is then added whole. An empty list
    // leaves nothing selected.
    void select(const QList<int>& rows)
    {
        QItemSelectionModel* selection = window->skinList()->selectionModel();
        selection->clearSelection();
        for (int r : rows)
            selection->select(window->skinList()->model()->index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, LayoutOfTheWindowAndTheList)
{
    EXPECT_EQ(window->size(), QSize(600, 500));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QuillMark"));
    QTreeView* list = window->skinList();
    EXPECT_EQ(list->geometry(), QRect(15, 29, 568, 376));
    // The fifth column has width 0: it is in the model but not to be seen.
    const int widths[] = {100, 200, 200, 50, 0};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(list->header()->sectionSize(c), widths[c]) << c;
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(window->rowPanel()->size(), QSize(80, 111));
    // isVisibleTo tells whether the panel would show if the window did. Plain isVisible would be
    // false for every child here, as the window is not on screen.
    EXPECT_FALSE(window->rowPanel()->isVisibleTo(window.get()));
    EXPECT_EQ(window->launcherCombo()->count(), 3);
    EXPECT_EQ(window->launcherCombo()->itemText(2), QStringLiteral("多玩盒子"));
}

TEST_F(MainWindowTest, RightClickPlacesThePanelInsideItsBounds)
{
    select({0});
    // The panel goes 10 pixels right of and below the pointer, held to at most 516 and 385. (540,
    // 100) would give 550 and is cut to 516, while y stays 110; (530, 420) is cut both ways. With
    // the panel 80 wide and 111 high, its far corner then lies at (596, 496), inside the 600 by
    // 500 window.
    const struct
    {
        QPoint pointer, expected;
    } cases[] = {{{100, 100}, {110, 110}}, {{540, 100}, {516, 110}}, {{530, 420}, {516, 385}}};
    for (const auto& c : cases) {
        window->listRightClicked(c.pointer);
        EXPECT_TRUE(window->rowPanel()->isVisibleTo(window.get()));
        EXPECT_EQ(window->rowPanel()->pos(), c.expected);
    }
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("共3条，选中1条"));

    window->listLeftClicked();
    EXPECT_FALSE(window->rowPanel()->isVisibleTo(window.get()));

    select({});
    // Shown by hand first, so that the check proves the right click hides it and not merely that
    // it was hidden before.
    window->rowPanel()->show();
    window->listRightClicked({100, 100});
    EXPECT_FALSE(window->rowPanel()->isVisibleTo(window.get())) << "no current row: hidden";
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("共3条，选中0条"));
}

TEST_F(MainWindowTest, ClicksCountTheSelectionTheListEndsWith)
{
    // Clicks are aimed by the position of the rows, so the window has to be on screen and laid
    // out.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QWidget* viewport = window->skinList()->viewport();
    const QPoint row0 = window->skinList()->visualRect(window->skinList()->model()->index(0, 1)).center();
    // A point 20 pixels above the bottom of the viewport, well below the three rows.
    const QPoint empty(row0.x(), viewport->height() - 20);
    const auto click = [&](Qt::MouseButton button, const QPoint& at) {
        QTest::mouseClick(viewport, button, {}, at);
        // Lets work that the click has queued run before the checks.
        QCoreApplication::processEvents();
    };

    // A click on one of two selected rows leaves that row alone selected.
    select({0, 1});
    // The view leaves a selection of several rows alone on the press and narrows it to the clicked
    // row only on release. A count taken on the press would still say 2.
    click(Qt::LeftButton, row0);
    EXPECT_EQ(window->selectedRows(), QList<int>{0});
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("共3条，选中1条"));

    // A right click on empty space deselects: no panel, nothing counted.
    click(Qt::RightButton, empty);
    // The click lands on no row and so ends with an empty selection, which is why the panel stays
    // hidden.
    EXPECT_TRUE(window->selectedRows().isEmpty());
    EXPECT_FALSE(window->rowPanel()->isVisibleTo(window.get()));
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("共3条，选中0条"));

    // A right click on a row selects it and shows the panel beside the pointer.
    click(Qt::RightButton, row0);
    EXPECT_EQ(window->selectedRows(), QList<int>{0});
    EXPECT_TRUE(window->rowPanel()->isVisibleTo(window.get()));
    // The click was made in viewport coordinates but the panel is placed in those of the window,
    // hence the mapping before the 10 pixels are added.
    EXPECT_EQ(window->rowPanel()->pos(), viewport->mapTo(window.get(), row0) + QPoint(10, 10));

    // A left click on empty space hides it and counts nothing selected.
    click(Qt::LeftButton, empty);
    EXPECT_FALSE(window->rowPanel()->isVisibleTo(window.get()));
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("共3条，选中0条"));
}

TEST_F(MainWindowTest, FirstPanelButtonCaptionAndReEnabling)
{
    // The caption names what the button will do, not the present state: the enabled row 0 offers
    // 停用 and the disabled row 1 offers 启用. Rows 0 and 2 are both enabled and still get 启/停, so
    // with several rows selected the caption does not depend on their statuses agreeing.
    const struct
    {
        QList<int> rows;
        const char* caption;
    } cases[] = {{{0}, "停用"}, {{1}, "启用"}, {{0, 2}, "启/停"}};
    for (const auto& c : cases) {
        select(c.rows);
        // The state a started toggle leaves the panel in; without this step the check below would
        // pass on a panel that was never disabled.
        window->rowPanel()->setEnabled(false);
        window->listRightClicked({50, 50});
        EXPECT_EQ(window->rowPanelButton(0)->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(window->rowPanel()->isEnabled()) << "a right click enables it again";
    }
}

TEST_F(MainWindowTest, TogglingFromThePanelChangesTheRowAndHidesThePanel)
{
    select({0});
    window->listRightClicked({50, 50});
    window->rowPanelButton(0)->click();
    // The condition is tested at once, so this relies on the click having marked the window busy
    // before it returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isBusy(); }, 5000));
    EXPECT_EQ(app->skins().record(0).status, MountRecord::StatusDisabled);
    expectInStep();
    EXPECT_FALSE(window->rowPanel()->isVisibleTo(window.get()));
    // Hidden and disabled: the panel takes no input again until the next right click.
    EXPECT_FALSE(window->rowPanel()->isEnabled());
}

TEST_F(MainWindowTest, InputIsKeptAwayWhileBusy)
{
    QPushButton* clear = nullptr;
    // The button is found by its caption, so a changed caption fails at the assertion below and
    // not with a null pointer.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("一键清除"))
            clear = b;
    ASSERT_TRUE(clear);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->setBusy(true);
    // Queued before the first click. That click must not reach the button, so the answer is still
    // there for the second one, which then declines and starts no job.
    prompter.answers.enqueue(false);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(prompter.calls.isEmpty());
    window->setBusy(false);
    QTest::mouseClick(clear, Qt::LeftButton);
    // Exactly one question: the click made while busy was dropped and not kept for later.
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("请确认是否进行一键清除，建议事先备份皮肤文件。")});
}

TEST_F(MainWindowTest, EditorShowsTheCurrentRowAndSavesTheHeroName)
{
    select({2});
    window->listRightClicked({50, 50});
    // Built directly for row 2 and saved by a call, so no modal dialog has to be run.
    EntryEditorDialog editor(*app, 2, window.get());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("编辑"));
    EXPECT_EQ(editor.size(), QSize(490, 270));
    EXPECT_EQ(editor.heroNameBox()->text(), app->skins().record(2).heroName);
    editor.heroNameBox()->setText(QStringLiteral("阿狸"));
    editor.save();
    EXPECT_EQ(app->skins().record(2).heroName, QStringLiteral("阿狸"));
    expectInStep();

    // Two rows are selected, so the window asks for a single one and opens no editor.
    select({0, 1});
    window->openEntryEditor();
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("请选择单独一个项目编辑。"));
}

TEST_F(MainWindowTest, ArchiveListViewerShowsTheListOrRefusesWithoutGameFolder)
{
    window->openArchiveListViewer();
    ASSERT_TRUE(window->archiveListViewer());
    EXPECT_EQ(window->archiveListViewer()->windowTitle(),
              QDir::toNativeSeparators(GameFolder::listPath(gameDir)));
    EXPECT_EQ(window->archiveListViewer()->size(), QSize(436, 484));
    // A stock name that no test here mounts, so the text really comes from the game's list file.
    EXPECT_TRUE(window->archiveListViewer()->text().contains(QStringLiteral("Yasuo.zip")));
    window->closeArchiveListViewer();
    // Objects given to deleteLater are deleted only when this event is delivered. Sending it by
    // hand makes that happen now, so the window can be seen to have let go of its viewer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->archiveListViewer());

    // Without a game folder there is no list to show: no viewer is made and the user is told where
    // to set the path.
    app->setGameDir(QString());
    window->openArchiveListViewer();
    EXPECT_FALSE(window->archiveListViewer());
    EXPECT_EQ(prompter.texts().last(),
              QStringLiteral("未设置英雄联盟游戏目录，请先在「偏好设置」→「路径设置」中选择游戏路径。"));
}

TEST_F(MainWindowTest, ClosePictureClosesUnlessSomeoneHandlesIt)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    int handled = 0;
    // While something is connected to this signal the picture only emits it, and the window stays
    // open. Once disconnected, the same click closes the window.
    auto connection = QObject::connect(window.get(), &MainWindow::closePictureClicked, [&] { ++handled; });
    QTest::mouseClick(window->closePicture(), Qt::LeftButton);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(window->isVisible());
    QObject::disconnect(connection);
    QTest::mouseClick(window->closePicture(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, TheSearchBoxFiltersByHeroOrFileNameAndActionsReachTheRightRows)
{
    // Gives c.zip a name with Latin and Chinese parts. It also loses the seeded 英雄, which is why
    // that search finds only the other two.
    editRecord(2, MountRecordFile::HeroName, QStringLiteral("Ahri 九尾妖狐"));
    // B.ZIP finds b.zip, so case does not count, and spaces around the typed text are ignored. An
    // empty box shows everything, and text without a match shows no row.
    const struct
    {
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"", {QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip")}},
        {"B.ZIP", {QStringLiteral("b.zip")}},
        {"九尾", {QStringLiteral("c.zip")}},
        {"  ahri ", {QStringLiteral("c.zip")}},
        {"英雄", {QStringLiteral("a.zip"), QStringLiteral("b.zip")}},
        {"启用", {}}, // the status column is not searched
        {"zzz", {}},
    };
    // The model the view shows, so its row count and row numbers follow the filter.
    QAbstractItemModel* shown = window->skinList()->model();
    for (const auto& c : cases) {
        window->searchBox()->setText(QString::fromUtf8(c.typed));
        QStringList names;
        for (int r = 0; r < shown->rowCount(); ++r)
            names << shown->index(r, MountedSkinModel::FileColumn).data().toString();
        EXPECT_EQ(names, c.shown) << c.typed;
    }

    // The one row shown is the store's third: removing it from the filtered view removes c.zip.
    window->searchBox()->setText(QStringLiteral("九尾"));
    // Row 0 of the filtered view is c.zip, which is row 2 of the store. A removal that used the
    // view's number would delete a.zip.
    select({0});
    EXPECT_EQ(window->selectedRows(), QList<int>{2});
    // No answer is queued, and the prompter then says yes to the confirmation.
    window->startRemoval();
    // Waits for the row to have gone as well as for the window to be free, since being free alone
    // could also be the state before the job begins.
    QTest::qWaitFor([&] { return !window->isBusy() && app->skins().rowCount() == 2; }, 10000);
    EXPECT_EQ(rowFileNames(), (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.zip")}));
    expectInStep();
}

TEST_F(MainWindowTest, DroppedArchivesAreMountedFromEitherPage)
{
    const QString d = skin(QStringLiteral("d.zip"));
    const QString e = skin(QStringLiteral("e.zip"), QStringLiteral("Garen"));
    QMimeData data;
    // Two archives among a folder and a web address. Only local files are kept, in the order they
    // were dropped.
    data.setUrls({QUrl::fromLocalFile(d), QUrl::fromLocalFile(sources),
                  QUrl(QStringLiteral("https://example.invalid/x.zip")), QUrl::fromLocalFile(e)});
    EXPECT_EQ(droppedFiles(&data), (QStringList{d, e}));
    QMimeData text;
    text.setText(QStringLiteral("a.zip"));

    for (const int page : {MainWindow::HomePage, MainWindow::ListPage}) {
        SCOPED_TRACE(page);
        // A report left over from the pass before would end the wait below at once, before this
        // drop has been handled.
        prompter.calls.clear();
        page == MainWindow::HomePage ? window->showHomePage() : window->showListPage();
        // Plain text is turned away even though it reads like an archive name: what counts is the
        // kind of data.
        QDragEnterEvent refused(QPoint(300, 250), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &refused);
        EXPECT_FALSE(refused.isAccepted()) << "only files are taken";
        // Enter and drop are sent straight to the window, so no real drag by the pointer is
        // needed.
        QDragEnterEvent enter(QPoint(300, 250), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(300, 250), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Waits for the report and not for the window to be free. The caption matters, because in
        // the second pass questions about replacing an archive come before the report.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !prompter.calls.isEmpty() &&
                       prompter.calls.last().caption == QStringLiteral("引擎反馈结果");
            },
            10000));
        EXPECT_FALSE(window->isBusy());
        // Both passes report two successes: a replacement counts as a mount too.
        EXPECT_TRUE(prompter.calls.last().text.startsWith(QStringLiteral("共挂载2个皮肤文件，挂载成功2个")));
        prompter.calls.clear();
    }
    // The first drop mounts both; the second offers each as a replacement (answered yes).
    EXPECT_EQ(rowFileNames(),
              (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.zip"), QStringLiteral("c.zip"),
                           QStringLiteral("d.zip"), QStringLiteral("e.zip")}));
    EXPECT_EQ(window->currentPage(), int(MainWindow::ListPage));
    expectInStep();
}

TEST_F(MainWindowTest, TheProgressStripNamesTheArchiveAndItsCancelButtonWorksWhileBusy)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The engine's step of each mount waits here, on the worker thread, until the test lets it go.
    QSemaphore gate;
    app->store().setStepHook([&] {
        // The hook may also be called on the window's own thread, which must not block or the test
        // could neither paint nor click. The limit of ten seconds keeps a failing test from
        // hanging for good.
        if (QThread::currentThread() != qApp->thread())
            gate.tryAcquire(1, 10000);
    });
    window->mountDropped(
        {skin(QStringLiteral("d.zip")), skin(QStringLiteral("e.zip")), skin(QStringLiteral("f.zip"))});
    JobProgressStrip* strip = window->progressStrip();
    ASSERT_TRUE(strip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->isVisible(); }, 10000));
    // The first of three archives is in hand and held at the gate, so this line cannot change
    // while it is read.
    EXPECT_EQ(strip->text(), JobProgressStrip::lineText(1, 3, QStringLiteral("d.zip")));
    EXPECT_TRUE(window->isBusy());
    // Clicked before the gate opens, so the request is in place while d.zip is still being
    // mounted. The window is busy at this point, yet this one button has to work.
    QTest::mouseClick(strip->cancelButton(), Qt::LeftButton);
    // One permit for each archive, so that no mount would have to wait out its time limit.
    gate.release(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isBusy(); }, 10000));
    // Taken off before `gate`, which the hook refers to, goes out of scope.
    app->store().setStepHook({});
    EXPECT_FALSE(strip->isVisible());
    // The three seeded rows and d.zip: the mount in hand is completed, while e.zip and f.zip are
    // not begun and are named in the report.
    EXPECT_EQ(app->skins().rowCount(), 4);
    expectInStep();
    EXPECT_TRUE(
        prompter.calls.last().text.endsWith(ListJob::notDoneText(QStringLiteral("e.zip\r\nf.zip\r\n"))));
}

// With the English catalog installed, a window made afterwards speaks English; a stored status
// stays Chinese in the record while the list shows it translated.
TEST_F(MainWindowTest, SpeaksEnglishWithTheEnglishCatalog)
{
    const AppTranslation english(QStringLiteral("quillmark"), AppTranslation::English,
                                 TestEnv::binaryDir() + QStringLiteral("/i18n"));
    // Without the catalog the texts would stay Chinese and the checks below would fail without
    // showing the cause.
    ASSERT_TRUE(english.catalogLoaded());
    MainWindow translated(*app);
    EXPECT_EQ(translated.searchBox()->placeholderText(), QStringLiteral("Search hero or file name"));
    QStringList buttons;
    for (QPushButton* b : translated.findChildren<QPushButton*>())
        buttons << b->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Clear all"))) << buttons.join(',').toStdString();
    QAbstractItemModel* model = translated.skinList()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Hero"));
    // The cell shows the translated word while the record keeps the Chinese one, as checked below.
    // Writing the shown text back would put a status into the file that no longer matches the
    // constant.
    EXPECT_EQ(model->index(1, MountedSkinModel::StatusColumn).data().toString(), QStringLiteral("Disabled"));
    EXPECT_EQ(model->index(0, MountedSkinModel::StatusColumn).data().toString(), QStringLiteral("Enabled"));
    EXPECT_EQ(app->skins().record(1).status, MountRecord::StatusDisabled);
    // The constant itself must not follow the language: it is what is stored and compared, so
    // records have to mean the same under either catalog.
    EXPECT_EQ(MountRecord::StatusDisabled, QStringLiteral("停用"));
}
