#include "common/ui/apptranslation.h"
#include "common/widgets/clicklabel.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testenv.h"
#include "tests/vistrel/support/vistrelfixtures.h"
#include "vistrel/rowlistmodel.h"
#include "vistrel/searchtool.h"
#include "vistrel/vistreltexts.h"
#include "vistrel/widgets/mainwindow.h"
#include "vistrel/widgets/previewbox.h"
#include "vistrel/widgets/reportlist.h"
#include "vistrel/widgets/vistrelstartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace qmk;
using namespace vistrel;

namespace {

// Clicks the greeting away as soon as it is shown (the start waits for it).
void clickGreetingWhenShown()
{
    // The timer polls every 10 ms from whichever event loop is running, including the one of a
    // modal window, so it can click while the start is held up. It has no parent and stays alive
    // until it has clicked once.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(200, 150));
            // Deletion is deferred because this code runs inside the timer's own signal.
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// A RunDir with the maker.ini of the demo, pointing at the given server.
void writeMakerIni(const QString& runDir, const QString& base)
{
    // The template holds `@MAKER@` wherever the server address belongs. The port differs from run
    // to run, so the file has to be written anew for each test.
    QFile in(QDir(TestEnv::sourceDir()).filePath(QStringLiteral("resources/maker.ini.in")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    text.replace("@MAKER@", base.toUtf8());
    QFile out(QDir(runDir).filePath(QStringLiteral("maker.ini")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
}

void saveShot(QWidget* w, const QString& name)
{
    const QString dir = QDir(TestEnv::binaryDir()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name));
}

// Members are destroyed in reverse order, so `startup` goes first, while the prompter and desktop
// it was given, the run folder and the server still exist. Keep it declared last.
class VistrelWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sites.running());
        ASSERT_TRUE(runDir.isValid());
        writeMakerIni(runDir.path(), sites.base());
    }

    // Returns the value that `finished` reported, or an empty optional if the signal didn't come
    // within the default 15 seconds. Tests compare with `std::optional<bool>(false)` to tell a
    // refused start from one that hung.
    std::optional<bool> startProgram()
    {
        startup = std::make_unique<VistrelStartup>(runDir.path(), prompter, desktop);
        std::optional<bool> result;
        QObject::connect(startup.get(), &VistrelStartup::finished, [&](bool ok) { result = ok; });
        // The clicker must be running before the start, since the start doesn't go on until the
        // greeting is clicked.
        clickGreetingWhenShown();
        // Queued with a zero delay, so `start` runs from the event loop inside the wait below and
        // not before that wait begins.
        QTimer::singleShot(0, startup.get(), &VistrelStartup::start);
        VistrelFixtures::waitUntil([&] { return result.has_value(); });
        return result;
    }

    // Waits for the exact count; a list that stops at fewer or more rows runs into the timeout and
    // gives false.
    bool waitRows(ReportList* list, int rows)
    {
        return VistrelFixtures::waitUntil([&] { return list->model()->rowCount() == rows; });
    }

    DemoSites sites;
    QTemporaryDir runDir;
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    std::unique_ptr<VistrelStartup> startup;
};

TEST_F(VistrelWindowTest, StartsOnTheInformationTabWithTheHeroIndexLoading)
{
    ASSERT_EQ(startProgram(), std::optional<bool>(true));
    MainWindow* window = startup->mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QuillMark皮肤搜索工具"));
    EXPECT_EQ(window->size(), QSize(500, 500));
    EXPECT_EQ(window->tabs()->geometry(), QRect(8, 8, 480, 456));
    // Index 4 is the last of the five tabs, the information tab.
    EXPECT_EQ(window->tabs()->currentIndex(), 4);
    const QStringList captions{QStringLiteral("Ttianta皮肤"), QStringLiteral("诗蓝皮肤"),
                               QStringLiteral("电玩巴士皮肤"), QStringLiteral("列表全是空白？"),
                               QStringLiteral("程序信息")};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(window->tabs()->tabText(i), captions.at(i));
    // What can be clicked looks like a link (link colour, underlined); the captions do not.
    const auto links = window->tabs()->findChildren<ClickLabel*>();
    EXPECT_EQ(links.size(), 15);
    for (ClickLabel* l : links) {
        EXPECT_TRUE(l->font().underline()) << l->text().toStdString();
        EXPECT_EQ(l->foregroundRole(), QPalette::Link) << l->text().toStdString();
        EXPECT_EQ(l->font().family(), window->pageLabel()->font().family());
    }
    // The labels above were checked by palette role only. If both roles had the same colour, that
    // check would pass although links looked like plain text.
    EXPECT_NE(window->palette().color(QPalette::Link), window->palette().color(QPalette::WindowText));
    EXPECT_FALSE(window->pageLabel()->font().underline());
    EXPECT_EQ(window->pageLabel()->foregroundRole(), QPalette::WindowText);
    EXPECT_TRUE(VistrelFixtures::waitUntil([&] { return startup->checkingWindow() == nullptr; }));
    EXPECT_TRUE(prompter.calls.isEmpty());
    saveShot(window, QStringLiteral("vistrel-info.png"));

    // Selecting the tab shows its page; the indicator must be hidden again once the ten rows are
    // in.
    window->tabs()->setCurrentIndex(0);
    ASSERT_TRUE(waitRows(window->heroList(), 10));
    EXPECT_FALSE(window->indicator(0)->isVisible());
    EXPECT_EQ(window->heroList()->geometry(), QRect(8, 48, 462, 160));
    EXPECT_TRUE(window->heroList()->isColumnHidden(2));
    EXPECT_EQ(window->heroList()->columnWidth(1), 400);

    // Hero search selects the row; a double-click loads its files.
    window->heroSearchBox()->setText(QStringLiteral("黑暗"));
    // Buttons are found by caption, and the visibility test leaves out those on tabs that aren't
    // in front.
    for (QPushButton* b : window->tabs()->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("搜索") && b->isVisible())
            b->click();
    }
    EXPECT_EQ(window->heroList()->selectedRow(), 1);
    // `visualRect` gives viewport coordinates, so the double-click has to go to the viewport and
    // not to the list. Column 1 is a visible one; column 2 is hidden.
    const QRect row1 = window->heroList()->visualRect(window->heroList()->model()->index(1, 1));
    QTest::mouseDClick(window->heroList()->viewport(), Qt::LeftButton, {}, row1.center());
    ASSERT_TRUE(waitRows(window->skinFileList(), 2));
    saveShot(window, QStringLiteral("vistrel-ttianta.png"));
}

TEST_F(VistrelWindowTest, ShilanAndForumTabsLoadOnSelectionAndPreviewOnClick)
{
    ASSERT_EQ(startProgram(), std::optional<bool>(true));
    MainWindow* window = startup->mainWindow();
    window->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return !window->updateLogBox()->toPlainText().isEmpty(); }));
    // Three line breaks in the plain text mean four lines.
    EXPECT_EQ(window->updateLogBox()->toPlainText().count(QLatin1Char('\n')), 3);

    // The label is looked up by object name, so renaming `price450` in the window breaks this
    // test.
    auto* price = window->tabs()->findChild<ClickLabel*>(QStringLiteral("price450"));
    ASSERT_NE(price, nullptr);
    QTest::mouseClick(price, Qt::LeftButton);
    ASSERT_TRUE(waitRows(window->priceSkinList(), 3));
    const QRect row0 = window->priceSkinList()->visualRect(window->priceSkinList()->model()->index(0, 1));
    QTest::mouseClick(window->priceSkinList()->viewport(), Qt::LeftButton, {}, row0.center());
    ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return window->shilanPreview()->hasPicture(); }));
    saveShot(window, QStringLiteral("vistrel-shilan.png"));

    window->tabs()->setCurrentIndex(2);
    EXPECT_EQ(window->pageLabel()->text(), QStringLiteral("第1页"));
    ASSERT_TRUE(waitRows(window->forumSkinList(), 6));
    // The broken picture (an error page under a picture's name) leaves the preview empty.
    window->forumSkinList()->selectRow(0);
    // Row 0 has to show a picture first. The wait for an empty preview after row 4 would otherwise
    // succeed at once on a box that had never held one.
    startup->tool()->previewClicked(SearchTool::PreviewList::ForumSkins, 0);
    ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return window->dwbusPreview()->hasPicture(); }));
    saveShot(window, QStringLiteral("vistrel-dwbus.png"));
    startup->tool()->previewClicked(SearchTool::PreviewList::ForumSkins, 4);
    ASSERT_TRUE(VistrelFixtures::waitUntil([&] { return !window->dwbusPreview()->hasPicture(); }));
}

TEST_F(VistrelWindowTest, CheckThatFailsShowsTheMessageAndEnds)
{
    // The added line end alone makes the start check fail, although the server is up and the
    // document exists.
    sites.writeBytes(QStringLiteral("vistrel.txt"), "vistrel\r\n");
    ASSERT_EQ(startProgram(), std::optional<bool>(false));
    EXPECT_EQ(startup->mainWindow(), nullptr);
    // The count is asserted before `at(0)`, which must not be called on an empty list.
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls.at(0).text, QStringLiteral("连接到网络失败，请检查网络连接。"));
    EXPECT_EQ(prompter.calls.at(0).icon, Prompter::Icon::Error);
    EXPECT_EQ(prompter.calls.at(0).caption, QStringLiteral("QuillMark"));
}

TEST_F(VistrelWindowTest, CloseAsksFirst)
{
    ASSERT_EQ(startProgram(), std::optional<bool>(true));
    MainWindow* window = startup->mainWindow();
    QSignalSpy closed(window, &MainWindow::closed);
    // Only one answer is queued, a refusal for the first close. The second close finds the queue
    // used up and is expected to go through, and the two recorded calls show that it asked again.
    prompter.answers.enqueue(false);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closed.size(), 0);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed.size(), 1);
    ASSERT_EQ(prompter.calls.size(), 2);
    EXPECT_EQ(prompter.calls.at(0).caption, QStringLiteral("询问"));
    EXPECT_EQ(prompter.calls.at(0).text, QStringLiteral("请确认是否关闭？"));
    EXPECT_EQ(prompter.calls.at(0).icon, Prompter::Icon::Question);
}

// With the English catalog installed before the start, the window and its tabs speak English.
TEST_F(VistrelWindowTest, SpeaksEnglishWithTheEnglishCatalog)
{
    const AppTranslation english(QStringLiteral("vistrel"), AppTranslation::English,
                                 TestEnv::binaryDir() + QStringLiteral("/i18n"));
    ASSERT_TRUE(english.catalogLoaded());
    ASSERT_EQ(startProgram(), std::optional<bool>(true));
    MainWindow* window = startup->mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QuillMark skin search tool"));
    EXPECT_EQ(window->tabs()->tabText(1), QStringLiteral("Shilan skins"));
    EXPECT_EQ(window->tabs()->tabText(4), QStringLiteral("About"));
}

TEST(PreviewBox, UndecodableBytesEmptyThePicture)
{
    PreviewBox box;
    QFile jpg(
        QDir(VistrelFixtures::demoRoot()).filePath(QStringLiteral("sites/shilan/pic/450/annie-goth.jpg")));
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
    // A real picture goes in first, so that the HTML bytes have something to clear.
    EXPECT_TRUE(box.setPictureBytes(jpg.readAll()));
    EXPECT_TRUE(box.hasPicture());
    EXPECT_FALSE(box.setPictureBytes("<html>404</html>"));
    EXPECT_FALSE(box.hasPicture());
    // These bytes spell the path of a valid picture. The box must treat them as picture data, so
    // it stays empty; opening them as a file name would fill it.
    box.setPictureBytes(jpg.fileName().toUtf8());
    EXPECT_FALSE(box.hasPicture());
}

} // namespace
