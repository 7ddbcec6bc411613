#include "vistrel/document/patternobject.h"

#include <QRegularExpression>

namespace vistrel {

PatternObject::PatternObject(const QString& pattern, const QString& subject)
{
    // "(*LF)" makes a lone line feed the only line break, whatever the engine's build default:
    // "." then matches everything but LF, and "^"/"$" break at LF only, as the scrapers expect.
    const QRegularExpression re(QStringLiteral("(*LF)") + pattern, QRegularExpression::CaseInsensitiveOption |
                                                                       QRegularExpression::MultilineOption);
    m_valid = re.isValid();
    if (!m_valid || subject.isEmpty())
        return;
    auto it = re.globalMatch(subject);
    while (it.hasNext())
        m_matches.append(it.next());
}

QString PatternObject::subMatch(int i, int k) const
{
    if (i < 1 || i > m_matches.size() || k < 1)
        return {};
    const QRegularExpressionMatch& m = m_matches.at(i - 1);
    if (k > m.lastCapturedIndex())
        return {};
    return m.captured(k);
}

} // namespace vistrel
