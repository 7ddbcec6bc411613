#pragma once

#include <QList>
#include <QRegularExpressionMatch>
#include <QString>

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
    int matchCount() const { return int(m_matches.size()); }
    // The text of group k of match i, or empty text when either does not exist or the group took
    // no part in the match.
    QString subMatch(int i, int k) const;
    bool valid() const { return m_valid; }

    // Whether no match of the pattern can hold a line feed, judged from its text alone (a "no"
    // may be too careful). A large subject is then matched in parts split at line feeds, at the
    // same time, with the same matches in the same order as one run over it.
    static bool neverSpansLineFeed(const QString& pattern);

private:
    QList<QRegularExpressionMatch> m_matches;
    // The subject the matches of a split run point into; they do not hold it themselves.
    QString m_subject;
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
