#pragma once

#include <QRegularExpressionMatchIterator>
#include <QString>

#include <limits>
#include <vector>

namespace vistrel {

// The result of one pattern execution over one subject: every match, left to right, not
// overlapping. The options are the same for every scrape: letters match without regard to case,
// "^" and "$" also match at line breaks, and "." never matches a line feed (it does match a
// carriage return). Matches and groups are counted from 1.
class PatternObject final
{
public:
    PatternObject(const QString& pattern, const QString& subject);

    // 0 when nothing matched, the subject was empty or the pattern is not valid.
    int matchCount() const { return m_count; }
    // The text of group k of match i, or empty text when either does not exist or the group took
    // no part in the match.
    QString subMatch(int i, int k) const;
    bool valid() const { return m_valid; }

    // Whether no match of the pattern can hold a line feed, judged from its text alone (a "no"
    // may be too careful). A large subject is then matched in parts split at line feeds, at the
    // same time, with the same matches in the same order as one run over it.
    static bool neverSpansLineFeed(const QString& pattern);

private:
    // Appends the start and length of every group of every match that starts before
    // `startsBefore`; gives the number of those matches.
    int collect(QRegularExpressionMatchIterator it, std::vector<qsizetype>& spans,
                qsizetype startsBefore = std::numeric_limits<qsizetype>::max()) const;

    QString m_subject;
    int m_count = 0;
    int m_groups = 0;
    // Start and length of group k of match i at (i * groups + k) * 2, both counted from 0; a start
    // of -1 for a group that took no part.
    std::vector<qsizetype> m_spans;
    bool m_valid = false;
};

// The pattern service by its operation names.
inline PatternObject PatternExecute(const QString& pattern, const QString& subject)
{
    return PatternObject(pattern, subject);
}
inline int MatchCount(const PatternObject& object)
{
    return object.matchCount();
}
inline QString SubMatch(const PatternObject& object, int i, int k)
{
    return object.subMatch(i, k);
}

} // namespace vistrel
