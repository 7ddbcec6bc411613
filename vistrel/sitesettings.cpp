/*
 * Copies the six configured addresses into a plain struct, so its users need no config object;
 * values are taken as read, with no slash added or removed.
 */
#include "vistrel/sitesettings.h"

#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"

using namespace qmk;

namespace vistrel {

SiteSettings SiteSettings::fromConfig(const MakerConfig& config)
{
    using namespace MakerSettings;
    SiteSettings s;
    s.ttiantaBase = config.read(TtiantaBase);
    s.ttiantaNoticeHost = config.read(TtiantaNoticeHost);
    s.shilanBase = config.read(ShilanBase);
    s.dwbusBase = config.read(DwbusBase);
    s.firefoxPage = config.read(FirefoxPage);
    s.ie11Page = config.read(Ie11Page);
    return s;
}

} // namespace vistrel
