/*
 * Turns the text of a loaded page into list rows or log text: each function runs one fixed pattern
 * and reads the captured groups by number. Matches and groups count from 1, so the brackets of a
 * pattern and the numbers in its function have to change together. heroIndex and heroSkins walk
 * the matches in order because they may drop some; priceList and forumPage keep every match, so
 * rowPerMatch can fill their rows in parallel. Nothing is kept between calls.
 */
#include "vistrel/sitescrapes.h"

#include "vistrel/document/documentparts.h"
#include "vistrel/document/markuptext.h"
#include "vistrel/document/patternobject.h"
#include "vistrel/vistreltexts.h"

#include <QSet>

namespace vistrel {

const QString SiteScrapes::HeroIndexPattern =
    QStringLiteral(R"p(&nbsp;<A href="(.*?)">(.*?)</A> &nbsp;<SPAN)p");
// The cells are joined by CRLF in the pattern itself, so the line ends are part of what has to
// match.
const QString SiteScrapes::HeroSkinPattern =
    QStringLiteral("&nbsp; <A href=\"(.*?)\" target=_blank>(.*?)</A> </TD>\r\n"
                   "<TD class=td_line align=center>(.*?)</TD>\r\n"
                   "<TD class=\"td_line txtgray\" width=150 align=center>(.*?)</TD></TR>");
const QString SiteScrapes::UpdateLogPattern = QStringLiteral(R"p(18px">(.*?)</SPAN></STRONG> </DIV>)p");
const QString SiteScrapes::PriceListPattern =
    QStringLiteral(R"p(<IMG alt=(.*?) src="(.*?)" width="100%" longDesc="(.*?)">)p");
// Group 3, the picture's alt text, goes into no row, but it still counts: without its brackets the
// picture address would no longer be group 4.
const QString SiteScrapes::ForumPattern =
    QStringLiteral(R"p(title=(.*?) class=z href="(.*?)"><IMG alt=(.*?) src="(.*?)" width=215> </A></DIV>)p");

namespace {
// A group that the user reads: its character references decoded ("&amp;" shows as "&").
QString shown(const PatternObject& object, int i, int k)
{
    return MarkupText::decodeEntities(SubMatch(object, i, k));
}

// Below this many matches a list's rows are made in one piece.
constexpr int MinimumRowsPerPart = 256;

// One row per match, row(i) for match i: a large list's rows are made in parts at the same time
// (a row reads nothing but its own match).
template <typename RowOf> SiteScrapes::Rows rowPerMatch(const PatternObject& object, const RowOf& row)
{
    const int count = MatchCount(object);
    // The list gets its full size first, so each part assigns only its own slots and the rows stay
    // in match order however the parts finish. It must stay unshared meanwhile, or rows[i] would
    // detach.
    SiteScrapes::Rows rows(count);
    const int parts = DocumentParts::count(count, MinimumRowsPerPart);
    DocumentParts::run(parts, [&](int part) {
        // Neighbouring parts share a bound, so no match is missed or made twice: 1000 matches in 3
        // parts give 0-333, 333-666 and 666-1000, upper ends excluded. The 64-bit product cannot
        // overflow before the division.
        const int from = int(qint64(count) * part / parts);
        const int to = int(qint64(count) * (part + 1) / parts);
        for (int i = from; i < to; ++i)
            rows[i] = row(i + 1);
    });
    return rows;
}
} // namespace

QString SiteScrapes::noticeLine(const QString& noticeHost)
{
    return VistrelTexts::NoticePrefix + noticeHost;
}

SiteScrapes::Rows SiteScrapes::heroIndex(const QString& documentText, const QString& noticeLine)
{
    const PatternObject object = PatternExecute(HeroIndexPattern, documentText);
    const int count = MatchCount(object);
    Rows rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const QString name = SubMatch(object, i, 2);
        // Compared before decoding, as the notice is given in its captured form. With the notice
        // as match 1, the first hero is match 2 and is numbered 1; without a notice it would be 0.
        if (name == noticeLine)
            continue;
        rows.append({QString::number(i - 1), MarkupText::decodeEntities(name), SubMatch(object, i, 1)});
    }
    return rows;
}

SiteScrapes::Rows SiteScrapes::heroSkins(const QString& documentText)
{
    const PatternObject object = PatternExecute(HeroSkinPattern, documentText);
    const int count = MatchCount(object);
    Rows rows;
    QSet<QString> links;
    for (int i = 1; i <= count; ++i) {
        // Links are compared as captured, and the first row with a link wins: links A, B, A, C
        // give rows 1, 2 and 3 for A, B and C.
        const QString link = SubMatch(object, i, 1);
        if (links.contains(link))
            continue;
        links.insert(link);
        // Numbered in list order: a duplicate left out leaves no gap.
        rows.append({QString::number(rows.size() + 1), shown(object, i, 2), shown(object, i, 3),
                     shown(object, i, 4), link});
    }
    return rows;
}

QString SiteScrapes::updateLog(const QString& documentText)
{
    const PatternObject object = PatternExecute(UpdateLogPattern, documentText);
    const int count = MatchCount(object);
    QString text;
    for (int i = 1; i <= count; ++i)
        text += shown(object, i, 1) + QStringLiteral("\r\n");
    return text;
}

SiteScrapes::Rows SiteScrapes::priceList(const QString& documentText)
{
    const PatternObject object = PatternExecute(PriceListPattern, documentText);
    return rowPerMatch(object, [&object](int i) {
        return QStringList{QString::number(i), shown(object, i, 1), SubMatch(object, i, 2),
                           SubMatch(object, i, 3)};
    });
}

SiteScrapes::Rows SiteScrapes::forumPage(const QString& documentText)
{
    const PatternObject object = PatternExecute(ForumPattern, documentText);
    return rowPerMatch(object, [&object](int i) {
        return QStringList{QString::number(i), shown(object, i, 1), SubMatch(object, i, 2),
                           SubMatch(object, i, 4)};
    });
}

} // namespace vistrel
