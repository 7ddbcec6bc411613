/*
 * Builds the five-tab window, passes the user's clicks to the search tool and shows what the
 * tool's signals bring back. The pages of the tab widget stay empty: the controls are children of
 * the tab widget itself, recorded per tab, and showTab switches their visibility. The constructor
 * therefore creates the tab records and the shared animation first, then the controls, and then
 * connects the tab change and the indicators, which rely on both.
 */
#include "vistrel/widgets/mainwindow.h"

#include "common/ui/prompter.h"
#include "common/widgets/clicklabel.h"
#include "vistrel/searchtool.h"
#include "vistrel/vistreltexts.h"
#include "vistrel/widgets/previewbox.h"
#include "vistrel/widgets/reportlist.h"
#include "vistrel/widgets/vistrelfonts.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

using namespace qmk;

namespace vistrel {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(VistrelWindow)
};
// The order has to match SearchTool::Tab, whose values index the tabs and their control records. A
// function, so that the captions are translated when the window is built.
QStringList TabCaptions()
{
    return {Tx::tr("Ttianta皮肤"), Tx::tr("诗蓝皮肤"), Tx::tr("电玩巴士皮肤"), Tx::tr("列表全是空白？"),
            Tx::tr("程序信息")};
}
} // namespace

// Only references to the tool and the prompter are kept, so both have to outlive the window.
MainWindow::MainWindow(SearchTool& tool, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_tool(tool), m_prompter(prompter)
{
    setWindowTitle(VistrelTexts::WindowTitle());
    setWindowIcon(QIcon(QStringLiteral(":/vistrel/vistrel.png")));
    // Laid out 634 wide; the strip beyond 500 is where the out-of-sight loaders would sit.
    setGeometry(50, 50, 634, 500);

    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(8, 8, 480, 456);
    // A page only supplies its caption. Its control record must exist before the build methods
    // run, because place() indexes m_tabControls by tab.
    for (const QString& caption : TabCaptions()) {
        m_tabs->addTab(new QWidget, caption);
        m_tabControls.append(QList<QWidget*>());
    }
    // Made before the build methods, since makeIndicator hands it to each indicator.
    m_loadingMovie = new QMovie(QStringLiteral(":/vistrel/loading.gif"), QByteArray(), this);

    buildTtianta();
    buildShilan();
    buildDwbus();
    buildHelp();
    buildInfo();

    // Adding the first tab already changes the current index. Connecting only now keeps that
    // change from the tool and from showTab, so the starting state is set by the direct call
    // below.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        showTab(index);
        m_tool.tabSelected(index);
    });
    showTab(m_tabs->currentIndex());

    // Site values equal the indexes of the first three tabs, so one number finds both the
    // indicator and its tab.
    connect(&m_tool, &SearchTool::indicatorChanged, this, [this](SearchTool::Site site, bool visible) {
        m_indicators[int(site)]->setVisible(visible && m_tabs->currentIndex() == int(site));
        // The state is stored even while the tab is in the back: if the forum loads while tab 0 is
        // in front, its indicator stays hidden, and showTab reveals it when tab 2 is chosen. It
        // has to be set before the check below, which reads it from all three indicators.
        m_indicators[int(site)]->setProperty("busy", visible);
        // One animation serves the three indicators; it runs only while one of them is busy.
        const bool anyBusy = std::any_of(std::begin(m_indicators), std::end(m_indicators),
                                         [](QLabel* l) { return l->property("busy").toBool(); });
        if (anyBusy)
            m_loadingMovie->start();
        else
            m_loadingMovie->stop();
    });
    // Two picture boxes serve the three sites: every site but Shilan ends up in the Dwbus box,
    // which the forum list and the result list share.
    connect(&m_tool, &SearchTool::previewChanged, this,
            [this](SearchTool::Site site, const QByteArray& bytes) {
                (site == SearchTool::Site::Shilan ? m_shilanPreview : m_dwbusPreview)->setPictureBytes(bytes);
            });
    connect(&m_tool, &SearchTool::clipboardText, this,
            [](const QString& text) { QGuiApplication::clipboard()->setText(text); });
}

// Gives the widget to the tab widget, which then owns it, and records it under its tab.
// Coordinates count from the tab widget's corner, so y has to leave room for the tab bar; the
// topmost controls sit at 27. A widget parented here without a record would not be switched by
// showTab.
template <typename W> W* MainWindow::place(int tab, W* widget, int x, int y, int w, int h)
{
    widget->setParent(m_tabs);
    widget->setGeometry(x, y, w, h);
    m_tabControls[tab].append(widget);
    return widget;
}

QLabel* MainWindow::label(int tab, const QString& text, int x, int y, int w, int h)
{
    auto* l = place(tab, new QLabel(text), x, y, w, h);
    l->setFont(VistrelFonts::yaHei());
    return l;
}

ClickLabel* MainWindow::link(int tab, const QString& text, int x, int y, int w, int h)
{
    auto* l = place(tab, new ClickLabel(text), x, y, w, h);
    // Drawn as a link: the palette's link colour, underlined.
    QFont font = VistrelFonts::yaHei();
    font.setUnderline(true);
    l->setFont(font);
    // The colour comes from the palette by role, so it is not fixed here.
    l->setForegroundRole(QPalette::Link);
    return l;
}

// The "indicator" property is what makes showTab ask for "busy" too. As "busy" is not set yet and
// an unset property reads as false, a new indicator starts hidden.
QLabel* MainWindow::makeIndicator(int tab)
{
    auto* indicator = place(tab, new QLabel, 448, 27, 20, 20);
    indicator->setMovie(m_loadingMovie);
    indicator->setScaledContents(true);
    indicator->setProperty("indicator", true);
    return indicator;
}

// Visits the controls of all tabs, so those of the tab just left are hidden in the same pass. An
// index that fits no tab, such as -1, hides them all.
void MainWindow::showTab(int index)
{
    for (int tab = 0; tab < m_tabControls.size(); ++tab) {
        for (QWidget* w : m_tabControls.at(tab)) {
            // A loading indicator shows only while its loaders are busy.
            const bool visible =
                tab == index && (!w->property("indicator").toBool() || w->property("busy").toBool());
            w->setVisible(visible);
            // The controls are siblings of the area that holds the empty pages; without raising
            // them that area could cover them.
            if (visible)
                w->raise();
        }
    }
}

void MainWindow::buildTtianta()
{
    const int tab = SearchTool::TtiantaTab;
    label(tab, Tx::tr("英雄列表"), 8, 27, 56, 16);
    connect(link(tab, Tx::tr("重新加载"), 72, 27, 56, 16), &ClickLabel::clicked, &m_tool,
            &SearchTool::reloadHeroIndex);
    m_indicators[0] = makeIndicator(tab);
    // The widths follow the cells of a hero row: number, name and link. Width 0 keeps the link out
    // of sight while the row still carries it.
    m_heroList = place(tab, new ReportList(m_tool.heroList(), {40, 400, 0}), 8, 48, 462, 160);
    connect(m_heroList, &ReportList::rowDoubleClicked, &m_tool, &SearchTool::heroDoubleClicked);
    auto* copy = place(tab, new QPushButton(Tx::tr("复制链接")), 8, 216, 80, 25);
    // Room for the caption in either language, against its box.
    label(tab, Tx::tr("搜索："), 176, 217, 92, 25)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_heroSearch = place(tab, new QLineEdit, 272, 216, 128, 25);
    auto* search = place(tab, new QPushButton(Tx::tr("搜索")), 404, 216, 60, 25);
    m_skinFileList =
        place(tab, new ReportList(m_tool.skinFileList(), {40, 225, 75, 85, 0}), 8, 248, 462, 176);
    // The upload time as the site writes it ("2015-03-02 21:14") shows whole; the file name
    // column gives up the room.
    const int timeWidth =
        qMax(85, m_skinFileList->fontMetrics().horizontalAdvance(QStringLiteral("2015-03-02 21:14")) + 16);
    // Both columns together keep their 310 pixels: a text 110 wide makes the time column 126 and
    // the name column 225 - 41 = 184. A text of up to 69 leaves them at 85 and 225.
    m_skinFileList->setColumnWidth(3, timeWidth);
    m_skinFileList->setColumnWidth(1, 225 - (timeWidth - 85));
    connect(m_skinFileList, &ReportList::rowDoubleClicked, &m_tool, &SearchTool::skinFileDoubleClicked);
    connect(link(tab, Tx::tr(" 双击打开网页后，若出现「404 Not Found」，请使用火狐浏览器打开，点我下载。"), 8,
                 429, 472, 18),
            &ClickLabel::clicked, &m_tool, &SearchTool::openFirefoxPage);

    // The selected row is read at the moment of the click, so the tool gets the current selection.
    connect(copy, &QPushButton::clicked, this, [this] { m_tool.copyLink(m_skinFileList->selectedRow()); });
    connect(search, &QPushButton::clicked, this, [this] { m_tool.heroSearch(m_heroSearch->text()); });
    // The search button ignores the row that heroSearch returns; the selection is made here, from
    // the signal. The focus moves from the search box to the list along with it.
    connect(&m_tool, &SearchTool::heroFound, this, [this](int row) {
        m_heroList->selectRow(row);
        m_heroList->setFocus();
    });
}

void MainWindow::buildShilan()
{
    const int tab = SearchTool::ShilanTab;
    label(tab, Tx::tr("点击下方标签加载皮肤列表"), 144, 32, 208, 24);
    const QStringList prices{QStringLiteral("450"), QStringLiteral("1350"), QStringLiteral("3150"),
                             QStringLiteral("4800"), QStringLiteral("6300")};
    // The links start at 16, 104, 192, 280 and 368, so the last one ends at 448. Each price is
    // both the caption and the argument of the load, and is therefore not translated. The lambda
    // copies it, because the local string ends with each pass.
    for (int i = 0; i < prices.size(); ++i) {
        const QString price = prices.at(i);
        auto* priceLink = link(tab, price, 16 + 88 * i, 56, 80, 25);
        priceLink->setObjectName(QStringLiteral("price") + price);
        connect(priceLink, &ClickLabel::clicked, this, [this, price] { m_tool.LoadPriceList(price); });
    }
    m_indicators[1] = makeIndicator(tab);
    label(tab, Tx::tr("更新日志："), 16, 80, 96, 24);
    m_updateLog = place(tab, new QPlainTextEdit, 16, 104, 432, 88);
    m_updateLog->setReadOnly(true);
    // Each change replaces the whole log. As plain text, any tags left in a scraped entry show as
    // characters and are not rendered.
    connect(&m_tool, &SearchTool::updateLogChanged, m_updateLog, &QPlainTextEdit::setPlainText);
    // Number and name are visible; the picture and page addresses have width 0.
    m_priceSkinList = place(tab, new ReportList(m_tool.priceSkinList(), {40, 200, 0, 0}), 16, 208, 272, 224);
    m_shilanPreview = place(tab, new PreviewBox, 320, 208, 128, 224);
    connect(m_priceSkinList, &ReportList::rowClicked, this,
            [this](int row) { m_tool.previewClicked(SearchTool::PreviewList::PriceSkins, row); });
    connect(m_priceSkinList, &ReportList::rowDoubleClicked, &m_tool, &SearchTool::priceSkinDoubleClicked);
}

void MainWindow::buildDwbus()
{
    const int tab = SearchTool::DwbusTab;
    label(tab, Tx::tr("英雄列表"), 8, 27, 56, 16);
    connect(link(tab, Tx::tr("重新加载"), 72, 27, 56, 16), &ClickLabel::clicked, &m_tool,
            &SearchTool::reloadForum);
    // Page 0 stands until the first pageLabelChanged, in line with the tool's own starting page.
    // This text belongs to the window's translation context, so it is translated apart from
    // VistrelTexts::pageLabel.
    m_pageLabel = label(tab, Tx::tr("第0页"), 136, 27, 56, 16);
    connect(&m_tool, &SearchTool::pageLabelChanged, m_pageLabel, &QLabel::setText);
    connect(link(tab, Tx::tr("上一页"), 196, 27, 60, 16), &ClickLabel::clicked, &m_tool,
            &SearchTool::previousPage);
    connect(link(tab, Tx::tr("下一页"), 260, 27, 40, 16), &ClickLabel::clicked, &m_tool,
            &SearchTool::nextPage);
    m_indicators[2] = makeIndicator(tab);
    m_forumSkinList = place(tab, new ReportList(m_tool.forumSkinList(), {40, 200, 0, 0}), 8, 48, 280, 216);
    m_dwbusPreview = place(tab, new PreviewBox, 312, 48, 144, 216);
    label(tab, Tx::tr("搜索："), 8, 272, 52, 25);
    m_keyword = place(tab, new QLineEdit, 60, 272, 124, 25);
    auto* search = place(tab, new QPushButton(Tx::tr("搜索")), 190, 272, 60, 25);
    m_resultList = place(tab, new ReportList(m_tool.resultList(), {40, 350, 0, 0}), 8, 304, 448, 136);

    // The return value is not needed here, as the matches reach m_resultList through its model.
    connect(search, &QPushButton::clicked, this, [this] { m_tool.keywordSearch(m_keyword->text()); });
    connect(&m_tool, &SearchTool::focusTabsRequested, this, [this] { m_tabs->setFocus(); });
    // Both lists show the same kind of row and share one preview, so a row number alone would be
    // ambiguous. Each connection therefore carries its list's PreviewList value, copied because
    // the loop variable is gone when a click arrives.
    for (ReportList* list : {m_forumSkinList, m_resultList}) {
        const auto which =
            list == m_resultList ? SearchTool::PreviewList::Results : SearchTool::PreviewList::ForumSkins;
        connect(list, &ReportList::rowClicked, this,
                [this, which](int row) { m_tool.previewClicked(which, row); });
        connect(list, &ReportList::rowDoubleClicked, this,
                [this, which](int row) { m_tool.forumDoubleClicked(which, row); });
    }
}

void MainWindow::buildHelp()
{
    const int tab = SearchTool::HelpTab;
    auto* intro = label(
        tab,
        Tx::tr("本程序不支持XP系统，因为本程序调用了计算机内的IE内核，所以本机的IE版本对于本程序的使用有很大"
               "的影响（若不是XP系统，一般WIN7会出现这种问题），若出现皮肤或英雄列表全部为空白状态，请升级"
               "本机的IE浏览器，针对WIN7，我们给出了最新的IE浏览器升级方案："),
        16, 72, 448, 104);
    // The text has no line breaks of its own, so without wrapping it would be cut off at the
    // label's width.
    intro->setWordWrap(true);
    connect(link(tab, Tx::tr("下载 Internet Explorer 11（脱机安装程序） "), 48, 216, 392, 24),
            &ClickLabel::clicked, &m_tool, &SearchTool::openIe11Page);
    auto* choose = label(
        tab,
        Tx::tr("请选择中文简体版本并选择相应的系统版本，WIN764位或者32位，具体位数请右击计算机-属性查看。"),
        16, 280, 448, 48);
    choose->setWordWrap(true);
    connect(link(tab, Tx::tr("其他系统出现此问题？（WIN8/WIN8.1）"), 80, 368, 320, 24), &ClickLabel::clicked,
            &m_tool, &SearchTool::showWin8Hint);
}

void MainWindow::buildInfo()
{
    const int tab = SearchTool::InfoTab;
    const QStringList lines{
        Tx::tr("程序名称：QuillMark皮肤搜索工具"),
        Tx::tr("文件名：vistrel.exe"),
        Tx::tr("程序版本：2.01"),
        Tx::tr("支持系统：WIN10,WIN11"),
        Tx::tr("目前支持：Ttianta皮肤，诗蓝皮肤，电玩巴士皮肤"),
        Tx::tr("软件内核：IE内核"),
        QString(),
        Tx::tr("请尽量选择3月1日以后更新的皮肤下载，否则挂载后将出现游戏配置错误的情况。"),
        QString(),
        Tx::tr("若在网吧无法进行IE内核升级，可以直接点击下方的链接。")};
    auto* info = label(tab, lines.join(QLatin1Char('\n')), 24, 96, 432, 256);
    info->setWordWrap(true);
    // A label centres its text vertically by default; this keeps the first line at the top however
    // many lines wrapping makes.
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // clicked() carries no argument, so each link names its site in a lambda.
    connect(link(tab, QStringLiteral("Ttianta"), 96, 368, 84, 24), &ClickLabel::clicked, this,
            [this] { m_tool.openSiteListing(SearchTool::Site::Ttianta); });
    connect(link(tab, Tx::tr("诗蓝"), 184, 368, 84, 24), &ClickLabel::clicked, this,
            [this] { m_tool.openSiteListing(SearchTool::Site::Shilan); });
    connect(link(tab, Tx::tr("电玩巴士"), 272, 368, 96, 24), &ClickLabel::clicked, this,
            [this] { m_tool.openSiteListing(SearchTool::Site::Dwbus); });
}

// Every way of closing the window goes through this question. The closed signal is needed on a
// yes: main turns off quitting on the last closed window and ends the program from this signal, so
// without it the process would go on with no window. On a no, the ignored event keeps the window
// open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_prompter.askYesNo(Prompter::Icon::Question, VistrelTexts::CloseCaption(),
                            VistrelTexts::CloseQuestion())) {
        event->accept();
        emit closed();
    } else {
        event->ignore();
    }
}

} // namespace vistrel
