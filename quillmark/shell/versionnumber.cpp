#include "quillmark/shell/versionnumber.h"

namespace quillmark {

namespace VersionNumber {
namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

double Leading(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    const qsizetype begin = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    // Correctly rounded conversion of the prefix: 3.2 and 3.2000001 then differ by just under
    // 1e-7, which the comparison treats as equal.
    QString prefix = text.mid(begin, i - begin);
    if (prefix.endsWith(u'.'))
        prefix.chop(1);
    bool ok = false;
    const double value = prefix.toDouble(&ok);
    return ok ? value : 0.0;
}

bool IsNewer(const QString& local, const QString& server)
{
    return Leading(local) - Leading(server) < -0.0000001;
}
} // namespace VersionNumber

} // namespace quillmark
