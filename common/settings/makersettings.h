#pragma once

#include "common/settings/setting.h"

namespace qmk {

// Every key of maker.ini in RunDir, the settings the maker supplies to all programs. Nothing of
// them is compiled in: each is text and a missing key reads as empty text.
namespace MakerSettings {
inline Setting<QString> key(const char* section, const char* key)
{
    return textSetting(QString::fromLatin1(section), QString::fromLatin1(key));
}

// [Maker]: scheme and host (and port) of the maker server.
inline const Setting<QString> BaseUrl = key("Maker", "BaseUrl");

// [Tidemere]: appended to the server's password part to form the maintenance password.
inline const Setting<QString> AdminPasswordSuffix = key("Tidemere", "AdminPasswordSuffix");

// [Sites]: Vistrel's skin sites.
inline const Setting<QString> TtiantaBase = key("Sites", "TtiantaBase");             // no trailing "/"
inline const Setting<QString> TtiantaNoticeHost = key("Sites", "TtiantaNoticeHost"); // ends the notice line
inline const Setting<QString> ShilanBase = key("Sites", "ShilanBase");               // no trailing "/"
inline const Setting<QString> DwbusBase = key("Sites", "DwbusBase");                 // with a trailing "/"

// [Vistrel]: the browser download pages of Vistrel's help texts.
inline const Setting<QString> FirefoxPage = key("Vistrel", "FirefoxPage");
inline const Setting<QString> Ie11Page = key("Vistrel", "Ie11Page");

// [Tokens]: the companions' launch token, its text (GBK) and its RC4 key.
inline const Setting<QString> TokenText = key("Tokens", "Text");
inline const Setting<QString> TokenKey = key("Tokens", "Key");

// [Shell]: QuillMark's online test address, the about window's link, the feedback chat group,
// the popup's notice document and the update companion's download page.
inline const Setting<QString> OnlineProbe = key("Shell", "OnlineProbe");
inline const Setting<QString> AboutUrl = key("Shell", "AboutUrl");
inline const Setting<QString> ChatGroup = key("Shell", "ChatGroup");
inline const Setting<QString> PopupNotice = key("Shell", "PopupNotice");
inline const Setting<QString> UpdatePage = key("Shell", "UpdatePage");

// [Packs]: the download pages of map pack `i` (0 to 4) and voice pack `i` (0 to 2), and the
// voice packs' extraction codes.
inline Setting<QString> MapUrl(int i)
{
    return textSetting(QStringLiteral("Packs"), QStringLiteral("MapUrl%1").arg(i));
}
inline Setting<QString> VoiceUrl(int i)
{
    return textSetting(QStringLiteral("Packs"), QStringLiteral("VoiceUrl%1").arg(i));
}
inline Setting<QString> VoiceCode(int i)
{
    return textSetting(QStringLiteral("Packs"), QStringLiteral("VoiceCode%1").arg(i));
}
} // namespace MakerSettings

} // namespace qmk
