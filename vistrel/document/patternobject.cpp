#include "vistrel/document/patternobject.h"

#include "vistrel/document/documentparts.h"

#include <QRegularExpression>

#include <vector>

namespace vistrel {

namespace {
// Below this many characters a subject is matched in one piece.
constexpr qsizetype MinimumPartLength = 64 * 1024;

QRegularExpression compiled(const QString& pattern)
{
    // "(*LF)" makes a lone line feed the only line break, whatever the engine's build default:
    // "." then matches everything but LF, and "^"/"$" break at LF only, as the scrapers expect.
    return QRegularExpression(QStringLiteral("(*LF)") + pattern, QRegularExpression::CaseInsensitiveOption |
                                                                     QRegularExpression::MultilineOption);
}
} // namespace

bool PatternObject::neverSpansLineFeed(const QString& pattern)
{
    // Only literal characters, groups, alternatives, "." and the repeat marks: no escape (\s, \n,
    // \x0A...), no class ([^x]), no option, look-around or line-break convention ("(?", "(*"), no
    // line feed of its own. Each of these consumes one character that is not a line feed, or
    // none ("^" and "$").
    return !pattern.contains(QLatin1Char('\\')) && !pattern.contains(QLatin1Char('[')) &&
           !pattern.contains(QLatin1String("(?")) && !pattern.contains(QLatin1String("(*")) &&
           !pattern.contains(QLatin1Char('\n')) && !pattern.contains(QLatin1Char('{'));
}

PatternObject::PatternObject(const QString& pattern, const QString& subject)
{
    const QRegularExpression re = compiled(pattern);
    m_valid = re.isValid();
    if (!m_valid || subject.isEmpty())
        return;
    m_subject = subject;
    m_groups = re.captureCount();
    const int parts =
        neverSpansLineFeed(pattern) ? DocumentParts::count(subject.size(), MinimumPartLength) : 1;
    if (parts == 1) {
        m_count = collect(re.globalMatch(subject), m_spans);
        return;
    }

    // No match holds a line feed, so none can run across one: each part owns the matches that
    // start in its range, from a line feed up to the next part's line feed, and finds exactly
    // those that one run over the whole text finds there. The previous match of that run ended at
    // or before the line feed, and the search from there finds nothing before it. A part sees the
    // text before its range (for "^"), and its range ends at a line feed, where "$" matches either
    // way. An empty match at that line feed ("$", "^?") is found by both neighbours: it belongs
    // to the part whose range starts there, so a part drops what starts at its range's end.
    std::vector<qsizetype> starts{0};
    for (int part = 1; part < parts; ++part) {
        const qsizetype lf = subject.indexOf(QLatin1Char('\n'), subject.size() / parts * part);
        if (lf < 0)
            break;
        if (lf > starts.back())
            starts.push_back(lf);
    }
    starts.push_back(subject.size());
    std::vector<std::vector<qsizetype>> spans(starts.size() - 1);
    std::vector<int> counts(starts.size() - 1);
    DocumentParts::run(int(spans.size()), [&](int part) {
        // A copy per part: copies share the pattern compiled once above (validity was checked,
        // which compiles it) and, like every implicitly shared Qt value, may be used on different
        // threads at the same time.
        const QRegularExpression own = re;
        const QStringView upTo = QStringView(m_subject).first(starts[size_t(part) + 1]);
        // Collected in a vector of this thread's own: the vectors of neighbouring parts share
        // cache lines, which appending from several threads at once would pass between the cores.
        std::vector<qsizetype> found;
        counts[size_t(part)] = collect(own.globalMatch(upTo, starts[size_t(part)]), found,
                                       size_t(part) + 2 < starts.size() ? upTo.size() : upTo.size() + 1);
        spans[size_t(part)] = std::move(found);
    });
    for (size_t part = 0; part < spans.size(); ++part) {
        m_spans.insert(m_spans.end(), spans[part].begin(), spans[part].end());
        m_count += counts[part];
    }
}

int PatternObject::collect(QRegularExpressionMatchIterator it, std::vector<qsizetype>& spans,
                           qsizetype startsBefore) const
{
    int count = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(0) >= startsBefore)
            break;
        for (int k = 1; k <= m_groups; ++k) {
            spans.push_back(m.capturedStart(k));
            spans.push_back(m.capturedLength(k));
        }
        ++count;
    }
    return count;
}

QString PatternObject::subMatch(int i, int k) const
{
    if (i < 1 || i > m_count || k < 1 || k > m_groups)
        return {};
    const size_t at = (size_t(i - 1) * size_t(m_groups) + size_t(k - 1)) * 2;
    // A group that took no part in the match starts nowhere (-1).
    if (m_spans[at] < 0)
        return {};
    return m_subject.mid(m_spans[at], m_spans[at + 1]);
}

} // namespace vistrel
