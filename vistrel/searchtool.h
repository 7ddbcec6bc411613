#pragma once

#include "vistrel/sitesettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <array>
#include <optional>

namespace qmk {
class Desktop;
class Prompter;
} // namespace qmk
class QNetworkAccessManager;

namespace vistrel {

class PageLoader;
class RowListModel;

// The search tool's lists, loaders and every action of its main window, without the window: the
// five page loaders and their scrapes, the searches, the forum paging, the copy and open actions
// and the preview downloads. The window forwards its events here and renders the models and
// signals. Messages go through the Prompter, addresses to the user's browser through the Desktop,
// and every address built from scraped text passes LinkGuard first.
//
// Lives on the user-interface thread; loads, scrapes and preview downloads never block it. A
// document's pattern runs on the worker thread that builds the document, and its rows reach the
// lists on this thread with the document; of the loads of one loader only the latest counts, so a
// list never shows an older page after a newer one.
class SearchTool final : public QObject
{
    Q_OBJECT
public:
    enum class Loader { HeroIndex, HeroSkins, UpdateLog, PriceList, Forum };
    enum class Site { Ttianta, Shilan, Dwbus };
    enum class PreviewList { PriceSkins, ForumSkins, Results };
    enum Tab { TtiantaTab = 0, ShilanTab = 1, DwbusTab = 2, HelpTab = 3, InfoTab = 4 };

    SearchTool(const SiteSettings& settings, qmk::Prompter& prompter, qmk::Desktop& desktop,
               QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);
    ~SearchTool() override;

    const SiteSettings& settings() const { return m_settings; }
    RowListModel* heroList() const { return m_heroList; }
    RowListModel* skinFileList() const { return m_skinFileList; }
    RowListModel* priceSkinList() const { return m_priceSkinList; }
    RowListModel* forumSkinList() const { return m_forumSkinList; }
    RowListModel* resultList() const { return m_resultList; }
    PageLoader* loader(Loader which) const { return m_loaders[size_t(which)]; }
    QString updateLog() const { return m_updateLog; }
    int forumPage() const { return m_forumPage; }
    QString pageLabel() const;
    bool indicatorVisible(Site site) const;

    // The load operations: each sets its loader's address.
    void LoadHeroIndex();
    // Loads base + link; a link that would leave the Ttianta site is refused with a message.
    void LoadHeroSkins(const QString& link);
    void LoadUpdateLog();
    void LoadPriceList(const QString& price);
    void LoadForumPage(int page);

    // What the window's controls do. A row of -1 means "no row selected".
    void tabSelected(int index);
    void reloadHeroIndex();
    void heroDoubleClicked(int row);
    // Selects the first hero whose name contains the text (as typed, case-sensitive); returns the
    // row, or -1 (after a message where one is due; an empty list shows none).
    int heroSearch(const QString& text);
    void copyLink(int row);
    void skinFileDoubleClicked(int row);
    void priceSkinDoubleClicked(int row);
    void forumDoubleClicked(PreviewList list, int row);
    void previousPage();
    void nextPage();
    void reloadForum();
    // Fills the result list from the loaded forum page; returns whether anything was found.
    bool keywordSearch(const QString& keyword);
    // A mouse click on a list with `row` selected starts that row's preview download.
    void previewClicked(PreviewList list, int row);
    void openFirefoxPage();
    void openIe11Page();
    void showWin8Hint();
    void openSiteListing(Site site);

    // The text with every space and full-width space removed (for the empty-input tests).
    static QString withoutBlanks(const QString& text);
    static QString withoutAmp(const QString& link);

signals:
    void indicatorChanged(SearchTool::Site site, bool visible);
    void updateLogChanged(const QString& text);
    void pageLabelChanged(const QString& text);
    // The picture bytes of a preview; empty bytes empty the picture. The Shilan preview serves the
    // price skin list, the Dwbus preview the forum skin list and the result list.
    void previewChanged(SearchTool::Site site, const QByteArray& bytes);
    void heroFound(int row);
    void focusTabsRequested();
    void clipboardText(const QString& text);
    // A loader's document was scraped into its target.
    void scraped(SearchTool::Loader which);

private:
    void documentReady(Loader which);
    void setBusy(Loader which, bool busy);
    void setForumPage(int page);
    void open(const std::optional<QUrl>& url);
    static Site siteOf(Loader which);

    SiteSettings m_settings;
    qmk::Prompter& m_prompter;
    qmk::Desktop& m_desktop;
    QNetworkAccessManager* m_network = nullptr;
    std::array<PageLoader*, 5> m_loaders{};
    std::array<bool, 5> m_busy{};
    RowListModel* m_heroList = nullptr;
    RowListModel* m_skinFileList = nullptr;
    RowListModel* m_priceSkinList = nullptr;
    RowListModel* m_forumSkinList = nullptr;
    RowListModel* m_resultList = nullptr;
    QString m_updateLog;
    int m_forumPage = 0;
    // The latest preview request of each picture; an older answer that arrives late is dropped.
    quint64 m_previewSerial[2] = {0, 0};
};

} // namespace vistrel
