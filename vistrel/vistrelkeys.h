#pragma once

#include <QString>

namespace vistrel {

// The maker.ini keys of the search tool, declared once.
namespace VistrelKeys {
// [Sites]: the skin sites.
inline const QString Sites = QStringLiteral("Sites");
// Scheme and host of the Ttianta site, no trailing slash.
inline const QString TtiantaBase = QStringLiteral("TtiantaBase");
// The alternative host name that ends the Ttianta notice line.
inline const QString TtiantaNoticeHost = QStringLiteral("TtiantaNoticeHost");
// Scheme and host of the 诗蓝 site, no trailing slash.
inline const QString ShilanBase = QStringLiteral("ShilanBase");
// Scheme, host and a trailing "/" of the 电玩巴士 site.
inline const QString DwbusBase = QStringLiteral("DwbusBase");

// [Vistrel]: the browser download pages of the help texts.
inline const QString Vistrel = QStringLiteral("Vistrel");
inline const QString FirefoxPage = QStringLiteral("FirefoxPage");
inline const QString Ie11Page = QStringLiteral("Ie11Page");
} // namespace VistrelKeys

} // namespace vistrel
