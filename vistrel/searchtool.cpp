/*
 * Drives a search tool over three sites: one loader per kind of page fetches it, a worker job
 * turns it into list rows or log text, and the window's clicks lead to further loads, searches,
 * previews or opened links. Every delivered document ends in documentReady, which fills the
 * matching model or text, clears the loader's busy flag and then announces the scrape. Searches
 * look only at rows already loaded. Links read from the lists pass through LinkGuard before they
 * are loaded, previewed or opened.
 */
#include "vistrel/searchtool.h"

#include "common/net/documentfetch.h"
#include "common/ui/desktop.h"
#include "common/ui/desktopfallback.h"
#include "common/ui/prompter.h"
#include "vistrel/document/pageloader.h"
#include "vistrel/linkguard.h"
#include "vistrel/rowlistmodel.h"
#include "vistrel/sitescrapes.h"
#include "vistrel/vistreltexts.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <any>
#include <limits>

using namespace qmk;

namespace vistrel {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(SearchTool)
};
const QString HeroIndexPath = QStringLiteral("/u/5269660/8352596");
const QString UpdateLogPath = QStringLiteral("/gfskin.html");
const QString ShilanMenuPath = QStringLiteral("/skin_menu/menu.html#page_0/");
// Unlike the paths above, this one and forumPath bring no leading slash, so dwbusBase has to end
// in one for the plain concatenation to give a valid address.
const QString DwbusListingPath = QStringLiteral("forum-242-1.html");

// What one scrape yields: the rows of a list, or the update log's text; for a hero's files,
// whether the page was the hero's folder page (an error page or no page at all is not).
struct Scrape
{
    SiteScrapes::Rows rows;
    QString text;
    bool heroFolder = false;
};

// Runs on a worker thread: touches nothing but its arguments.
Scrape scrapeOf(SearchTool::Loader which, const QString& documentText, const QString& noticeLine)
{
    using Loader = SearchTool::Loader;
    // Forum leaves the switch and takes the last return, as would a value without a case. A new
    // Loader therefore needs its own case here, in siteOf and in documentReady, or its page is
    // scraped as a forum page and its rows go nowhere.
    switch (which) {
    case Loader::HeroIndex:
        return {SiteScrapes::heroIndex(documentText, noticeLine), {}};
    case Loader::HeroSkins:
        return {SiteScrapes::heroSkins(documentText), {}};
    case Loader::UpdateLog:
        return {{}, SiteScrapes::updateLog(documentText)};
    case Loader::PriceList:
        return {SiteScrapes::priceList(documentText), {}};
    case Loader::Forum:
        break;
    }
    return {SiteScrapes::forumPage(documentText), {}};
}

Scrape scrape(SearchTool::Loader which, const QString& documentText, const QString& noticeLine)
{
    Scrape result = scrapeOf(which, documentText, noticeLine);
    // A folder page shows its file table even when it holds no file.
    result.heroFolder = which == SearchTool::Loader::HeroSkins &&
                        documentText.contains(QLatin1String("class=filelist"), Qt::CaseInsensitive);
    return result;
}

QString forumPath(int page)
{
    return QStringLiteral(
               "forum.php?mod=forumdisplay&fid=242&orderby=dateline&filter=author&orderby=dateline&page=") +
           QString::number(page);
}
} // namespace

SearchTool::SearchTool(const SiteSettings& settings, Prompter& prompter, Desktop& desktop,
                       QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_settings(settings), m_prompter(prompter), m_desktop(desktop), m_network(network)
{
    // A manager made here is a child of this object, so it outlives the destructor's body, where
    // the loaders are deleted.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // Built once and captured by value below, so the worker job never reads m_settings or any
    // other member from its own thread.
    const QString notice = SiteScrapes::noticeLine(m_settings.ttiantaNoticeHost);
    for (size_t i = 0; i < m_loaders.size(); ++i) {
        // The loader's index is its enum value, in m_loaders as in m_busy, so the Loader values
        // have to run from 0 without gaps.
        const auto which = Loader(i);
        m_loaders[i] = new PageLoader(m_network, this);
        // The loader's pattern runs in the same worker job that builds the document, and its rows
        // come with the document; a newer load of the loader drops them with the older document.
        m_loaders[i]->setDocumentWork([which, notice](const QString& documentText) {
            // documentReady casts this back to exactly Scrape. With any other type in the std::any
            // the cast gives null and the page counts as empty.
            return std::any(scrape(which, documentText, notice));
        });
        connect(m_loaders[i], &PageLoader::loadingBegins, this, [this, which] { setBusy(which, true); });
        connect(m_loaders[i], &PageLoader::documentReady, this, [this, which] { documentReady(which); });
    }
    // The column order is a contract with the rows SiteScrapes builds and with the fixed indexes
    // used below: the name is column 1 in each list, the link is column 2 for heroes and 4 for
    // files, and the skin lists hold two links in columns 2 and 3.
    const QString number = Tx::tr("序号");
    m_heroList = new RowListModel({number, Tx::tr("英雄"), Tx::tr("链接")}, this);
    m_skinFileList = new RowListModel(
        {number, Tx::tr("皮肤名"), Tx::tr("文件大小"), Tx::tr("上传时间"), Tx::tr("链接")}, this);
    const QStringList skinColumns{number, Tx::tr("皮肤"), Tx::tr("链接1"), Tx::tr("链接2")};
    m_priceSkinList = new RowListModel(skinColumns, this);
    m_forumSkinList = new RowListModel(skinColumns, this);
    m_resultList = new RowListModel(skinColumns, this);
}

SearchTool::~SearchTool()
{
    // The loaders go before the network manager that owns their replies.
    for (PageLoader*& l : m_loaders) {
        // Deleting a child also takes it off this object's child list, so QObject's own destructor
        // does not delete it a second time.
        delete l;
        l = nullptr;
    }
}

SearchTool::Site SearchTool::siteOf(Loader which)
{
    switch (which) {
    case Loader::HeroIndex:
    case Loader::HeroSkins:
        return Site::Ttianta;
    case Loader::UpdateLog:
    case Loader::PriceList:
        return Site::Shilan;
    case Loader::Forum:
        break;
    }
    return Site::Dwbus;
}

// Loaders of one site share its indicator, which shows while at least one of them is busy.
bool SearchTool::indicatorVisible(Site site) const
{
    for (size_t i = 0; i < m_busy.size(); ++i) {
        if (m_busy[i] && siteOf(Loader(i)) == site)
            return true;
    }
    return false;
}

void SearchTool::setBusy(Loader which, bool busy)
{
    const Site site = siteOf(which);
    // The state is compared around the change so that a signal goes out only when the indicator
    // really flips. If HeroSkins starts while HeroIndex is still loading, both values are true and
    // nothing is emitted; the indicator goes off when the second of the two finishes.
    const bool before = indicatorVisible(site);
    m_busy[size_t(which)] = busy;
    const bool after = indicatorVisible(site);
    if (before != after)
        emit indicatorChanged(site, after);
}

QString SearchTool::pageLabel() const
{
    return VistrelTexts::pageLabel(m_forumPage);
}

// The page is stored first because pageLabel reads m_forumPage. The label changes as soon as the
// load is asked for, before the rows of that page arrive.
void SearchTool::setForumPage(int page)
{
    m_forumPage = page;
    LoadForumPage(page);
    emit pageLabelChanged(pageLabel());
}

// ---- loads and scrapes ------------------------------------------------------------------------

void SearchTool::LoadHeroIndex()
{
    loader(Loader::HeroIndex)->setAddress(QUrl(m_settings.ttiantaBase + HeroIndexPath));
}

void SearchTool::LoadHeroSkins(const QString& link)
{
    // A refused link stops here, so the loader and the files already listed stay as they were.
    const auto url = LinkGuard::onSite(m_settings.ttiantaBase, link);
    if (!url) {
        m_prompter.message(Prompter::Icon::Warning, VistrelTexts::Caption, VistrelTexts::LinkRefused());
        return;
    }
    loader(Loader::HeroSkins)->setAddress(*url);
}

void SearchTool::LoadUpdateLog()
{
    loader(Loader::UpdateLog)->setAddress(QUrl(m_settings.shilanBase + UpdateLogPath));
}

void SearchTool::LoadPriceList(const QString& price)
{
    // A price of "450" gives the path /skin_menu/450.html.
    loader(Loader::PriceList)
        ->setAddress(
            QUrl(m_settings.shilanBase + QStringLiteral("/skin_menu/") + price + QStringLiteral(".html")));
}

void SearchTool::LoadForumPage(int page)
{
    loader(Loader::Forum)->setAddress(QUrl(m_settings.dwbusBase + forumPath(page)));
}

void SearchTool::documentReady(Loader which)
{
    PageLoader* l = loader(which);
    // The loader ran this loader's scrape with every document it delivers.
    const auto* found = std::any_cast<Scrape>(&l->workResult());
    // Copied before stop(), so the rows do not depend on what the loader keeps afterwards. A
    // missing result becomes an empty Scrape, which empties the list and leaves heroFolder false,
    // so no message appears.
    const Scrape result = found ? *found : Scrape();
    l->stop();
    switch (which) {
    case Loader::HeroIndex:
        m_heroList->setRows(result.rows);
        break;
    case Loader::HeroSkins:
        m_skinFileList->setRows(result.rows);
        // A folder page that lists no file says so; a page that could not be loaded stays silent.
        if (result.rows.isEmpty() && result.heroFolder)
            m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption,
                               VistrelTexts::HeroHasNoSkins());
        break;
    case Loader::UpdateLog:
        m_updateLog = result.text;
        emit updateLogChanged(m_updateLog);
        break;
    case Loader::PriceList:
        m_priceSkinList->setRows(result.rows);
        break;
    case Loader::Forum:
        m_forumSkinList->setRows(result.rows);
        break;
    }
    // The busy flag is cleared after the model is filled and before scraped goes out, so a
    // receiver of scraped finds the new rows and an up-to-date indicator.
    setBusy(which, false);
    emit scraped(which);
}

// ---- actions ----------------------------------------------------------------------------------

void SearchTool::tabSelected(int index)
{
    // Selecting the forum tab starts again at page 1, whatever page was shown before. Other tabs
    // load nothing.
    if (index == ShilanTab)
        LoadUpdateLog();
    else if (index == DwbusTab)
        setForumPage(1);
}

void SearchTool::reloadHeroIndex()
{
    // The lists are emptied after the load has been started, which relies on documentReady coming
    // later than this call; rows delivered during it would be wiped.
    LoadHeroIndex();
    m_heroList->clear();
    m_skinFileList->clear();
}

void SearchTool::heroDoubleClicked(int row)
{
    // Needed although cell() accepts any row: it would give an empty link, and the base address
    // plus nothing passes LinkGuard, so the site's front page would be loaded as a hero's page.
    if (row < 0 || row >= m_heroList->size())
        return;
    LoadHeroSkins(m_heroList->cell(row, 2));
}

QString SearchTool::withoutBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    // U+3000 is the full-width space that Chinese input methods type.
    out.remove(QChar(0x3000));
    return out;
}

QString SearchTool::withoutAmp(const QString& link)
{
    QString out = link;
    // Turns the HTML form of an ampersand back into a plain one: "a=1&amp;b=2" becomes "a=1&b=2".
    return out.remove(QStringLiteral("amp;"), Qt::CaseSensitive);
}

int SearchTool::heroSearch(const QString& text)
{
    // Blanks are dropped for this test only; the search below compares the text as it was typed.
    if (withoutBlanks(text).isEmpty()) {
        m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption, VistrelTexts::EnterHeroName());
        return -1;
    }
    const int rows = m_heroList->size();
    // Every row is a hero once the notice line has been dropped, the first one included.
    for (int row = 0; row < rows; ++row) {
        if (m_heroList->cell(row, 1).contains(text, Qt::CaseSensitive)) {
            // The files shown belong to the hero double-clicked last, not to the one found.
            m_skinFileList->clear();
            emit heroFound(row);
            return row;
        }
    }
    // With no heroes loaded the search fails without a message, since a missing name would say
    // nothing about the site.
    if (rows > 0)
        m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption, VistrelTexts::HeroNotFound());
    return -1;
}

void SearchTool::copyLink(int row)
{
    const QString link = m_skinFileList->cell(row, 4);
    // cell() gives empty text for a row that does not exist, so having no row selected and having
    // a row without a link end in the same message.
    if (link.isEmpty()) {
        m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption, VistrelTexts::SelectRow());
        return;
    }
    emit clipboardText(m_settings.ttiantaBase + link);
    m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption, VistrelTexts::Copied());
}

// Takes LinkGuard's answer as it is, so each caller gets the same warning for a refused address
// and needs no check of its own.
void SearchTool::open(const std::optional<QUrl>& url)
{
    if (!url) {
        m_prompter.message(Prompter::Icon::Warning, VistrelTexts::Caption, VistrelTexts::LinkRefused());
        return;
    }
    DesktopFallback::openUrl(m_desktop, m_prompter, *url);
}

void SearchTool::skinFileDoubleClicked(int row)
{
    if (row < 0 || row >= m_skinFileList->size())
        return;
    open(LinkGuard::onSite(m_settings.ttiantaBase, m_skinFileList->cell(row, 4)));
}

void SearchTool::priceSkinDoubleClicked(int row)
{
    if (row < 0 || row >= m_priceSkinList->size())
        return;
    // Price rows carry complete addresses, so the link is checked as a web address and not tied to
    // the site's host. Column 3 is the page to open; column 2 is the picture previewClicked
    // fetches.
    open(LinkGuard::webAddress(m_priceSkinList->cell(row, 3)));
}

void SearchTool::forumDoubleClicked(PreviewList list, int row)
{
    // Any value but Results reads the forum page's own list; price rows have their own handler
    // above.
    const RowListModel* model = list == PreviewList::Results ? m_resultList : m_forumSkinList;
    if (row < 0 || row >= model->size())
        return;
    // Forum rows hold the two links the other way round from price rows: column 2 is opened and
    // column 3 is the picture. Both are relative to the forum's base address.
    open(LinkGuard::onSite(m_settings.dwbusBase, withoutAmp(model->cell(row, 2))));
}

void SearchTool::previousPage()
{
    if (m_forumPage <= 1) {
        m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption, VistrelTexts::FirstPage());
        return;
    }
    setForumPage(m_forumPage - 1);
}

void SearchTool::nextPage()
{
    // Guards the addition below, as overflowing a signed int is undefined. The forum's real last
    // page is not known here, so paging goes on past it.
    if (m_forumPage == std::numeric_limits<int>::max())
        return;
    setForumPage(m_forumPage + 1);
}

void SearchTool::reloadForum()
{
    m_forumSkinList->clear();
    m_resultList->clear();
    setForumPage(1);
}

bool SearchTool::keywordSearch(const QString& keyword)
{
    if (withoutBlanks(keyword).isEmpty()) {
        m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption, VistrelTexts::EnterKeyword());
        return false;
    }
    QList<QStringList> found;
    for (int row = 0; row < m_forumSkinList->size(); ++row) {
        if (m_forumSkinList->cell(row, 1).contains(keyword, Qt::CaseSensitive))
            found.append(m_forumSkinList->row(row).mid(0, 4));
    }
    // Replaces the earlier results even when nothing was found, while a blank keyword returns
    // above and leaves them in place.
    m_resultList->setRows(found);
    if (found.isEmpty()) {
        m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption,
                           VistrelTexts::KeywordNotFound());
        emit focusTabsRequested();
        return false;
    }
    return true;
}

void SearchTool::previewClicked(PreviewList list, int row)
{
    const RowListModel* model = list == PreviewList::PriceSkins ? m_priceSkinList
                                : list == PreviewList::Results  ? m_resultList
                                                                : m_forumSkinList;
    if (row < 0 || row >= model->size())
        return;
    const Site site = list == PreviewList::PriceSkins ? Site::Shilan : Site::Dwbus;
    const auto url = list == PreviewList::PriceSkins
                         ? LinkGuard::webAddress(model->cell(row, 2))
                         : LinkGuard::onSite(m_settings.dwbusBase, model->cell(row, 3));
    const int slot = site == Site::Shilan ? 0 : 1;
    // Counted up before the address is checked, so a refused link also outdates a fetch still
    // running; otherwise its late picture would replace the empty one. Each slot counts alone, so
    // a click in one site's list does not cancel the other's preview.
    const quint64 serial = ++m_previewSerial[slot];
    if (!url) {
        // Nothing but a web picture is fetched; anything else shows as no picture.
        emit previewChanged(site, {});
        return;
    }
    DocumentFetch::get(*url, this, [this, site, slot, serial](DocumentFetch::Result bytes) {
        // Replies may arrive out of order. If clicks 4 and 5 are both under way, the reply to 4
        // finds the serial at 5 and is dropped.
        if (serial != m_previewSerial[slot])
            return;
        emit previewChanged(site, bytes.value_or(QByteArray()));
    });
}

void SearchTool::openFirefoxPage()
{
    open(LinkGuard::webAddress(m_settings.firefoxPage));
}

void SearchTool::openIe11Page()
{
    open(LinkGuard::webAddress(m_settings.ie11Page));
}

void SearchTool::showWin8Hint()
{
    m_prompter.message(Prompter::Icon::Information, VistrelTexts::Caption, VistrelTexts::Win8Hint());
}

void SearchTool::openSiteListing(Site site)
{
    // These addresses come from the settings and fixed paths, with no scraped text in them, so
    // they go to the desktop without passing LinkGuard.
    switch (site) {
    case Site::Ttianta:
        DesktopFallback::openUrl(m_desktop, m_prompter, QUrl(m_settings.ttiantaBase + HeroIndexPath));
        break;
    case Site::Shilan:
        DesktopFallback::openUrl(m_desktop, m_prompter, QUrl(m_settings.shilanBase + ShilanMenuPath));
        break;
    case Site::Dwbus:
        DesktopFallback::openUrl(m_desktop, m_prompter, QUrl(m_settings.dwbusBase + DwbusListingPath));
        break;
    }
}

} // namespace vistrel
