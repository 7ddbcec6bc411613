/*
 * Drives a SearchTool as its window would: each test calls a load, search, click or copy method
 * and reads the outcome from the tool's list models, its signals, and the recording prompter and
 * desktop. Loads finish only while events are processed, so a test starts one, waits for the
 * scraped signal of that loader and then reads the rows. Tests that need no page put rows straight
 * into the models. Other settings need a new tool, made before a test attaches spies of its own.
 */
#include "vistrel/searchtool.h"

#include "tests/support/recordingdesktop.h"
#include "tests/support/scriptedprompter.h"
#include "tests/vistrel/support/vistrelfixtures.h"
#include "vistrel/document/pageloader.h"
#include "vistrel/rowlistmodel.h"
#include "vistrel/vistreltexts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace qmk;
using namespace vistrel;

namespace {

using Loader = SearchTool::Loader;
using Rows = QList<QStringList>;

// Builds cells from UTF-8 literals, so the tables of expected rows can hold Chinese text without a
// QStringLiteral round each cell.
QStringList row(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* c : cells)
        out << QString::fromUtf8(c);
    return out;
}

// Copies the rows out of the model, so that a list can be compared as a whole, and so that the
// rows of one page can be kept while the model is filled with another, as the paging test does.
Rows rowsOf(const RowListModel* model)
{
    Rows rows;
    for (int r = 0; r < model->size(); ++r)
        rows << model->row(r);
    return rows;
}

// Members are destroyed in reverse order of declaration: the spy goes first, then the tool, and
// the desktop, prompter and demo sites it was built with outlive it. Keep the tool declared after
// them.
class SearchToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test goes on to use a
        // tool that was not made.
        ASSERT_TRUE(sites.running());
        makeTool(sites.settings());
    }

    // Replaces the tool and gives it a new spy, since a spy listens to one object. A spy that a
    // test attached to the earlier tool hears nothing from the new one, so call this before
    // creating such spies.
    void makeTool(const SiteSettings& settings)
    {
        tool = std::make_unique<SearchTool>(settings, prompter, desktop);
        scraped = std::make_unique<QSignalSpy>(tool.get(), &SearchTool::scraped);
    }

    // Waits for the next scrape of a loader.
    bool waitScraped(Loader which)
    {
        // Searches everything recorded since the last wait, so a scrape that came in before this
        // call counts as well.
        const auto seen = [&] {
            for (const auto& args : *scraped) {
                if (args.at(0).value<Loader>() == which)
                    return true;
            }
            return false;
        };
        const bool ok = VistrelFixtures::waitUntil(seen);
        // Emptied after a timeout too, so the next wait for the same loader needs a new signal.
        // Signals of other loaders are dropped along with it; two loads that both have to be
        // waited for must therefore run one after the other.
        scraped->clear();
        return ok;
    }

    DemoSites sites;
    ScriptedPrompter prompter;
    RecordingDesktop desktop;
    std::unique_ptr<SearchTool> tool;
    std::unique_ptr<QSignalSpy> scraped;
};

// ---- scrapes against the fixture pages -----------------------------------------------------------

TEST_F(SearchToolTest, HeroIndexSkipsTheNoticeAndNumbersFromOne)
{
    QSignalSpy indicator(tool.get(), &SearchTool::indicatorChanged);
    tool->LoadHeroIndex();
    // The indicator comes on inside the call, before any event is processed, and is off by the
    // time the scrape has been seen. Those two changes are the two signals counted below.
    EXPECT_TRUE(tool->indicatorVisible(SearchTool::Site::Ttianta));
    ASSERT_TRUE(waitScraped(Loader::HeroIndex));
    EXPECT_FALSE(tool->indicatorVisible(SearchTool::Site::Ttianta));
    ASSERT_EQ(indicator.size(), 2);

    const RowListModel* heroes = tool->heroList();
    ASSERT_EQ(heroes->size(), 10);
    // The columns are number, name and a link relative to the site; a double click on the hero
    // joins that link to the site's base address.
    EXPECT_EQ(heroes->row(0), row({"1", "麦林炮手", "/u/5269660/8352600"}));
    EXPECT_EQ(heroes->row(9), row({"10", "疾风剑豪", "/u/5269660/8352609"}));
    EXPECT_FALSE(tool->loader(Loader::HeroIndex)->loading());
}

TEST_F(SearchToolTest, HeroIndexWithAnotherNoticeHostKeepsTheNoticeAsRowZero)
{
    SiteSettings settings = sites.settings();
    settings.ttiantaNoticeHost = QStringLiteral("other.example");
    makeTool(settings);
    tool->LoadHeroIndex();
    ASSERT_TRUE(waitScraped(Loader::HeroIndex));
    // The page is the same as before and only the setting differs: ten heroes and the notice make
    // 11 rows. The notice takes number 0, so the first hero is still number 1, now at index 1.
    ASSERT_EQ(tool->heroList()->size(), 11);
    EXPECT_EQ(tool->heroList()->cell(0, 0), QStringLiteral("0"));
    EXPECT_TRUE(tool->heroList()->cell(0, 1).endsWith(VistrelFixtures::NoticeHost));
    EXPECT_EQ(tool->heroList()->cell(1, 0), QStringLiteral("1"));
}

TEST_F(SearchToolTest, HeroFolderShowsADuplicateOnceNumberedWithoutAGap)
{
    // The heroes must be loaded first, because heroDoubleClicked takes an index into the hero list
    // and finds the folder's link in that row.
    tool->LoadHeroIndex();
    ASSERT_TRUE(waitScraped(Loader::HeroIndex));
    tool->heroDoubleClicked(0);
    ASSERT_TRUE(waitScraped(Loader::HeroSkins));
    // The numbers run from 1 to 5 without a gap, so they are given after the duplicate has been
    // dropped; the number in a row is not its place on the page.
    const Rows expected{
        row({"1", "麦林炮手-龙骑士.zip", "3.21 MB", "2015-03-02 21:14", "/file/5269660-100231"}),
        row({"2", "麦林炮手 地狱火.zip", "4.08 MB", "2015-03-02 21:16", "/file/5269660-100232"}),
        row({"3", "麦林炮手-火箭少女&炮台.zip", "5.6 MB", "2015-03-03 09:40", "/file/5269660-100233"}),
        row({"4", "麦林炮手-圣诞开心.zip", "2.87 MB", "2015-03-04 18:02", "/file/5269660-100240"}),
        row({"5", "麦林炮手-游击队.zip", "1.9 MB", "2015-02-26 12:30", "/file/5269660-100241"}),
    };
    EXPECT_EQ(rowsOf(tool->skinFileList()), expected);

    // Another hero replaces the rows; a hero page of no files empties the list and says so; a
    // folder page that does not exist leaves the list empty without a word.
    tool->heroDoubleClicked(1);
    ASSERT_TRUE(waitScraped(Loader::HeroSkins));
    // Two rows after the five of the first hero: the list was replaced, not added to.
    EXPECT_EQ(tool->skinFileList()->size(), 2);
    EXPECT_TRUE(prompter.calls.isEmpty());
    tool->heroDoubleClicked(2);
    ASSERT_TRUE(waitScraped(Loader::HeroSkins));
    EXPECT_EQ(tool->skinFileList()->size(), 0);
    EXPECT_EQ(prompter.texts(), QStringList{VistrelTexts::HeroHasNoSkins()});
    prompter.calls.clear();
    // Fills the list with two files again, so that the empty list after the missing page shows
    // that the load cleared it and not that it was empty already.
    tool->heroDoubleClicked(1);
    ASSERT_TRUE(waitScraped(Loader::HeroSkins));
    // Takes away the page that row 2 links to while the row itself stays, so the same double click
    // as before now meets a page that is gone.
    ASSERT_TRUE(
        QFile::remove(QDir(sites.root()).filePath(QStringLiteral("sites/ttianta/u/5269660/8352602"))));
    tool->heroDoubleClicked(2);
    ASSERT_TRUE(waitScraped(Loader::HeroSkins));
    EXPECT_EQ(tool->skinFileList()->size(), 0);
    EXPECT_TRUE(prompter.calls.isEmpty()) << prompter.texts().join(QLatin1Char(',')).toStdString();
}

TEST_F(SearchToolTest, HeroSearchEmptiesTheFilesOfTheHeroShownBefore)
{
    tool->LoadHeroIndex();
    ASSERT_TRUE(waitScraped(Loader::HeroIndex));
    tool->heroDoubleClicked(0);
    ASSERT_TRUE(waitScraped(Loader::HeroSkins));
    // Without rows here, the check for an empty list at the end would pass even if the search
    // cleared nothing.
    ASSERT_GT(tool->skinFileList()->size(), 0);
    EXPECT_EQ(tool->heroSearch(QStringLiteral("黑暗之女")), 1);
    EXPECT_EQ(tool->skinFileList()->size(), 0);
}

TEST_F(SearchToolTest, ReloadEmptiesBothTtiantaListsAndRefills)
{
    tool->LoadHeroIndex();
    ASSERT_TRUE(waitScraped(Loader::HeroIndex));
    tool->heroDoubleClicked(1);
    ASSERT_TRUE(waitScraped(Loader::HeroSkins));
    // Both lists are empty as soon as the call returns, before the new page has arrived. The
    // scrape then refills the heroes alone; the files stay empty until a hero is chosen again.
    tool->reloadHeroIndex();
    EXPECT_EQ(tool->heroList()->size(), 0);
    EXPECT_EQ(tool->skinFileList()->size(), 0);
    ASSERT_TRUE(waitScraped(Loader::HeroIndex));
    EXPECT_EQ(tool->heroList()->size(), 10);
    EXPECT_EQ(tool->skinFileList()->size(), 0);
}

TEST_F(SearchToolTest, UpdateLogLinesEachEndWithALineBreakAndReloadOnEveryTabChange)
{
    QSignalSpy log(tool.get(), &SearchTool::updateLogChanged);
    tool->tabSelected(SearchTool::ShilanTab);
    ASSERT_TRUE(waitScraped(Loader::UpdateLog));
    EXPECT_EQ(tool->updateLog(),
              QStringLiteral("2015年3月6日：新增6300点券皮肤「未来战士 伊泽瑞尔」\r\n"
                             "2015年3月4日：新增1350点券皮肤10款 & 修复450点券皮肤下载地址\r\n"
                             "2015年3月1日：全部皮肤已适配新版本客户端\r\n"));
    // Selecting the tab that is already shown loads the log once more. The wait can tell this
    // scrape from the first because waitScraped emptied the spy.
    tool->tabSelected(SearchTool::ShilanTab);
    ASSERT_TRUE(waitScraped(Loader::UpdateLog));
    // One signal for each load, although the page did not change between them: a listener must not
    // take the signal to mean that the text is different.
    EXPECT_EQ(log.size(), 2);
    // Tabs 0, 3 and 4 load nothing.
    for (int tab : {0, 3, 4})
        tool->tabSelected(tab);
    // The casts cover the values 0 to 4, one for each of the five loaders used in these tests. No
    // events are processed after the tab calls, so a load started by one of them would still be
    // under way.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(tool->loader(Loader(i))->loading());
}

TEST_F(SearchToolTest, PriceListsReplaceEachOtherAndQuoteNamesWithBlanks)
{
    tool->LoadPriceList(QStringLiteral("450"));
    ASSERT_TRUE(waitScraped(Loader::PriceList));
    // The price list holds complete addresses for picture and page, where the hero and forum lists
    // hold relative ones, so the server's address belongs in the expected text.
    const QString site = sites.base() + QStringLiteral("/sites/shilan");
    ASSERT_EQ(tool->priceSkinList()->size(), 3);
    // The double quotes are part of the cell: the name with a blank is wrapped in them, while the
    // name without one in the next row stays bare.
    EXPECT_EQ(tool->priceSkinList()->row(0),
              QStringList({QStringLiteral("1"), QStringLiteral("\"哥特萝莉 安妮\""),
                           site + "/pic/450/annie-goth.jpg", site + "/skin/450/annie-goth.html"}));
    EXPECT_EQ(tool->priceSkinList()->cell(1, 1), QStringLiteral("游击队员崔丝塔娜"));

    // 1350 is written with bare LF line ends; 6300 has no skins yet.
    tool->LoadPriceList(QStringLiteral("1350"));
    ASSERT_TRUE(waitScraped(Loader::PriceList));
    EXPECT_EQ(tool->priceSkinList()->size(), 4);
    // The fourth row has number 4, so counting starts again with each list and does not go on from
    // the three rows of the 450 list.
    EXPECT_EQ(tool->priceSkinList()->cell(3, 0), QStringLiteral("4"));
    tool->LoadPriceList(QStringLiteral("6300"));
    ASSERT_TRUE(waitScraped(Loader::PriceList));
    // A page without skins still ends in a scraped signal, and it clears the four rows of the list
    // before it.
    EXPECT_EQ(tool->priceSkinList()->size(), 0);
}

TEST_F(SearchToolTest, ForumPageRowsDecodeTitlesAndKeepLinksAsCaptured)
{
    QSignalSpy label(tool.get(), &SearchTool::pageLabelChanged);
    tool->tabSelected(SearchTool::DwbusTab);
    // Page number, label and address are set inside tabSelected, so they can be read before the
    // page has arrived.
    EXPECT_EQ(tool->forumPage(), 1);
    ASSERT_EQ(label.size(), 1);
    EXPECT_EQ(label.at(0).at(0).toString(), QStringLiteral("第1页"));
    // Only the end is compared, as the beginning depends on the demo server. The page number is
    // the last parameter, which the paging test relies on when it looks for "&page=2" at the end.
    EXPECT_TRUE(tool->loader(Loader::Forum)
                    ->address()
                    .toString()
                    .endsWith(QStringLiteral("sites/dwbus/"
                                             "forum.php?mod=forumdisplay&fid=242&orderby=dateline&filter="
                                             "author&orderby=dateline&page=1")));
    ASSERT_TRUE(waitScraped(Loader::Forum));

    const RowListModel* forum = tool->forumSkinList();
    ASSERT_EQ(forum->size(), 6);
    // The link keeps its "&amp;" as it stands in the page and is decoded only when the row is
    // opened. Code that compares or stores links from this list sees the undecoded form.
    EXPECT_EQ(forum->row(0),
              row({"1", "\"麦林炮手 星际迷航 特效包\"",
                   "forum.php?mod=viewthread&amp;tid=318201&amp;extra=page%3D1%26filter%3Dauthor",
                   "data/attachment/forum/201503/02/tristana-star.jpg"}));
    EXPECT_EQ(forum->cell(1, 1), QStringLiteral("黑暗之女暗黑元首全特效"));
    EXPECT_EQ(forum->cell(3, 1), QStringLiteral("\"盖伦钢铁军团&圣锤之毅合集\""));
}

TEST_F(SearchToolTest, UnreachableSiteEmptiesTheListWithoutAMessage)
{
    SiteSettings settings = sites.settings();
    // Port 1 of the local machine normally has no listener, so the connection is refused quickly
    // and nothing leaves the machine.
    settings.dwbusBase = QStringLiteral("http://127.0.0.1:1/");
    makeTool(settings);
    // An old row is put in first, so that the empty list below is the work of the failed load.
    tool->forumSkinList()->setRows({row({"1", "old", "x", "y"})});
    tool->tabSelected(SearchTool::DwbusTab);
    // A failed load reports scraped as well; code waiting for that signal must not take it for
    // success. The indicator is switched off on this path too.
    ASSERT_TRUE(waitScraped(Loader::Forum));
    EXPECT_EQ(tool->forumSkinList()->size(), 0);
    EXPECT_FALSE(tool->indicatorVisible(SearchTool::Site::Dwbus));
    EXPECT_TRUE(prompter.calls.isEmpty());
}

// ---- paging and the keyword search -------------------------------------------------------------------

TEST_F(SearchToolTest, PagingLoadsEachPageAndRefusesToGoBelowOne)
{
    tool->tabSelected(SearchTool::DwbusTab);
    ASSERT_TRUE(waitScraped(Loader::Forum));
    // Takes a copy of one row of page 1 into the results, which is looked at again when the forum
    // list shows page 2.
    ASSERT_TRUE(tool->keywordSearch(QStringLiteral("麦林")));
    EXPECT_EQ(tool->resultList()->size(), 1);
    const Rows firstPage = rowsOf(tool->forumSkinList());

    // The demo server answers each page with its own rows.
    tool->nextPage();
    // The number, label and address change at once, while the rows change only after the scrape.
    // In between, the list and the label can belong to different pages.
    EXPECT_EQ(tool->forumPage(), 2);
    EXPECT_EQ(tool->pageLabel(), QStringLiteral("第2页"));
    EXPECT_TRUE(tool->loader(Loader::Forum)->address().toString().endsWith(QStringLiteral("&page=2")));
    ASSERT_TRUE(waitScraped(Loader::Forum));
    EXPECT_EQ(tool->forumSkinList()->size(), 3);
    EXPECT_EQ(tool->forumSkinList()->cell(0, 1), QStringLiteral("\"薇恩 暗夜猎手 苍穹之光\""));
    // The result list keeps the rows of the earlier page.
    EXPECT_EQ(tool->resultList()->cell(0, 2),
              QStringLiteral("forum.php?mod=viewthread&amp;tid=318201&amp;extra=page%3D1%26filter%3Dauthor"));

    tool->previousPage();
    EXPECT_EQ(tool->forumPage(), 1);
    EXPECT_EQ(tool->pageLabel(), QStringLiteral("第1页"));
    ASSERT_TRUE(waitScraped(Loader::Forum));
    EXPECT_EQ(rowsOf(tool->forumSkinList()), firstPage);
    EXPECT_TRUE(prompter.calls.isEmpty());
    // Already on page 1, so this call shows a message and nothing else: the number stays 1, and
    // the loader is idle right after the call, which shows that no request was started.
    tool->previousPage();
    EXPECT_EQ(tool->forumPage(), 1);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("已经是第一页。")});
    EXPECT_FALSE(tool->loader(Loader::Forum)->loading());

    // Selecting the tab again returns to page 1 even after paging.
    tool->nextPage();
    // Two steps without a wait take the page from 1 to 3. Selecting the tab must set it back to 1
    // even though these loads have not been waited for.
    tool->nextPage();
    tool->tabSelected(SearchTool::DwbusTab);
    EXPECT_EQ(tool->forumPage(), 1);

    // The reload link empties both lists at once.
    tool->reloadForum();
    EXPECT_EQ(tool->forumSkinList()->size(), 0);
    // Paging left the results alone, but a reload drops them together with the forum rows.
    EXPECT_EQ(tool->resultList()->size(), 0);
    EXPECT_EQ(tool->forumPage(), 1);
    ASSERT_TRUE(waitScraped(Loader::Forum));
}

TEST_F(SearchToolTest, KeywordSearchCopiesMatchingRowsCaseSensitively)
{
    // The rows are numbered 1, 2 and 4, so the comparison below also shows that copied rows keep
    // their own numbers and are not counted afresh.
    tool->forumSkinList()->setRows({row({"1", "Ezreal 未来战士", "l1", "p1"}),
                                    row({"2", "\"麦林炮手 星际\"", "l2", "p2"}),
                                    row({"4", "麦林炮手龙骑士", "l4", "p4"})});
    QSignalSpy focus(tool.get(), &SearchTool::focusTabsRequested);

    EXPECT_TRUE(tool->keywordSearch(QStringLiteral("麦林")));
    EXPECT_EQ(rowsOf(tool->resultList()),
              (Rows{row({"2", "\"麦林炮手 星际\"", "l2", "p2"}), row({"4", "麦林炮手龙骑士", "l4", "p4"})}));

    EXPECT_FALSE(tool->keywordSearch(QStringLiteral("ezreal")));
    EXPECT_EQ(tool->resultList()->size(), 0);
    // One request after one hit and one miss: focus goes back to the tabs when nothing is found,
    // not after a successful search.
    EXPECT_EQ(focus.size(), 1);
    EXPECT_TRUE(tool->keywordSearch(QStringLiteral("Ezreal")));
    // A blank belongs to the keyword.
    EXPECT_TRUE(tool->keywordSearch(QStringLiteral("炮手 星际")));
    EXPECT_EQ(tool->resultList()->size(), 1);

    // Blank input asks for a keyword and leaves the results alone.
    tool->keywordSearch(QStringLiteral(" \u3000 "));
    EXPECT_EQ(tool->resultList()->size(), 1);

    // An empty forum list gives the same not-found message as a list without a match. The hero
    // search differs here: with no heroes loaded it says nothing.
    tool->forumSkinList()->clear();
    EXPECT_FALSE(tool->keywordSearch(QStringLiteral("麦林")));
    // In order, the messages come from "ezreal", the blank keyword and the search in the emptied
    // list. The three successful searches added none.
    EXPECT_EQ(prompter.texts(),
              (QStringList{QStringLiteral("你搜索的关键字未搜到任何内容，请点击下一页继续尝试。"),
                           QStringLiteral("请输入关键字。"),
                           QStringLiteral("你搜索的关键字未搜到任何内容，请点击下一页继续尝试。")}));
    for (const auto& call : prompter.calls) {
        EXPECT_EQ(call.caption, QStringLiteral("QuillMark"));
        EXPECT_EQ(call.icon, Prompter::Icon::Information);
    }
}

TEST_F(SearchToolTest, HeroSearchExaminesEveryRowFromTheFirst)
{
    QSignalSpy found(tool.get(), &SearchTool::heroFound);
    // Rows 0 and 2 both contain 麦林, which makes the order of the search visible; the leading blank
    // and the Latin letters occur in row 2 only.
    tool->heroList()->setRows(
        {row({"1", "麦林炮手", "/a"}), row({"2", "黑暗之女", "/b"}), row({"3", " 麦林炮手Ez", "/c"})});

    // The row is the zero-based index that heroSearch returns, or -1 for no hero. A null message
    // means that the prompter must not have been called.
    struct Case
    {
        const char* text;
        int row;
        const char* message;
    };
    const char* notFound = "查询不到你要找的英雄，请输入英雄的官方名称,比如：“麦林炮手”。";
    const char* enterName = "请输入英雄的名称。";
    // Blanks are treated in two ways: text made only of blanks counts as no input, while a blank
    // beside other characters takes part in the match. So " 麦林" passes over row 0 and finds row 2,
    // and the text must not be trimmed before the comparison.
    const Case cases[] = {
        {"黑暗", 1, nullptr},
        {"麦林炮手", 0, nullptr}, // the example the not-found message gives is
                                  // found
        {"麦林", 0, nullptr},     // the first match wins
        {" 麦林", 2, nullptr},    // the blank is part of the text
        {"Ez", 2, nullptr},
        {"ez", -1, notFound}, // case-sensitive
        {"无极剑圣", -1, notFound},
        {"  ", -1, enterName},
        {"", -1, enterName},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the texts compared below come from this search alone.
        prompter.calls.clear();
        EXPECT_EQ(tool->heroSearch(QString::fromUtf8(c.text)), c.row) << c.text;
        EXPECT_EQ(prompter.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << c.text;
    }
    // Five of the nine cases find a hero, and just those emit the signal. Its argument is the row
    // index, 1 for the first case.
    EXPECT_EQ(found.size(), 5);
    EXPECT_EQ(found.first().at(0).toInt(), 1);

    // A list of one hero is searched too; an empty list has nothing to report.
    tool->heroList()->setRows({row({"1", "麦林炮手", "/a"})});
    prompter.calls.clear();
    EXPECT_EQ(tool->heroSearch(QStringLiteral("麦林")), 0);
    EXPECT_EQ(tool->heroSearch(QStringLiteral("黑暗")), -1);
    // The hit added no message, so the single text comes from the search for 黑暗.
    EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(notFound)});
    tool->heroList()->clear();
    prompter.calls.clear();
    EXPECT_EQ(tool->heroSearch(QStringLiteral("麦林")), -1);
    EXPECT_TRUE(prompter.calls.isEmpty());
}

// ---- opening, copying and previews ----------------------------------------------------------------

TEST_F(SearchToolTest, DoubleClicksOpenSiteAddressesAndRefuseAnythingElse)
{
    // A real site's base address is scheme and host only, where a link such as "@other.host/"
    // would move the address to another host.
    SiteSettings s = sites.settings();
    s.ttiantaBase = sites.base();
    makeTool(s);
    tool->skinFileList()->setRows({row({"1", "a.zip", "1 MB", "t", "/file/5269660-100231"}),
                                   row({"2", "b.zip", "1 MB", "t", "@evil.example/x"})});
    tool->priceSkinList()->setRows({row({"1", "a", "http://pic", "http://shilan.example/skin/1.html"}),
                                    row({"2", "b", "p", "file:///etc/passwd"}),
                                    row({"3", "c", "p", "C:\\Windows\\System32\\calc.exe"})});
    tool->forumSkinList()->setRows(
        {row({"1", "t", "forum.php?mod=viewthread&amp;tid=1&amp;extra=page%3D1", "p"}),
         row({"2", "t", "forum.php?tid=2", "p"})});
    tool->resultList()->setRows({row({"1", "t", "forum.php?mod=viewthread&amp;tid=9", "p"})});

    tool->skinFileDoubleClicked(0);
    tool->priceSkinDoubleClicked(0);
    tool->forumDoubleClicked(SearchTool::PreviewList::ForumSkins, 0);
    tool->forumDoubleClicked(SearchTool::PreviewList::ForumSkins, 1);
    tool->forumDoubleClicked(SearchTool::PreviewList::Results, 0);
    EXPECT_TRUE(prompter.calls.isEmpty());
    ASSERT_EQ(desktop.urls.size(), 5);
    EXPECT_EQ(desktop.urls.at(0), QUrl(s.ttiantaBase + "/file/5269660-100231"));
    EXPECT_EQ(desktop.urls.at(1), QUrl(QStringLiteral("http://shilan.example/skin/1.html")));
    // The "&amp;" is turned into "&" before the address is opened, but "%3D" stays encoded. These
    // links have no leading slash, so dwbusBase has to end with one, unlike ttiantaBase, whose
    // links begin with a slash.
    EXPECT_EQ(desktop.urls.at(2), QUrl(s.dwbusBase + "forum.php?mod=viewthread&tid=1&extra=page%3D1"));
    EXPECT_EQ(desktop.urls.at(3), QUrl(s.dwbusBase + "forum.php?tid=2"));
    EXPECT_EQ(desktop.urls.at(4), QUrl(s.dwbusBase + "forum.php?mod=viewthread&tid=9"));

    // Scraped text that is not a web address on the site is refused, never started or opened.
    desktop.urls.clear();
    tool->skinFileDoubleClicked(1);
    tool->priceSkinDoubleClicked(1);
    tool->priceSkinDoubleClicked(2);
    EXPECT_TRUE(desktop.urls.isEmpty());
    EXPECT_TRUE(desktop.started.isEmpty());
    // Each of the three refused clicks shows the message once; the list constructor repeats the
    // text three times.
    EXPECT_EQ(prompter.texts(), QStringList(3, QStringLiteral("该链接不是本站的网页地址，已拒绝打开。")));

    // No selection: nothing at all.
    prompter.calls.clear();
    tool->skinFileDoubleClicked(-1);
    tool->priceSkinDoubleClicked(-1);
    tool->forumDoubleClicked(SearchTool::PreviewList::Results, -1);
    tool->heroDoubleClicked(-1);
    EXPECT_TRUE(prompter.calls.isEmpty());
    EXPECT_TRUE(desktop.urls.isEmpty());
}

TEST_F(SearchToolTest, HeroLinkThatLeavesTheSiteIsNotLoaded)
{
    SiteSettings s = sites.settings();
    s.ttiantaBase = sites.base();
    makeTool(s);
    // Joined to a base without a path, the "@" would turn the demo server's address into the user
    // part of an address on evil.example.
    tool->heroList()->setRows({row({"1", "x", "@evil.example/u/1"})});
    tool->heroDoubleClicked(0);
    // Checked straight after the call, when a started load would still be running: the link is
    // refused before any request is made.
    EXPECT_FALSE(tool->loader(Loader::HeroSkins)->loading());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("该链接不是本站的网页地址，已拒绝打开。")});
}

TEST_F(SearchToolTest, CopyPutsBaseAndLinkOnTheClipboard)
{
    // The text leaves the tool as a signal argument, so the test can read it without touching the
    // system clipboard.
    QSignalSpy clip(tool.get(), &SearchTool::clipboardText);
    tool->skinFileList()->setRows(
        {row({"1", "a.zip", "1 MB", "t", "/file/5269660-100231"}), row({"2", "b", "", "", ""})});
    tool->copyLink(0);
    ASSERT_EQ(clip.size(), 1);
    EXPECT_EQ(clip.at(0).at(0).toString(),
              sites.settings().ttiantaBase + QStringLiteral("/file/5269660-100231"));
    tool->copyLink(-1);
    // This row exists but its link is empty. It is answered like a missing selection, so the bare
    // base address is not offered as a copied link.
    tool->copyLink(1);
    EXPECT_EQ(clip.size(), 1);
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("复制成功！"), QStringLiteral("请选中一个表项。"),
                                             QStringLiteral("请选中一个表项。")}));
}

TEST_F(SearchToolTest, PreviewsFetchThePictureOrEmptyIt)
{
    QSignalSpy preview(tool.get(), &SearchTool::previewChanged);
    // Any recorded signal ends this wait, so the spy has to be empty before each click; takeBytes
    // sees to that after each reading.
    const auto waitPreview = [&] { return VistrelFixtures::waitUntil([&] { return !preview.isEmpty(); }); };
    // Copies the bytes out before clearing the spy, because clearing destroys the recorded
    // arguments. It reads the first entry, so there must be one when it is called.
    const auto takeBytes = [&] {
        const QByteArray bytes = preview.at(0).at(1).toByteArray();
        preview.clear();
        return bytes;
    };

    tool->tabSelected(SearchTool::DwbusTab);
    ASSERT_TRUE(waitScraped(Loader::Forum));
    tool->previewClicked(SearchTool::PreviewList::ForumSkins, 0);
    ASSERT_TRUE(waitPreview());
    EXPECT_EQ(preview.at(0).at(0).value<SearchTool::Site>(), SearchTool::Site::Dwbus);
    EXPECT_EQ(takeBytes(), sites.readBytes(QStringLiteral(
                               "sites/dwbus/data/attachment/forum/201503/02/tristana-star.jpg")));

    // A missing picture gives no bytes (an empty picture); the result list previews the same way.
    tool->previewClicked(SearchTool::PreviewList::ForumSkins, 5);
    ASSERT_TRUE(waitPreview());
    EXPECT_TRUE(takeBytes().isEmpty());
    // Copies the matching forum row into the results, where it becomes index 0. The index given to
    // previewClicked counts within the list named beside it.
    tool->keywordSearch(QStringLiteral("亚索"));
    tool->previewClicked(SearchTool::PreviewList::Results, 0);
    ASSERT_TRUE(waitPreview());
    EXPECT_EQ(takeBytes(), sites.readBytes(QStringLiteral(
                               "sites/dwbus/data/attachment/forum/201503/01/yasuo-cowboy.jpg")));

    // An empty picture address asks for the site's base address itself, which is no picture.
    tool->forumSkinList()->setRows({row({"1", "t", "forum.php?tid=1", ""})});
    tool->previewClicked(SearchTool::PreviewList::ForumSkins, 0);
    ASSERT_TRUE(waitPreview());
    EXPECT_TRUE(takeBytes().isEmpty());

    // The price list's picture column is a complete address.
    tool->LoadPriceList(QStringLiteral("450"));
    ASSERT_TRUE(waitScraped(Loader::PriceList));
    tool->previewClicked(SearchTool::PreviewList::PriceSkins, 1);
    ASSERT_TRUE(waitPreview());
    EXPECT_EQ(preview.at(0).at(0).value<SearchTool::Site>(), SearchTool::Site::Shilan);
    EXPECT_EQ(takeBytes(), sites.readBytes(QStringLiteral("sites/shilan/pic/450/tristana-guerilla.jpg")));

    // A picture column that is not a web address fetches nothing and empties the picture.
    tool->priceSkinList()->setRows({row({"1", "a", "file:///etc/passwd", "x"})});
    tool->previewClicked(SearchTool::PreviewList::PriceSkins, 0);
    // No wait is needed: with nothing to fetch, the empty preview is sent before previewClicked
    // returns. The assertion also makes sure that takeBytes has an entry to read.
    ASSERT_EQ(preview.size(), 1);
    EXPECT_TRUE(takeBytes().isEmpty());
    // No selected row: nothing happens.
    tool->previewClicked(SearchTool::PreviewList::PriceSkins, -1);
    EXPECT_TRUE(preview.isEmpty());
}

TEST_F(SearchToolTest, HelpAndSiteLinks)
{
    const SiteSettings s = sites.settings();
    tool->openFirefoxPage();
    tool->openIe11Page();
    tool->openSiteListing(SearchTool::Site::Ttianta);
    tool->openSiteListing(SearchTool::Site::Shilan);
    tool->openSiteListing(SearchTool::Site::Dwbus);
    // The addresses are compared in the order of the calls. Each listing is a fixed path put after
    // the site's base from the settings, without a leading slash for dwbusBase, which already ends
    // in one.
    EXPECT_EQ(desktop.urls,
              (QList<QUrl>{QUrl(s.firefoxPage), QUrl(s.ie11Page), QUrl(s.ttiantaBase + "/u/5269660/8352596"),
                           QUrl(s.shilanBase + "/skin_menu/menu.html#page_0/"),
                           QUrl(s.dwbusBase + "forum-242-1.html")}));
    tool->showWin8Hint();
    // The hint is the only message of the whole test, so opening the five pages showed none.
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("WIN8/WIN8.1系统出现此问题，请进入控制面板-更新，找"
                                         "到ie浏览器的升级补丁并安装，若找不到请把所有的补丁安装后即可。")});
}

} // namespace
