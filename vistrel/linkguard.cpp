#include "vistrel/linkguard.h"

namespace vistrel {

std::optional<QUrl> LinkGuard::parse(const QString& text)
{
    // Control characters and backslashes are read differently by browsers and by the URL
    // parser; an address holding one is never passed on.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('\\'))
            return std::nullopt;
    }
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

std::optional<QUrl> LinkGuard::webAddress(const QString& text)
{
    return parse(text);
}

std::optional<QUrl> LinkGuard::onSite(const QString& base, const QString& link)
{
    const auto site = parse(base);
    const auto url = parse(base + link);
    if (!site || !url)
        return std::nullopt;
    if (url->host().compare(site->host(), Qt::CaseInsensitive) != 0 || url->port(-1) != site->port(-1) ||
        url->scheme().compare(site->scheme(), Qt::CaseInsensitive) != 0 || !url->userInfo().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace vistrel
