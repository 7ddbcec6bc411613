#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vistrel {

// The fixed patterns of the five page loaders and the rules that turn their matches into rows of
// a list (or the text of the update log). A cell that the user reads (names, titles, sizes, times,
// the log) has its character references decoded, so "&amp;" shows as "&"; a link cell stays
// exactly as captured, entities included, for the actions that open it. Nothing is trimmed.
// Each function runs one pattern over one document text.
class SiteScrapes final
{
public:
    using Rows = QList<QStringList>;

    static const QString HeroIndexPattern;
    static const QString HeroSkinPattern;
    static const QString UpdateLogPattern;
    static const QString PriceListPattern;
    static const QString ForumPattern;

    // Hero list rows: {match number - 1, hero name, hero link}. A match whose name (as captured)
    // is exactly the notice line is skipped and leaves a gap in the numbers.
    static Rows heroIndex(const QString& documentText, const QString& noticeLine);
    // Skin file list rows: {match number, file name, size, upload time, link}. A match whose link
    // an earlier row already holds is skipped and leaves a gap.
    static Rows heroSkins(const QString& documentText);
    // The update log: every entry followed by CRLF.
    static QString updateLog(const QString& documentText);
    // Price skin list rows: {match number, skin name, picture address, skin page address}.
    static Rows priceList(const QString& documentText);
    // Forum skin list rows: {match number, thread title, thread link, picture address}.
    static Rows forumPage(const QString& documentText);

    // "1这里会一直更新维护，请大家收藏本页，网址是" followed by the site's alternative host name.
    static QString noticeLine(const QString& noticeHost);
};

} // namespace vistrel
