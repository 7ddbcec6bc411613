#include "vistrel/sitesettings.h"

#include "common/settings/makerconfig.h"
#include "vistrel/vistrelkeys.h"

using namespace qmk;

namespace vistrel {

SiteSettings SiteSettings::fromConfig(const MakerConfig& config)
{
    using namespace VistrelKeys;
    SiteSettings s;
    s.ttiantaBase = config.value(Sites, TtiantaBase);
    s.ttiantaNoticeHost = config.value(Sites, TtiantaNoticeHost);
    s.shilanBase = config.value(Sites, ShilanBase);
    s.dwbusBase = config.value(Sites, DwbusBase);
    s.firefoxPage = config.value(Vistrel, FirefoxPage);
    s.ie11Page = config.value(Vistrel, Ie11Page);
    return s;
}

} // namespace vistrel
