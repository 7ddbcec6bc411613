#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace vistrel {

// Decides whether an address built from scraped page text may be opened or fetched. Scraped text
// is outside input: only a web address is ever handed on (never a file, a program or another
// scheme), and a link that is appended to a site's base address must stay on that site's host
// (a link such as "@other.host/" would otherwise move the address elsewhere).
class LinkGuard final
{
public:
    // base + link, when the result is an http or https address on the base's host and port.
    static std::optional<QUrl> onSite(const QString& base, const QString& link);
    // A complete address taken from a page, when it is an http or https address with a host.
    static std::optional<QUrl> webAddress(const QString& text);

private:
    static std::optional<QUrl> parse(const QString& text);
};

} // namespace vistrel
